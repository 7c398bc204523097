#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <tuple>
#include <vector>

#include "elements/alembic.h"
#include "framework/src/graphics/png_writer.h"
#include "input/input_event.h"
#include "input/input_event_pool.h"
#include "input/input_event_queue.h"
#include "interface/in_game_ui.h"
#include "interface/level_selection_owner.h"
#include "interface/selection_circle.h"
#include "interface_test.h"
#include "platform/linux/display_mode.h"
#include "ui/ui_style_archive.h"

namespace quillmere::test {
namespace {

using vantrel::graphics::GLTestWindow;
using vantrel::graphics::Pixel;

// Events reach the interface as the engine hands them on: through the process's input queue.
struct InterfaceReceiver {
    void handleEvent(vantrel::input::InputEvent& event) { target.handleInputEvent(&event); }
    vantrel::engine::Scene& target;
};

void inject(vantrel::engine::Scene& scene,
            std::initializer_list<std::tuple<std::uint32_t, float, float>> events) {
    vantrel::input::InputEventQueue& queue = vantrel::input::InputEventQueue::instance();
    for (const auto& [type, x, y] : events) {
        vantrel::input::InputEvent* event = vantrel::input::InputEventPool::allocate();
        event->type = type;
        event->x = x;
        event->y = y;
        queue.push(event);
    }
    InterfaceReceiver receiver{scene};
    queue.dispatchTo(receiver);
}

// A logical screen of 256 x 256 drawn into the 64 x 64 window (4 units to the pixel), laid out
// for a design of the same size, so the stock's first icon covers (20, 60) to (84, 124).
class LevelInterfacePictureTest : public InterfaceTest {
  protected:
    void SetUp() override {
        InterfaceTest::SetUp();
        vantrel::platform::currentDisplayMode.width = 256.0f;
        vantrel::platform::currentDisplayMode.height = 256.0f;
        vantrel::ui::UIStyleArchive::instance().setDesignSize(256.0f, 256.0f);
    }

    static Pixel at(float x, float y) {
        return GLTestWindow::readPixel(static_cast<int>(x / 4.0f), static_cast<int>(y / 4.0f));
    }

    static int brightness(const Pixel& pixel) { return pixel.red + pixel.green + pixel.blue; }

    struct Extent {
        int width;
        int height;
    };

    // The window's pixels along the row and the column through a point, 20 pixels each way.
    struct Cross {
        std::vector<int> row;
        std::vector<int> column;

        // How many pixels of each line differ clearly from the same line of the other picture.
        Extent extentOver(const Cross& other) const {
            const auto count = [](const std::vector<int>& a, const std::vector<int>& b) {
                int changed = 0;
                for (std::size_t i = 0; i < a.size(); ++i) {
                    changed += std::abs(a[i] - b[i]) > 30 ? 1 : 0;
                }
                return changed;
            };
            return {count(row, other.row), count(column, other.column)};
        }
    };

    static Cross crossAt(float x, float y) {
        Cross cross;
        const int px = static_cast<int>(x / 4.0f);
        const int py = static_cast<int>(y / 4.0f);
        for (int d = -20; d <= 20; ++d) {
            cross.row.push_back(brightness(GLTestWindow::readPixel(px + d, py)));
            cross.column.push_back(brightness(GLTestWindow::readPixel(px, py + d)));
        }
        return cross;
    }

