#include "elements/catalog/interface_widgets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui_custom/tav_widgets_factory.h"

namespace {

using vantrel::ui::WidgetElement;

WidgetElement widget(std::string type, std::string name, int line) {
    WidgetElement element{std::move(type), {}, line, std::nullopt};
    element.style.name = std::move(name);
    element.style.hasFlags |= vantrel::ui::kName;
    return element;
}

// A file the table does not hold is asked for nothing, whatever it holds; one it holds is asked
// for each widget of its entry, the last of a name judged.
TEST(InterfaceWidgetsTest, OnlyTheFilesOfTheTableAreAskedForWidgets) {
    for (const char* other : {"ui/menu/other.xml", "", "ui/pause_menu/pause_menu.xml.bak"}) {
        EXPECT_TRUE(interface_widgets::requiredWidgets(other).empty()) << other;
        EXPECT_TRUE(interface_widgets::unmetWidgets(other, {}).empty()) << other;
    }
    const std::vector<WidgetElement> yesNo = {
        widget("button", "yes_on_bt", 1),
        widget("button", "no_on_bt", 2),
        widget("image", "bg_overlay", 3),
        widget("label", "bg_overlay", 4),
    };
    for (const std::string_view question :
         {interface_widgets::kDeleteQuestionFile, interface_widgets::kResolutionQuestionFile}) {
        EXPECT_EQ(interface_widgets::requiredWidgets(question).size(), 3u);
        EXPECT_EQ(
            interface_widgets::unmetWidgets(question, yesNo),
            std::vector<std::string>{"the widget \"bg_overlay\" on line 4 is not of type <image>"});
        EXPECT_EQ(interface_widgets::unmetWidgets(question, std::span(yesNo).first(1)),
                  (std::vector<std::string>{"there is no widget \"no_on_bt\"",
                                            "there is no widget \"bg_overlay\""}));
    }
}

// Each type the table asks for is one the toolkit or the game's factory makes a widget of.
TEST(InterfaceWidgetsTest, TheTablesTypesAreWidgetTypes) {
    for (const interface_widgets::Screen& screen : interface_widgets::screens()) {
        for (const interface_widgets::Widget& widget : screen.widgets) {
            EXPECT_TRUE(
                widget.type.empty() ||
                vantrel::ui::isWidgetType(widget.type, tav::ui_custom::TavWidgetsFactory::kTypes))
                << screen.file << ": " << widget.name << " <" << widget.type << ">";
        }
    }
}

}  // namespace
