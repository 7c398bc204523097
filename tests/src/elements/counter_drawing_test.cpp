#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "apparatus_test_fixture.h"
#include "elements/aerostat_base.h"
#include "elements/cube_generator.h"
#include "elements/fill_button.h"
#include "engine/scene_graph/node.h"
#include "framework/src/graphics/gl_test_context.h"
#include "ui/label.h"

namespace quillmere::test {
namespace {

using vantrel::graphics::GLTestWindow;
using vantrel::graphics::Pixel;

constexpr int size = GLTestWindow::size;
using Picture = std::array<std::array<Pixel, size>, size>;

Picture readPicture() {
    Picture picture;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            picture[y][x] = GLTestWindow::readPixel(x, y);
        }
    }
    return picture;
}

bool differs(const Pixel& a, const Pixel& b) {
    return std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue) > 30;
}

// How many pixels of each row the counter's digits change, top row first.
std::array<int, size> rowsOfDigits(const Picture& without, const Picture& with) {
    std::array<int, size> rows{};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            rows[y] += differs(without[y][x], with[y][x]) ? 1 : 0;
        }
    }
    return rows;
}

// The sprite's child that is the label, to show and hide it.
vantrel::engine::Node* labelNode(const Alembic& apparatus, const vantrel::ui::Label* label) {
    for (vantrel::engine::Node* child = apparatus.getSprite()->getFirstChild(); child != nullptr;
         child = child->getNextSibling()) {
        if (child == label) {
            return child;
        }
    }
    return nullptr;
}

template <class A>
const vantrel::ui::Label* labelOf(const Alembic& apparatus) {
    return static_cast<const A&>(apparatus).getLabel();
}

bool isWhite(const Pixel& pixel) {
    return pixel.red > 225 && pixel.green > 225 && pixel.blue > 225;
}

struct Counter {
    const char* type;
    ParticleState state;
    const vantrel::ui::Label* (*label)(const Alembic&);
    float x;
};

const Counter counters[] = {
    {"fill_button_01", state_liquid, &labelOf<FillButton>, -3.0f},
    {"solid_generator", state_solid, &labelOf<CubeGenerator>, 0.0f},
    {"gas_generator", state_gas, &labelOf<AerostatBase>, 3.0f},
};

class CounterDrawingTest : public ApparatusTest {
  protected:
    void SetUp() override {
        ApparatusTest::SetUp();
        level_->loadImages();
    }

    // The counter's apparatus showing 7, the camera at zoom 2 (one label pixel to a screen
    // pixel) on the label box's left half (the box is 0.2 m wide, the view 0.2 m square), where
    // the digit stands. The label's node, or null.
    vantrel::engine::Node* showSeven(const Counter& counter) {
        apparatus_ = addApparatus(counter.type, b2Vec2(counter.x, 0.0f), 0.0f);
        feed(*apparatus_, counter.state, 1, 13);
        runSteps(1);
        const vantrel::ui::Label* label = counter.label(*apparatus_);
        if (label == nullptr || label->getText() != u"7") {
            ADD_FAILURE() << "the counter does not show 7";
            return nullptr;
        }
        vantrel::engine::Node* node = labelNode(*apparatus_, label);
        if (node == nullptr) {
            ADD_FAILURE() << "the label is no child of the object's node";
            return nullptr;
        }
        level_->getCamera().setZoom(2.0f);
        const vantrel::engine::Point at = node->getWorldPosition();
        level_->getCamera().setPosition(at.x + 0.1f, at.y);
        return node;
    }

    // Every child of the object's node, label included, at the opacity.
    void setImagesOpacity(float opacity) const {
        for (vantrel::engine::Node* child = apparatus_->getSprite()->getFirstChild();
             child != nullptr; child = child->getNextSibling()) {
            child->setOpacity(opacity);
        }
    }

    Picture drawn() {
        level_->draw();
        return readPicture();
    }

    Alembic* apparatus_ = nullptr;
};

// The digit's bar is at its top, its stem narrows to the foot, as a player reads it.
TEST_F(CounterDrawingTest, CountersShowTheirDigitsUpright) {
    for (const Counter& counter : counters) {
        SCOPED_TRACE(counter.type);
        vantrel::engine::Node* node = showSeven(counter);
        ASSERT_NE(node, nullptr);
        // The object's own images hidden: only the label is compared.
        setImagesOpacity(0.0f);
        const Picture without = drawn();
        node->setOpacity(1.0f);
        const std::array<int, size> rows = rowsOfDigits(without, drawn());

        const auto lit = [](int count) { return count > 0; };
        const auto top = std::find_if(rows.begin(), rows.end(), lit);
        ASSERT_NE(top, rows.end()) << "no digit drawn";
        const auto bottom = std::find_if(rows.rbegin(), rows.rend(), lit);
        ASSERT_GT(bottom.base() - top, 12) << "a digit of 34 pixels";
        std::string profile;
        for (const int count : rows) {
            profile += std::to_string(count) + " ";
        }
        // The bar: the widest rows are in the digit's top quarter.
        const auto widest = std::max_element(top, bottom.base());
        EXPECT_LT((widest - top) * 4, bottom.base() - top) << profile;
        EXPECT_GT(*widest, 2 * *(bottom.base() - 1)) << profile;
    }
}

// The object's windows and glass lie beneath the digits: every pixel the digit paints white on
// its own stays white over the object's images.
TEST_F(CounterDrawingTest, CountersDrawTheirDigitsAboveTheObjectsImages) {
    for (const Counter& counter : counters) {
        SCOPED_TRACE(counter.type);
        vantrel::engine::Node* node = showSeven(counter);
        ASSERT_NE(node, nullptr);
        setImagesOpacity(0.0f);
        node->setOpacity(1.0f);
        const Picture alone = drawn();
        setImagesOpacity(1.0f);
        const Picture over = drawn();

        int digit = 0;
        int covered = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                if (isWhite(alone[y][x])) {
                    ++digit;
                    covered += isWhite(over[y][x]) ? 0 : 1;
                }
            }
        }
        ASSERT_GT(digit, 20) << "no digit drawn";
        EXPECT_EQ(covered, 0) << "of " << digit << " digit pixels";
    }
}

}  // namespace
}  // namespace quillmere::test
