#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/ui_style.h"

class TiXmlDocument;

namespace vantrel::ui {

// How an interface file is read into the widgets of its scene, one reader for the scene's build,
// the game's judging of a screen before it is needed and the data check, which each find the
// document and the shared style list their own way. The reasons below name no file: the game
// puts "Interface file <name>: " before them (interfaceFileReason), the data check the path.

// A widget element of an interface file as its scene builds it: its type (the tag), its resolved
// style, its line, and the widget it is built under (an index into the same list), none for a
// top-level one.
struct WidgetElement {
    std::string type;
    UIStyle style;
    int line = 0;
    std::optional<std::size_t> parent;
};

// What the scene's build makes of an interface document.
struct ScreenElements {
    // In build order, each after the widget it is built under; those before the stop, if any.
    std::vector<WidgetElement> widgets;
    // Why each element of no widget type was passed over, with everything nested in it.
    std::vector<std::string> skipped;
    // Why the build stops, at the element after the last of `widgets`: an attribute that cannot
    // be read, or a widget that names no image its type shows. None when the whole file builds.
    std::optional<std::string> stop;
};

// Reads the document as its scene's build reads it. The root's "Styles" children give the
// scene's own styles for the "Elements" after them, whose children are the top-level widgets,
// each with the widgets nested in it. An element's style is its attributes over the style that
// its "style" attribute names, the scene's own first, else one of `sharedStyles`. An element
// whose type is neither the toolkit's nor one of `customTypes` is passed over with its children.
ScreenElements readScreen(const TiXmlDocument& document, const UIStyleList& sharedStyles,
                          std::span<const std::string_view> customTypes);

// Whether the scene makes a widget of an element of that type.
bool isWidgetType(std::string_view type, std::span<const std::string_view> customTypes);

// The last widget of that name, as the scene finds a widget by name; null when none has it.
const WidgetElement* lastNamed(std::span<const WidgetElement> widgets, std::string_view name);

// The images the widgets name as their "texture" or "texture2", each once, in order: what their
// scene loads as it activates (custom widgets may load more).
std::vector<std::string> imageFiles(std::span<const WidgetElement> widgets);

// "Interface file <name>: <reason>", as the game gives a reason of the reader or of a lookup.
std::string interfaceFileReason(std::string_view interfaceFile, std::string_view reason);
// Why a widget cannot be built when its style names no such image; the line is left out when 0.
std::string noImageReason(const UIStyle& style, StyleAttribute image, int line = 0);
// Why a widget the code asks for by name cannot be found.
std::string missingWidgetReason(std::string_view name);
// Why a widget the code asks for is not what it works with: not of the element type `type`.
std::string wrongKindReason(std::string_view name, std::string_view type, int line = 0);

}  // namespace vantrel::ui
