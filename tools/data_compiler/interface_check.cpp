#include <algorithm>
#include <cstdio>

#include "data_compiler/data_checker.h"
#include "data_compiler/xml_elements.h"
#include "elements/catalog/interface_widgets.h"
#include "ui/ui_style.h"
#include "ui/widgets_factory.h"
#include "ui_custom/tav_widgets_factory.h"

namespace quillmere::data {
namespace {

using tav::ui_custom::TavWidgetsFactory;
using vantrel::ui::imageAttributeName;
using vantrel::ui::StyleAttribute;
using vantrel::ui::WidgetsFactory;

constexpr const char* sharedStylesFile = "ui/styles.xml";

// A label's one line when its file gives it no height: the toolkit's label size.
constexpr float labelLineHeight = 16.0f;

bool isWidgetType(const std::string& type) {
    return std::find(std::begin(WidgetsFactory::types), std::end(WidgetsFactory::types), type) !=
               std::end(WidgetsFactory::types) ||
           std::find(std::begin(TavWidgetsFactory::types), std::end(TavWidgetsFactory::types),
                     type) != std::end(TavWidgetsFactory::types);
}

// The style of that name among the children of `styles`, as the game's style list finds it.
const TiXmlElement* findStyle(const TiXmlElement* styles, const std::string& name) {
    for (const TiXmlElement* style : children(styles)) {
        if (attribute(*style, "stylename") == name) {
            return style;
        }
    }
    return nullptr;
}

}  // namespace

bool DataChecker::isInterfaceFile(const std::string& requestedName) {
    return requestedName.starts_with("ui/") && !isTextList(requestedName);
}

// Every interface file that some language loads, in those languages.
void DataChecker::checkInterfaceFiles() {
    for (const auto& [path, document] : documents_) {
        if (!isInterfaceFile(DataLookup::requestedName(path))) {
            continue;
        }
        const Languages languages = lookup_.languagesLoading(path);
        if (languages.empty()) {
            continue;
        }
        checkWidgetTypes(path, *document->RootElement());
        checkRequiredWidgets(path, *document->RootElement());
        forEachElement(*document->RootElement(), [&](const TiXmlElement& element) {
            const std::string where = path + ":" + std::to_string(element.Row());
            if (const char* id = element.Attribute("text")) {
                useText(where, id, languages);
            }
            for (const char* texture : {"texture", "texture2"}) {
                if (const char* file = element.Attribute(texture); file && *file) {
                    requireFile(where, file, "the texture", languages, Need::texture);
                }
            }
            for (const char* colour : {"color", "shadowColor"}) {
                int r, g, b, a;
                if (const char* value = element.Attribute(colour);
                    value && std::sscanf(value, "%d, %d, %d, %d", &r, &g, &b, &a) != 4) {
                    problem(where, std::string("\"") + colour +
                                       "\" needs four numbers: red, green, blue, alpha");
                }
            }
        });
        LanguageFaults safeArea;
        LanguageFaults images;
        for (const char* language : languages) {
            checkSafeArea(path, *document->RootElement(), language, safeArea);
            checkWidgetImages(path, *document->RootElement(), language, images);
        }
        report(safeArea);
        report(images);
    }
}

// The widgets of an interface file are the elements below its <Elements>; the factories make
// only the types they know, and the scene would drop any other with its children.
void DataChecker::checkWidgetTypes(const std::string& path, const TiXmlElement& root) {
    for (const TiXmlElement* group : children(&root)) {
        if (group->ValueStr() != "Elements") {
            continue;
        }
        for (const TiXmlElement* widget : children(group)) {
            forEachElement(*widget, [&](const TiXmlElement& element) {
                if (!isWidgetType(element.ValueStr())) {
                    problem(path + ":" + std::to_string(element.Row()),
                            "<" + element.ValueStr() + "> is no widget type");
                }
            });
        }
    }
}

// The widgets that the game's code asks the file for by name: the scene finds the last of a name,
// which must be of the type the code works with.
void DataChecker::checkRequiredWidgets(const std::string& path, const TiXmlElement& root) {
    std::map<std::string, const TiXmlElement*, std::less<>> named;
    for (const TiXmlElement* group : children(&root)) {
        if (group->ValueStr() != "Elements") {
            continue;
        }
        for (const TiXmlElement* widget : children(group)) {
            forEachElement(*widget, [&](const TiXmlElement& element) {
                if (const std::string name = attribute(element, "name"); !name.empty()) {
                    named[name] = &element;
                }
            });
        }
    }
    for (const interface_widgets::Widget& required :
         interface_widgets::requiredWidgets(DataLookup::requestedName(path))) {
        const auto found = named.find(required.name);
        const std::string name(required.name);
        if (found == named.end()) {
            problem(path, "the game needs a widget named \"" + name + "\"");
        } else if (!interface_widgets::isOfType(found->second->ValueStr(), required.type)) {
            problem(path + ":" + std::to_string(found->second->Row()),
                    "the game needs \"" + name + "\" to be a <" + std::string(required.type) + ">");
        }
    }
}

// Each image that a widget shows is named by the widget or by its style: the scene's own, else
// the shared one the language loads. A widget without it cannot be made.
void DataChecker::checkWidgetImages(const std::string& path, const TiXmlElement& screen,
                                    const char* language, LanguageFaults& faults) {
    const std::optional<std::string> sharedStylesPath = lookup_.find(language, sharedStylesFile);
    const TiXmlElement* sharedStyles = sharedStylesPath ? root(*sharedStylesPath) : nullptr;
    const TiXmlElement* sceneStyles = nullptr;
    for (const TiXmlElement* group : children(&screen)) {
        if (group->ValueStr() == "Styles") {
            sceneStyles = group;
            continue;
        }
        if (group->ValueStr() != "Elements") {
            continue;
        }
        for (const TiXmlElement* widget : children(group)) {
            forEachElement(*widget, [&](const TiXmlElement& element) {
                const TiXmlElement* style = nullptr;
                if (const char* styleName = element.Attribute("style")) {
                    style = findStyle(sceneStyles, styleName);
                    if (style == nullptr) {
                        style = findStyle(sharedStyles, styleName);
                    }
                }
                for (const StyleAttribute image : WidgetsFactory::imagesShown(element.ValueStr())) {
                    const char* attributeName = imageAttributeName(image);
                    const char* own = element.Attribute(attributeName);
                    const char* styled = style ? style->Attribute(attributeName) : nullptr;
                    const char* file = own ? own : styled;
                    if (file == nullptr || *file == '\0') {
                        faults.add(language, path + ":" + std::to_string(element.Row()),
                                   "a <" + element.ValueStr() + "> names no " + attributeName +
                                       ", by itself or by its style");
                    }
                }
            });
        }
    }
}

// The box of a widget placed directly in the design, with the size of the texture the language
// finds; none when that is unknown.
std::optional<WidgetBox> DataChecker::widgetBox(const TiXmlElement& widget, const char* language) {
    WidgetBox box{widget.ValueStr()};
    widget.QueryFloatAttribute("x", &box.x);
    widget.QueryFloatAttribute("y", &box.y);
    if (box.kind == "label" || box.kind == "stretchedimage") {
        box.width = box.height = 100.0f;
        if (box.kind == "label") {
            box.height = labelLineHeight;
        }
        widget.QueryFloatAttribute("width", &box.width);
        widget.QueryFloatAttribute("height", &box.height);
    } else if (const char* texture = widget.Attribute("texture")) {
        const auto path = lookup_.find(language, texture);
        std::string reason;
        const std::optional<ImageSize> size = path ? decodeTexture(*path, reason) : std::nullopt;
        if (!size) {
            return std::nullopt;  // requireFile reports it
        }
        box.width = static_cast<float>(size->width);
        box.height = static_cast<float>(size->height);
    }
    return box;
}

// Texts, buttons and pictures stay inside the rows that every screen shape shows. What a page
// rolls through its "container" window shows only there.
void DataChecker::checkSafeArea(const std::string& path, const TiXmlElement& screen,
                                const char* language, LanguageFaults& faults) {
    const auto widgets = children(screen.FirstChildElement("Elements"));
    std::optional<WidgetBox> window;
    for (const TiXmlElement* widget : widgets) {
        if (attribute(*widget, "name") == "container") {
            // The page takes the window's size from the file when the widget has none.
            window = widgetBox(*widget, language);
            if (window) {
                widget->QueryFloatAttribute("width", &window->width);
                widget->QueryFloatAttribute("height", &window->height);
            }
        }
    }
    for (const TiXmlElement* widget : widgets) {
        std::optional<WidgetBox> box = widgetBox(*widget, language);
        if (box && window && attribute(*widget, "name") != "container") {
            box = seenThrough(*box, *window);
        }
        if (box && !isShownOnEveryScreen(*box)) {
            faults.add(language, path + ":" + std::to_string(widget->Row()),
                       "a " + box->kind +
                           " reaches the top or bottom 24 rows of the design, which a 1280 x "
                           "720 screen cuts off; only a backdrop or band may");
        }
    }
}

}  // namespace quillmere::data
