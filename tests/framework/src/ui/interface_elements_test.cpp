#include "ui/interface_elements.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/resource_error.h"
#include "support/unreadable_files.h"
#include "ui/interface_file.h"
#include "ui/ui_style_archive.h"
#include "ui_test_fixture.h"

namespace vantrel::ui {
namespace {

constexpr std::array<std::string_view, 1> kCustomTypes = {"tutorial"};

// The screen of an interface document given as text, read with the shared styles of `shared`
// (a style list's text, or none) and the custom type "tutorial".
ScreenElements screenOf(const std::string& xml, const std::string& shared = "<styles/>") {
    TiXmlDocument document;
    document.Parse(xml.c_str());
    TiXmlDocument styles;
    styles.Parse(shared.c_str());
    UIStyleList sharedStyles;
    sharedStyles.load(*styles.RootElement());
    return readScreen(document, sharedStyles, kCustomTypes);
}

std::vector<std::string> typesOf(const ScreenElements& screen) {
    std::vector<std::string> types;
    for (const WidgetElement& widget : screen.widgets) {
        types.push_back(widget.type);
    }
    return types;
}

// The widgets are read as the scene builds them: depth first in file order, each with the widget
// it is built under and its line; an element of a type that neither the toolkit nor the custom
// factory makes is passed over with everything nested in it, so that none of its widgets counts.
TEST(InterfaceElementsTest, AnElementOfNoWidgetTypeIsPassedOverWithWhatItHolds) {
    const ScreenElements screen = screenOf(R"(<s><Elements>
        <label name="top"><label name="inner"/><tutorial name="t"/></label>
        <frame><button name="resume_bt" texture="b.png"/></frame>
        <label name="last"/>
    </Elements></s>)");
    EXPECT_EQ(typesOf(screen), (std::vector<std::string>{"label", "label", "tutorial", "label"}));
    EXPECT_EQ(screen.widgets[1].parent, 0u);
    EXPECT_EQ(screen.widgets[2].parent, 0u);
    EXPECT_EQ(screen.widgets[3].parent, std::nullopt);
    EXPECT_EQ(screen.widgets[3].line, 4);
    EXPECT_EQ(lastNamed(screen.widgets, "resume_bt"), nullptr);
    EXPECT_EQ(screen.skipped, (std::vector<std::string>{"<frame> on line 3 is no widget type; it "
                                                        "is skipped with what it holds"}));
}

// A widget is known by the name of its resolved style, its own or its style's, and the last of a
// name counts; an image attribute left empty takes the style's image, and one the widget names
// itself stands over the style's.
TEST(InterfaceElementsTest, NamesAndImagesAreThoseOfTheResolvedStyle) {
    const ScreenElements screen =
        screenOf(R"(<s>
        <Styles>
            <c stylename="backdrop" name="bg" texture="ui/plate.png"/>
            <c stylename="cog" texture="ui/cog.png"/>
        </Styles>
        <Elements>
            <image name="bg" texture="ui/first.png"/>
            <image style="backdrop"/>
            <image name="cog_04" texture="" style="cog"/>
            <image name="own" texture="ui/own.png" style="cog"/>
            <image name="shared" style="shared"/>
        </Elements></s>)",
                 R"(<styles><c stylename="shared" texture="ui/shared.png"/>
                                                  <c stylename="cog" texture="ui/lost.png"/></styles>)");
    ASSERT_NE(lastNamed(screen.widgets, "bg"), nullptr);
    EXPECT_EQ(lastNamed(screen.widgets, "bg")->line, 8) << "the one a style names";
    EXPECT_EQ(imageFiles(screen.widgets),
              (std::vector<std::string>{"ui/first.png", "ui/plate.png", "ui/cog.png", "ui/own.png",
                                        "ui/shared.png"}));
}

// The build stops at the first element it cannot make, a widget without its image or an
// attribute that does not read; what comes before it is read.
TEST(InterfaceElementsTest, TheReadingStopsWhereTheBuildWould) {
    const ScreenElements noImage =
        screenOf("<s><Elements><label name=\"a\"/>\n<image name=\"b\"/><label/></Elements></s>");
    EXPECT_EQ(typesOf(noImage), std::vector<std::string>{"label"});
    EXPECT_EQ(noImage.stop, R"(the widget "b" on line 2 names no texture)");
    const ScreenElements badColour =
        screenOf(R"(<s><Elements><label/><label color="1, 2"/><label/></Elements></s>)");
    EXPECT_EQ(typesOf(badColour), std::vector<std::string>{"label"});
    EXPECT_EQ(badColour.stop, R"(invalid colour "1, 2" in attribute "color" of <label> on line 1)");
    EXPECT_EQ(screenOf("<s><Elements><label/></Elements></s>").stop, std::nullopt);
}

class InterfaceFileTest : public test::UITest {
  protected:
    void SetUp() override {
        UITest::SetUp();
        writeEmptyLists();
        startEngine();
    }
};

// The images an interface file's widgets load: named by an element's own attributes, its
// scene's style or a shared one, at any depth, each once, in file order.
TEST_F(InterfaceFileTest, TheImagesOfAnInterfaceFileAreTheTexturesItsElementsName) {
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
    EXPECT_EQ(imageFiles(readInterfaceFile("ui/test/test.xml").widgets),
              (std::vector<std::string>{"ui/a.png", "ui/scene_plate.png", "ui/track.png",
                                        "ui/shared_knob.png", "ui/child.png", "ui/own.png",
                                        "ui/shared_plate.png"}));
}

// What would stop the scene's build is refused with its reason: a file that is missing, broken
// or may not be read, and a widget that names no image its type shows, by itself or by a style
// (a misspelt style gives none), told by its line whether it has a name or not.
TEST_F(InterfaceFileTest, AScreenThatCouldNotBeBuiltIsRefusedWithTheReason) {
    writeDataFile("ui/test/broken.xml", "<screen>\n<Elements></Element>");
    const std::pair<const char*, const char*> unreadFiles[] = {
        {"ui/test/missing.xml", " is missing"},
        {"ui/test/broken.xml", " is malformed: Error reading end tag. (line 2, column 11)"},
    };
    for (const auto& [unread, reason] : unreadFiles) {
        EXPECT_THAT([&] { readInterfaceFile(unread); },
                    testing::ThrowsMessage<engine::ResourceError>(
                        testing::StrEq("Interface file " + std::string(unread) + reason)));
    }
    writeDataFile("ui/test/locked.xml", "<screen/>");
    {
        const vantrel::test::UnreadableFiles locked({dataFolder_ / "ui/test/locked.xml"});
        EXPECT_THAT([] { readInterfaceFile("ui/test/locked.xml"); },
                    testing::ThrowsMessage<engine::ResourceError>(
                        testing::StrEq("Interface file ui/test/locked.xml cannot be read")));
    }
    writeDataFile("ui/styles.xml", R"(<styles><s stylename="plate" texture="ui/p.png"/></styles>)");
    UIStyleArchive::instance().reloadStyles();
    const struct {
        const char* widget;
        const char* reason;
    } cases[] = {
        {R"(<image name="cog_1" texture=""/>)", R"(the widget "cog_1" on line 2 names no texture)"},
        {R"(<image name="cog_1" style="plaet"/>)",
         R"(the widget "cog_1" on line 2 names no texture)"},
        {R"(<stretchedimage/>)", "a widget on line 2 names no texture"},
        {R"(<button name="go"/>)", R"(the widget "go" on line 2 names no texture)"},
        {R"(<slider name="v" texture="ui/t.png"/>)",
         R"(the widget "v" on line 2 names no texture2)"},
        {"<label>\n<image name=\"inner\"/></label>",
         R"(the widget "inner" on line 3 names no texture)"},
    };
    for (const auto& [widget, reason] : cases) {
        writeDataFile("ui/test/t.xml", std::string("<s><Elements>\n") + widget + "</Elements></s>");
        EXPECT_THAT([] { readInterfaceFile("ui/test/t.xml"); },
                    testing::ThrowsMessage<engine::ResourceError>(
                        testing::StrEq(std::string("Interface file ui/test/t.xml: ") + reason)))
            << widget;
    }
}

}  // namespace
}  // namespace vantrel::ui
