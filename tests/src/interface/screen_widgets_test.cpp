#include "interface/screen_widgets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "elements/catalog/interface_widgets.h"
#include "engine/resources/resource_error.h"
#include "interface_test.h"

namespace quillmere::test {
namespace {

class ScreenWidgetsTest : public InterfaceTest {
  protected:
    // The loading page as the table asks for it, each widget with the images its type shows, all
    // but `leftOut`; then `extra`. Found before the game's copy.
    void layLoadingPage(const std::string& extra, std::string_view leftOut = {}) {
        std::string screen = "<page><Elements>";
        for (const interface_widgets::Widget& widget : interface_widgets::requiredWidgets(kFile)) {
            if (widget.name != leftOut) {
                const std::string type = widget.type.empty() ? "label" : std::string(widget.type);
                screen += "<" + type + " name=\"" + std::string(widget.name) +
                          "\" texture=\"a.png\" texture2=\"b.png\"/>";
            }
        }
        resources_->setDeviceFolder("own");
        writeUserFile("own/" + std::string(kFile), screen + extra + "</Elements></page>");
    }

    static constexpr std::string_view kFile = interface_widgets::kLoadingPageFile;
};

TEST_F(ScreenWidgetsTest, TheGamesScreensHoldWhatItsCodeAsksOfThem) {
    for (const interface_widgets::Screen& screen : interface_widgets::screens()) {
        EXPECT_NO_THROW(screenWidgets(std::string(screen.file))) << screen.file;
    }
}

// A widget the code asks for is found as the scene finds it, the last of its name, and must be
// of the type the code works with; a stretched image serves as an image.
TEST_F(ScreenWidgetsTest, AWidgetTheCodeAsksForMustBeThereOfItsType) {
    const std::string file(kFile);
    const struct {
        const char* what;
        std::string extra;
        std::string_view leftOut;
        std::string reason;
    } cases[] = {
        {"every widget", "", {}, ""},
        {"a cog of a stretched image", R"(<stretchedimage name="cog_1" texture="a.png"/>)", {}, ""},
        {"continue left out", "", "continue_button",
         "The interface file " + file + " has no widget \"continue_button\""},
        {"the tutorial made an image at last",
         R"(<image name="tutorial_container" texture="a.png"/>)",
         {},
         "The widget \"tutorial_container\" of " + file + " is not a <tutorial>"},
        {"a cog made a label",
         R"(<label name="cog_2"/>)",
         {},
         "The widget \"cog_2\" of " + file + " is not a <image>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        layLoadingPage(c.extra, c.leftOut);
        if (c.reason.empty()) {
            EXPECT_NO_THROW(screenWidgets(file));
        } else {
            EXPECT_THAT(
                [&] { screenWidgets(file); },
                testing::ThrowsMessage<vantrel::engine::ResourceError>(testing::StrEq(c.reason)));
        }
    }
}

}  // namespace
}  // namespace quillmere::test
