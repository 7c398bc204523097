/*
 * Turns a parsed interface document into the flat list of widget elements its scene would build,
 * along with the reasons any elements were skipped or the build stopped, plus helpers that search
 * that list and word those reasons. readScreen walks the root's children in order, loading each
 * Styles block into the scene's style list before any Elements block that follows it, and hands
 * each top-level element to readTopElement. readTopElement resolves each element's style through
 * elementStyle, checks its type and the images that type shows, and appends it with the index of
 * its parent. The first stop ends the whole read and keeps everything appended before it.
 */
#include "ui/interface_elements.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstring>

#include "ui/widgets_factory.h"

namespace vantrel::ui {
namespace {

std::string onLine(int line) {
    return line > 0 ? " on line " + std::to_string(line) : "";
}

// The linear search keeps the first occurrence where it is, so the list follows order of first
// appearance; each call scans the whole list.
void addOnce(std::vector<std::string>& files, const std::string& file) {
    if (std::find(files.begin(), files.end(), file) == files.end()) {
        files.push_back(file);
    }
}

// The element's attributes over the style that its "style" attribute names, the scene's own
// first, else a shared one; an unknown name gives none.
UIStyle elementStyle(const TiXmlElement& element, const UIStyleList& sceneStyles,
                     const UIStyleList& sharedStyles) {
    UIStyle own;
    own.parseAttributes(element);
    const char* styleName = element.Attribute("style");
    if (styleName == nullptr) {
        return own;
    }
    // The scene's styles are searched first, so a scene style hides a shared style of the same
    // name.
    const UIStyle* named = sceneStyles.find(styleName);
    if (named == nullptr) {
        named = sharedStyles.find(styleName);
    }
    // An unknown style name is not an error: the element keeps just its own attributes.
    if (named == nullptr) {
        return own;
    }
    UIStyle style = *named;
    style.merge(own);
    return style;
}

// Reads one top-level element and what is nested in it, depth first in file order, as the
// scene builds them; false, with the stop set, where the build would stop. A list of pending
// elements stands for the recursion, so that the depth of a file costs no stack. An attribute
// that cannot be read throws InvalidAttribute.
bool readTopElement(const TiXmlElement& top, const UIStyleList& sceneStyles,
                    const UIStyleList& sharedStyles, std::span<const std::string_view> customTypes,
                    ScreenElements& screen) {
    struct Pending {
        const TiXmlElement* element;
        std::optional<std::size_t> parent;
    };
    // Each pending entry carries the index in screen.widgets of the widget it will be built under;
    // the top element has none.
    std::vector<Pending> pending{{&top, std::nullopt}};
    while (!pending.empty()) {
        const Pending next = pending.back();
        pending.pop_back();
        const TiXmlElement& element = *next.element;
        // The style is read before the type is known, as the build does.
        UIStyle style = elementStyle(element, sceneStyles, sharedStyles);
        // A skipped element's children are never pushed, which is what drops everything nested in
        // it.
        if (!isWidgetType(element.ValueStr(), customTypes)) {
            screen.skipped.push_back("<" + element.ValueStr() + ">" + onLine(element.Row()) +
                                     " is no widget type; it is skipped with what it holds");
            continue;
        }
        // Checked before the widget is appended, so on a stop `widgets` ends with the element read
        // before this one.
        for (const StyleAttribute image : WidgetsFactory::imagesShown(element.ValueStr())) {
            if (!namesImage(style, image)) {
                screen.stop = noImageReason(style, image, element.Row());
                return false;
            }
        }
        // The index this widget takes, recorded as the parent of each child pushed below.
        const std::size_t index = screen.widgets.size();
        screen.widgets.push_back(
            {element.ValueStr(), std::move(style), element.Row(), next.parent});
        // Pushed last to first, so that the first child is read next.
        const std::size_t firstChild = pending.size();
        for (const TiXmlElement* child = element.FirstChildElement(); child != nullptr;
             child = child->NextSiblingElement()) {
            pending.push_back({child, index});
        }
        // Children B then C are pushed as [B, C]; reversing just that tail gives [C, B], so B is
        // popped next and its own children are read before C, matching depth-first file order.
        std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(firstChild), pending.end());
    }
    return true;
}

}  // namespace

ScreenElements readScreen(const TiXmlDocument& document, const UIStyleList& sharedStyles,
                          std::span<const std::string_view> customTypes) {
    ScreenElements screen;
    UIStyleList sceneStyles;
    try {
        // Styles loaded here apply only to Elements blocks after them; children with any other tag
        // are ignored.
        for (const TiXmlElement* child = document.RootElement()->FirstChildElement();
             child != nullptr; child = child->NextSiblingElement()) {
            if (std::strcmp(child->Value(), "Styles") == 0) {
                sceneStyles.load(*child);
            } else if (std::strcmp(child->Value(), "Elements") == 0) {
                for (const TiXmlElement* element = child->FirstChildElement(); element != nullptr;
                     element = element->NextSiblingElement()) {
                    // A stop inside one top-level element ends the whole read; the widgets
                    // gathered so far stay in the result.
                    if (!readTopElement(*element, sceneStyles, sharedStyles, customTypes, screen)) {
                        return screen;
                    }
                }
            }
        }
    } catch (const InvalidAttribute& invalid) {
        // An unreadable attribute anywhere stops the read with its message; widgets appended
        // before it remain.
        screen.stop = invalid.what();
    }
    return screen;
}

bool isWidgetType(std::string_view type, std::span<const std::string_view> customTypes) {
    // The toolkit's own types are tried first, then the caller's; an empty span adds none.
    return std::ranges::find(WidgetsFactory::types, type) != WidgetsFactory::types.end() ||
           std::ranges::find(customTypes, type) != customTypes.end();
}

const WidgetElement* lastNamed(std::span<const WidgetElement> widgets, std::string_view name) {
    // Searching from the back makes the last of duplicate names win; a widget whose style has no
    // name set never matches, not even the empty name.
    const auto found = std::find_if(widgets.rbegin(), widgets.rend(), [name](const auto& widget) {
        return widget.style.has(kName) && widget.style.name == name;
    });
    return found != widgets.rend() ? &*found : nullptr;
}

std::vector<std::string> imageFiles(std::span<const WidgetElement> widgets) {
    std::vector<std::string> files;
    for (const WidgetElement& widget : widgets) {
        // Within one widget the first texture comes before the second, so the list keeps element
        // order and, inside an element, that order.
        for (const StyleAttribute image : {kTexture, kTexture2}) {
            if (namesImage(widget.style, image)) {
                addOnce(files, imageFile(widget.style, image));
            }
        }
    }
    return files;
}

std::string interfaceFileReason(std::string_view interfaceFile, std::string_view reason) {
    return "Interface file " + std::string(interfaceFile) + ": " + std::string(reason);
}

std::string noImageReason(const UIStyle& style, StyleAttribute image, int line) {
    const std::string widget =
        style.name.empty() ? "a widget" : "the widget \"" + style.name + "\"";
    return widget + onLine(line) + " names no " + imageAttributeName(image);
}

std::string missingWidgetReason(std::string_view name) {
    return "there is no widget \"" + std::string(name) + "\"";
}

std::string wrongKindReason(std::string_view name, std::string_view type, int line) {
    return "the widget \"" + std::string(name) + "\"" + onLine(line) + " is not of type <" +
           std::string(type) + ">";
}

}  // namespace vantrel::ui
