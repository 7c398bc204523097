#include "data_compiler/data_checker.h"
#include "data_compiler/xml_elements.h"
#include "elements/catalog/interface_widgets.h"
#include "ui/interface_elements.h"
#include "ui/ui_style.h"
#include "ui/ui_style_archive.h"
#include "ui_custom/tav_widgets_factory.h"

namespace quillmere::data {
namespace {

using tav::ui_custom::TavWidgetsFactory;
using vantrel::ui::WidgetElement;

// A label's one line when its file gives it no height: the toolkit's label size.
constexpr float labelLineHeight = 16.0f;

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
        forEachElement(*document->RootElement(), [&](const TiXmlElement& element) {
            if (const char* id = element.Attribute("text")) {
                useText(path + ":" + std::to_string(element.Row()), id, languages);
            }
        });
        LanguageFaults screens;
        LanguageFaults images;
        LanguageFaults safeArea;
        for (const char* language : languages) {
            const vantrel::ui::ScreenElements screen = vantrel::ui::readScreen(
                *document, sharedStyles(language), TavWidgetsFactory::kTypes);
            judgeScreen(path, screen, language, screens);
            // The images each widget loads as its scene activates.
            for (const WidgetElement& widget : screen.widgets) {
                for (const std::string& image : vantrel::ui::imageFiles({&widget, 1})) {
                    requireFileIn(path + ":" + std::to_string(widget.line), image, "the texture",
                                  language, Need::texture, images);
                }
            }
            checkSafeArea(path, screen.widgets, language, safeArea);
        }
        report(screens);
        report(images);
        report(safeArea);
    }
}

// What the game meets building the screen in the language: the elements it skips, then where the
// build stops, or else the widgets the code asks for by name that the screen cannot serve.
void DataChecker::judgeScreen(const std::string& path, const vantrel::ui::ScreenElements& screen,
                              const char* language, LanguageFaults& faults) {
    for (const std::string& skipped : screen.skipped) {
        faults.add(language, path, skipped);
    }
    if (screen.stop) {
        faults.add(language, path, *screen.stop);
        return;
    }
    for (const std::string& unmet :
         interface_widgets::unmetWidgets(DataLookup::requestedName(path), screen.widgets)) {
        faults.add(language, path, unmet);
    }
}

// The shared style list the language loads, read as the game reads it; none for a language that
// finds none, and none, reported, for a list the game refuses.
const vantrel::ui::UIStyleList& DataChecker::sharedStyles(const char* language) {
    const std::optional<std::string> path = lookup_.find(language, vantrel::ui::kSharedStylesFile);
    const auto [styles, added] = sharedStyles_.try_emplace(path.value_or(""));
    const TiXmlElement* list = path ? root(*path) : nullptr;
    if (added && list != nullptr) {
        try {
            styles->second.load(*list);
        } catch (const vantrel::ui::InvalidAttribute& invalid) {
            problem(*path, invalid.what());
            styles->second = {};
        }
    }
    return styles->second;
}

// The box of a widget placed directly in the design, with the size of the texture the language
// finds; none when that is unknown.
std::optional<WidgetBox> DataChecker::widgetBox(const WidgetElement& widget, const char* language) {
    const vantrel::ui::UIStyle& style = widget.style;
    WidgetBox box{widget.type, style.x, style.y};
    if (box.kind == "label" || box.kind == "stretchedimage") {
        box.width = style.has(vantrel::ui::kWidth) ? style.width : 100.0f;
        box.height = style.has(vantrel::ui::kHeight) ? style.height
                     : box.kind == "label"           ? labelLineHeight
                                                     : 100.0f;
    } else if (vantrel::ui::namesImage(style, vantrel::ui::kTexture)) {
        const auto path = lookup_.find(language, style.texture);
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
void DataChecker::checkSafeArea(const std::string& path, std::span<const WidgetElement> widgets,
                                const char* language, LanguageFaults& faults) {
    const auto isTopLevel = [](const WidgetElement& widget) { return !widget.parent; };
    const auto isWindow = [](const WidgetElement& widget) {
        return widget.style.name == "container";
    };
    std::optional<WidgetBox> window;
    for (const WidgetElement& widget : widgets) {
        if (isTopLevel(widget) && isWindow(widget)) {
            // The page takes the window's size from the file when the widget has none.
            window = widgetBox(widget, language);
            if (window && widget.style.has(vantrel::ui::kWidth)) {
                window->width = widget.style.width;
            }
            if (window && widget.style.has(vantrel::ui::kHeight)) {
                window->height = widget.style.height;
            }
        }
    }
    for (const WidgetElement& widget : widgets) {
        if (!isTopLevel(widget)) {
            continue;
        }
        std::optional<WidgetBox> box = widgetBox(widget, language);
        if (box && window && !isWindow(widget)) {
            box = seenThrough(*box, *window);
        }
        if (box && !isShownOnEveryScreen(*box)) {
            faults.add(language, path + ":" + std::to_string(widget.line),
                       "a " + box->kind +
                           " reaches the top or bottom 24 rows of the design, which a 1280 x "
                           "720 screen cuts off; only a backdrop or band may");
        }
    }
}

}  // namespace quillmere::data
