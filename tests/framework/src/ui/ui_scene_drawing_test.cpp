/*
 * Draws a whole interface file into a 64 x 64 window and samples pixels to check an image, a
 * stretched image, a caption glyph, and the pressed and disabled looks of buttons. SetUp writes
 * single-colour textures and the screen file, and sets the design size to the window's 64 x 64.
 * The test disables one button and presses the other through the scene's input path. It then
 * clears the window, draws once and reads pixels back at the file's layout coordinates.
 */
#include <gtest/gtest.h>

#include <memory>

#include "input/input_event.h"
#include "ui/button.h"
#include "ui/ui_scene.h"
#include "ui/ui_style_archive.h"
#include "ui_test_fixture.h"

namespace vantrel::ui {
namespace {

using graphics::Pixel;
using test::textListXml;

// A screen laid out for the 64 x 64 window: an image, a stretched image, a caption and two
// buttons, one of them held down and the other disabled.
class UISceneDrawingTest : public test::UIDrawTest {
  protected:
    void SetUp() override {
        UIDrawTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        writeEmptyLists();
        writeDataFile("ui/textlist.xml", textListXml({{"caption", "H"}}));
        writeImage("ui/test/red.png", 0xFF0000FFu);
        writeImage("ui/test/green.png", 0x00FF00FFu);
        writeImage("ui/test/white.png", 0xFFFFFFFFu);
        writeDataFile("ui/test/screen.xml", R"(<screen><Elements>
            <image texture="ui/test/red.png"/>
            <stretchedimage texture="ui/test/green.png" x="16" width="32" height="8"/>
            <label text="caption" y="18" width="64"/>
            <button name="pressed_bt" texture="ui/test/white.png" y="44"/>
            <button name="disabled_bt" texture="ui/test/red.png" x="32" y="44"/>
        </Elements></screen>)");
        UIStyleArchive::instance().setDesignSize(64.0f, 64.0f);
    }
};

TEST_F(UISceneDrawingTest, AComposedScreenDrawsAsLaidOut) {
    UIScene scene("ui/test/screen.xml");
    scene.activate();
    auto* disabled = dynamic_cast<Button*>(scene.getElement("disabled_bt"));
    ASSERT_NE(disabled, nullptr);
    disabled->setEnabled(false);
    input::InputEvent press;
    press.type = input::kPointerBegan;
    press.x = 8.0f;
    press.y = 52.0f;
    // The press at (8, 52) lands inside pressed_bt, which starts at y 44, and captures it, so the
    // button is drawn in its pressed look.
    scene.handleInputEvent(&press);
    ASSERT_EQ(scene.getCapturedWidget(), scene.getElement("pressed_bt"));

    graphics::GLTestWindow::clear();
    scene.draw();

    EXPECT_PIXEL_NEAR(readPixel(8, 8), (Pixel{255, 0, 0, -1}), 2) << "the image";
    EXPECT_PIXEL_NEAR(readPixel(30, 4), (Pixel{0, 255, 0, -1}), 2) << "the stretched image";
    // The stretched image covers x 16 to 47 and y 0 to 7: (47, 7) is its last pixel, while (48, 4)
    // and (30, 8) lie just past its right and bottom edges.
    EXPECT_PIXEL_NEAR(readPixel(47, 7), (Pixel{0, 255, 0, -1}), 2);
    EXPECT_PIXEL_NEAR(readPixel(48, 4), (Pixel{0, 0, 0, -1}), 2);
    EXPECT_PIXEL_NEAR(readPixel(30, 8), (Pixel{0, 0, 0, -1}), 2);
    // The white texture drawn at 204 in each channel is the darkened pressed look.
    EXPECT_PIXEL_NEAR(readPixel(8, 52), (Pixel{204, 204, 204, -1}), 3) << "pressed: darker";
    // The disabled button's red texture must come out as a dark grey, with equal channels between
    // 20 and 100.
    const Pixel grey = readPixel(40, 52);
    EXPECT_NEAR(grey.red, grey.green, 2) << "disabled: grey";
    EXPECT_NEAR(grey.red, grey.blue, 2);
    EXPECT_GT(grey.red, 20);
    EXPECT_LT(grey.red, 100);

    int caption = 0;
    // Counts pixels whose red exceeds 200 in the area x 0 to 31, y 18 to 43, between the caption's
    // y and the buttons.
    for (int y = 18; y < 44; ++y) {
        for (int x = 0; x < 32; ++x) {
            caption += readPixel(x, y).red > 200 ? 1 : 0;
        }
    }
    EXPECT_GT(caption, 10) << "the caption's glyph";
    scene.deactivate();
}

}  // namespace
}  // namespace vantrel::ui