    // Set QUILLMERE_SCREENSHOT to a file name to keep the picture.
    static void keepPicture() {
        const char* file = std::getenv("QUILLMERE_SCREENSHOT");
        if (file == nullptr) {
            return;
        }
        const int size = GLTestWindow::size;
        std::ofstream(file, std::ios::binary)
            << vantrel::test::encodePng(vantrel::test::rgbaImage(size, size, [](int x, int y) {
                   const Pixel p = GLTestWindow::readPixel(x, y);
                   return vantrel::test::Rgba{static_cast<png_byte>(p.red),
                                              static_cast<png_byte>(p.green),
                                              static_cast<png_byte>(p.blue), 255};
               }));
    }
};

TEST_F(LevelInterfacePictureTest, AnApparatusDraggedFromTheStockAndTurnedShowsInTheLevel) {
    auto level = makeLevel(2048.0f, 1536.0f);
    level->loadImages();
    InGameUi ui(states_);
    ui.setLevelScene(level.get());
    ui.addAlembic("flask");
    level->activate();
    level->getCamera().setZoom(0.5f);
    level->getCamera().setPosition(0.0f, 0.0f);
    ui.setRemainingTime(60.0f);
    ui.activate();

    const auto frame = [&] {
        level->update(1.0 / 60.0);
        ui.update(1.0 / 60.0);
        level->draw();
        ui.draw();
    };
    constexpr float kDropX = 160.0f;
    constexpr float kDropY = 150.0f;
    frame();
    const Cross empty = crossAt(kDropX, kDropY);
    // The flask's icon in the stock, over the level's background.
    const int iconBrightness = brightness(at(52.0f, 92.0f));

    // Pressed on the icon, dragged into the level and let go.
    inject(ui, {{vantrel::input::kPointerBegan, 52.0f, 92.0f},
                {vantrel::input::kPointerMoved, 120.0f, 120.0f},
                {vantrel::input::kPointerEnded, kDropX, kDropY}});
    ASSERT_EQ(level->getApparatus().size(), 1u);
    Alembic& flask = *level->getApparatus().front();
    EXPECT_EQ(ui.getStockCount("flask"), 0u);
    EXPECT_EQ(ui.getIcon("flask"), nullptr);
    const vantrel::engine::Point dropped = level->worldToScreen(flask.getSprite()->getPosition());
    EXPECT_NEAR(dropped.x, kDropX, 0.01f);
    EXPECT_NEAR(dropped.y, kDropY, 0.01f);

    frame();
    EXPECT_NE(brightness(at(52.0f, 92.0f)), iconBrightness);
    const Extent upright = crossAt(kDropX, kDropY).extentOver(empty);
    // Taller than wide.
    EXPECT_GT(upright.height, upright.width + 2) << upright.width << " x " << upright.height;

    // Picked in the level, then turned a quarter turn on its ring: the events go through the
    // level, which asks its interface root with world points and hands the circle screen ones.
    LevelSelectionOwner owner(*level, ui);
    auto* circle = level->getInterfaceRoot().addChild(std::make_unique<SelectionCircle>());
    circle->setOwner(&owner);
    level->setSelection(circle);
    inject(*level, {{vantrel::input::kPointerBegan, kDropX, kDropY},
                    {vantrel::input::kPointerEnded, kDropX, kDropY}});
    ASSERT_EQ(circle->getAlembic(), &flask);
    ASSERT_TRUE(flask.isRotatable());
    const float grip = 0.4f * 240.0f * circle->getScale();
    inject(*level, {{vantrel::input::kPointerBegan, kDropX + grip, kDropY},
                    {vantrel::input::kPointerMoved, kDropX, kDropY + grip},
                    {vantrel::input::kPointerEnded, kDropX, kDropY + grip}});
    EXPECT_NEAR(flask.getSprite()->getAngle(), -90.0f, 1e-3f);

    frame();
    keepPicture();
    // The brass ring around it, 112 texels out at scale 0.75.
    const Pixel ring = at(kDropX + 84.0f, kDropY);
    EXPECT_GT(ring.red, ring.blue + 40) << ring;

    // Without the circle, the flask lies on its side.
    circle->attach(nullptr);
    frame();
    const Extent turned = crossAt(kDropX, kDropY).extentOver(empty);
    EXPECT_NEAR(turned.width, upright.height, 2) << turned.width << " x " << turned.height;
    EXPECT_NEAR(turned.height, upright.width, 2);
    // A double click on its middle gives it back to the stock.
    circle->attach(&flask);
    inject(*level, {{vantrel::input::kDoubleClick, kDropX, kDropY}});
    EXPECT_TRUE(level->getApparatus().empty());
    EXPECT_EQ(ui.getStockCount("flask"), 1u);
    EXPECT_NE(ui.getIcon("flask"), nullptr);

    level->setSelection(nullptr);
    ui.deactivate();
    level->deactivate();
}

}  // namespace
}  // namespace quillmere::test
