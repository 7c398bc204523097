#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/ui_style.h"

class TiXmlDocument;
class TiXmlElement;

namespace vantrel::ui {

// Reads the interface file through the engine's resource manager; false, logged, when it is
// missing or malformed.
bool loadInterfaceFile(const std::string& interfaceFile, TiXmlDocument& document);

// Calls `visit` with each top-level widget element of an interface document (the children of
// its "Elements" elements, in order) and the scene's own styles in force for it: those of the
// last "Styles" element before it.
void forEachTopElement(
    const TiXmlDocument& document,
    const std::function<void(const TiXmlElement& element, const UIStyleList& sceneStyles)>& visit);

// A widget element's style: its attributes over the style that its "style" attribute names, the
// scene's own first, else a shared one.
UIStyle elementStyle(const TiXmlElement& element, const UIStyleList& sceneStyles);

// The images the widget elements of the interface file name as their "texture" or "texture2",
// children and styles included, each once, in file order: what its scene loads as it activates
// (custom widgets may load more). Empty when the file is missing or malformed; its scene's
// activation stops on it.
std::vector<std::string> interfaceImageFiles(const std::string& interfaceFile);

}  // namespace vantrel::ui
