#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/ui_style.h"

class TiXmlDocument;
class TiXmlElement;

namespace vantrel::ui {

// Reads the interface file through the engine's resource manager; false, logged, when it is
// missing or malformed.
bool loadInterfaceFile(const std::string& interfaceFile, TiXmlDocument& document);
// Why a scene cannot be built of an interface file that is missing or malformed.
std::string missingInterfaceFileReason(const std::string& interfaceFile);
// Why a scene's widget of that name cannot be found in its interface file.
std::string missingWidgetReason(const std::string& interfaceFile, std::string_view name);

// Calls `visit` with each top-level widget element of an interface document (the children of
// its "Elements" elements, in order) and the scene's own styles in force for it: those of the
// last "Styles" element before it. An attribute that cannot be read is refused as a
// ResourceError naming the interface file.
void forEachTopElement(
    const std::string& interfaceFile, const TiXmlDocument& document,
    const std::function<void(const TiXmlElement& element, const UIStyleList& sceneStyles)>& visit);

// A widget element's style: its attributes over the style that its "style" attribute names, the
// scene's own first, else a shared one.
UIStyle elementStyle(const TiXmlElement& element, const UIStyleList& sceneStyles);

// A widget element of an interface file: its type (the tag) and its resolved style.
struct WidgetElement {
    std::string type;
    UIStyle style;
};

// Every widget element of the interface file, children included, in file order. Throws
// engine::ResourceError with the reason its scene's build would stop on when the file is missing
// or malformed, or when a widget of the toolkit names no image that its type shows.
std::vector<WidgetElement> interfaceWidgets(const std::string& interfaceFile);

// The images the widget elements name as their "texture" or "texture2", each once, in order: of
// interfaceWidgets, what its scene loads as it activates (custom widgets may load more).
std::vector<std::string> imageFiles(std::span<const WidgetElement> widgets);

}  // namespace vantrel::ui
