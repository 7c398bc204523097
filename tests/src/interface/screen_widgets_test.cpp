#include "interface/screen_widgets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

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
         "Interface file " + file + ": there is no widget \"continue_button\""},
        {"the tutorial made an image at last",
         R"(<image name="tutorial_container" texture="a.png"/>)",
         {},
         "Interface file " + file +
             ": the widget \"tutorial_container\" on line 1 is not of type <tutorial>"},
        {"a cog made a label",
         R"(<label name="cog_2"/>)",
         {},
         "Interface file " + file + ": the widget \"cog_2\" on line 1 is not of type <image>"},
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

// The screens over a level, edited from the game's own files: judged as their scenes build them,
// so that a screen the game could not show in play is refused, and one it shows is not. A widget
// inside an element of no widget type is dropped with it; a name and an image may come from a
// style, an empty attribute leaving the style's image in force; the pause menu shows its
// backdrop and the in-level interface turns its cogs as images, and only moves "img_cog".
TEST_F(ScreenWidgetsTest, TheLevelsScreensAreJudgedAsTheirScenesBuildThem) {
    const std::string pauseMenu(interface_widgets::kPauseMenuFile);
    const std::string inGame(interface_widgets::kInGameUiFile);
    using Edits = std::vector<std::pair<std::string, std::string>>;
    const std::pair<std::string, std::string> styles = {
        "<Elements>",
        R"(<Styles><c stylename="backdrop" name="bg" texture="ui/common/black_pixels.png"/>)"
        R"(<c stylename="cog" texture="ui/common/cog_small.png"/></Styles><Elements>)"};
    const struct {
        const char* what;
        std::string file;
        Edits edits;
        std::string reason;
    } cases[] = {
        {"the resume button inside a frame",
         pauseMenu,
         {{R"(<button name="resume_bt")", R"(<frame><button name="resume_bt"/></frame><button)"}},
         "Interface file " + pauseMenu + ": there is no widget \"resume_bt\""},
        {"the backdrop named by its style",
         pauseMenu,
         {styles, {R"(<stretchedimage name="bg")", R"(<stretchedimage style="backdrop")"}},
         ""},
        {"cog_04 of an empty texture and a style's",
         pauseMenu,
         {styles,
          {R"(name="cog_04" texture="ui/common/cog_small.png")",
           R"(name="cog_04" texture="" style="cog")"}},
         ""},
        {"the backdrop an image",
         pauseMenu,
         {{R"(<stretchedimage name="bg")", "<image name=\"bg\""}},
         ""},
        {"the backdrop a label",
         pauseMenu,
         {{R"(<stretchedimage name="bg")", R"(<label name="bg")"}},
         "Interface file " + pauseMenu + ": the widget \"bg\" on line 6 is not of type <image>"},
        {"the in-level cog a label",
         inGame,
         {{R"(<image name="cog_01")", R"(<label name="cog_01")"}},
         "Interface file " + inGame + ": the widget \"cog_01\" on line 10 is not of type <image>"},
        {"the cog by the stock a label",
         inGame,
         {{R"(<image name="img_cog")", R"(<label name="img_cog")"}},
         ""},
    };
    resources_->setDeviceFolder("own");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::ifstream in(std::filesystem::path(QUILLMERE_DATA_DIR) / c.file, std::ios::binary);
        std::string edited((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (const auto& [from, to] : c.edits) {
            const std::size_t at = edited.find(from);
            ASSERT_NE(at, std::string::npos) << from;
            edited.replace(at, from.size(), to);
        }
        writeUserFile("own/" + c.file, edited);
        if (c.reason.empty()) {
            EXPECT_NO_THROW(screenWidgets(c.file));
        } else {
            EXPECT_THAT(
                [&] { screenWidgets(c.file); },
                testing::ThrowsMessage<vantrel::engine::ResourceError>(testing::StrEq(c.reason)));
        }
        std::filesystem::remove(userFolder_ / "own" / c.file);
    }
}

}  // namespace
}  // namespace quillmere::test
