#include "ui/interface_elements.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources/resource_error.h"
#include "ui/ui_style_archive.h"
#include "ui_test_fixture.h"

namespace vantrel::ui {
namespace {

class InterfaceElementsTest : public test::UITest {
  protected:
    void SetUp() override {
        UITest::SetUp();
        writeEmptyLists();
        startEngine();
    }
};

// The images an interface file's widgets load: named by an element's own attributes, its
// scene's style or a shared one, at any depth, each once, in file order.
TEST_F(InterfaceElementsTest, TheImagesOfAnInterfaceFileAreTheTexturesItsElementsName) {
    writeDataFile("ui/styles.xml", R"(<styles>
        <s stylename="plate" texture="ui/shared_plate.png"/>
        <s stylename="knob" texture2="ui/shared_knob.png"/>
    </styles>)");
    UIStyleArchive::instance().reloadStyles();
    writeDataFile("ui/test/test.xml", R"(<screen>
        <Styles><s stylename="plate" texture="ui/scene_plate.png"/></Styles>
        <Elements>
            <image texture="ui/a.png"/>
            <image style="plate"/>
            <label text="no image"/>
            <slider texture="ui/track.png" style="knob"><image texture="ui/child.png"/></slider>
            <image style="plate" texture="ui/own.png"/>
            <button texture="ui/a.png"/>
        </Elements>
        <Styles/>
        <Elements><image style="plate"/></Elements>
    </screen>)");
    EXPECT_EQ(imageFiles(interfaceWidgets("ui/test/test.xml")),
              (std::vector<std::string>{"ui/a.png", "ui/scene_plate.png", "ui/track.png",
                                        "ui/shared_knob.png", "ui/child.png", "ui/own.png",
                                        "ui/shared_plate.png"}));
}

// What would stop the scene's build is refused with its reason: a file that cannot be read, and
// a widget that names no image its type shows, by itself or by a style (a misspelt style gives
// none).
TEST_F(InterfaceElementsTest, AScreenThatCouldNotBeBuiltIsRefusedWithTheReason) {
    writeDataFile("ui/test/broken.xml", "<screen><Elements>");
    for (const char* unread : {"ui/test/missing.xml", "ui/test/broken.xml"}) {
        EXPECT_THAT([&] { interfaceWidgets(unread); },
                    testing::ThrowsMessage<engine::ResourceError>(testing::StrEq(
                        "Interface file " + std::string(unread) + " is missing or invalid")));
    }
    writeDataFile("ui/styles.xml", R"(<styles><s stylename="plate" texture="ui/p.png"/></styles>)");
    UIStyleArchive::instance().reloadStyles();
    const struct {
        const char* widget;
        const char* reason;
    } cases[] = {
        {R"(<image name="cog_1" texture=""/>)",
         R"(The widget "cog_1" of ui/test/t.xml names no texture)"},
        {R"(<image name="cog_1" style="plaet"/>)",
         R"(The widget "cog_1" of ui/test/t.xml names no texture)"},
        {R"(<stretchedimage/>)", "A widget of ui/test/t.xml names no texture"},
        {R"(<button name="go"/>)", R"(The widget "go" of ui/test/t.xml names no texture)"},
        {R"(<slider name="v" texture="ui/t.png"/>)",
         R"(The widget "v" of ui/test/t.xml names no texture2)"},
        {R"(<label><image name="inner"/></label>)",
         R"(The widget "inner" of ui/test/t.xml names no texture)"},
    };
    for (const auto& [widget, reason] : cases) {
        writeDataFile("ui/test/t.xml", std::string("<s><Elements>") + widget + "</Elements></s>");
        EXPECT_THAT([] { interfaceWidgets("ui/test/t.xml"); },
                    testing::ThrowsMessage<engine::ResourceError>(testing::StrEq(reason)))
            << widget;
    }
    writeDataFile("ui/test/t.xml", R"(<s><Elements><image style="plate"/><label name="l"/>
        <slider texture="ui/t.png" texture2="ui/k.png"/><tutorial name="x"/></Elements></s>)");
    const std::vector<WidgetElement> widgets = interfaceWidgets("ui/test/t.xml");
    ASSERT_EQ(widgets.size(), 4u);
    EXPECT_EQ(widgets[1].type, "label");
    EXPECT_EQ(widgets[1].style.name, "l");
    EXPECT_EQ(widgets[3].type, "tutorial");
}

}  // namespace
}  // namespace vantrel::ui
