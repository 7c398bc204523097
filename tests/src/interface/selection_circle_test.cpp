#include "interface/selection_circle.h"

#include <gtest/gtest.h>

#include <cmath>

#include "audio/audio_source.h"
#include "elements/alembic.h"
#include "elements/alembic_factory.h"
#include "input/input_event.h"
#include "interface_test.h"

namespace quillmere::test {
namespace {

// A level seen at 100 screen units to the metre, y down, the world's origin at (300, 200); it
// records what the circle asks of it.
class FakeLevel final : public SelectionCircle::Owner {
  public:
    vantrel::engine::Point worldToScreen(const vantrel::engine::Point& world) const override {
        return {300.0f + world.x * 100.0f, 200.0f - world.y * 100.0f};
    }
    vantrel::engine::Point screenToWorld(const vantrel::engine::Point& screen) const override {
        return {(screen.x - 300.0f) / 100.0f, (200.0f - screen.y) / 100.0f};
    }
    float cameraZoom() const override { return zoom; }
    void checkPlacement(Alembic&, bool keepGhostState) override {
        calls.push_back(keepGhostState ? "placement, ghost kept" : "placement");
    }
    void turn(Alembic&, float degrees) override {
        turnedTo = degrees;
        calls.emplace_back("turn");
    }
    void release(Alembic&) override { calls.emplace_back("release"); }
    void returnToStock(Alembic& apparatus) override {
        calls.push_back("stock " + apparatus.getStockType());
    }

    float zoom = 1.0f;
    float turnedTo = 0.0f;
    std::vector<std::string> calls;
};

class SelectionCircleTest : public InterfaceTest {
  protected:
    void SetUp() override {
        InterfaceTest::SetUp();
        level_ = makeLevel();
        apparatus_ = level_->getAlembicFactory().create("flask");
        ASSERT_NE(apparatus_, nullptr);
        apparatus_->getSprite()->setPosition(0.5f, 0.5f);
        circle_.emplace();
        circle_->setOwner(&owner_);
    }

    void TearDown() override {
        circle_.reset();
        apparatus_.reset();
        level_.reset();
        InterfaceTest::TearDown();
    }

    void send(std::uint32_t type, float x, float y) {
        vantrel::input::InputEvent event;
        event.type = type;
        event.x = x;
        event.y = y;
        circle_->fireEvent(&event);
    }

    // The circle's centre on screen, where the apparatus at (0.5, 0.5) is shown.
    static constexpr float kX = 350.0f;
    static constexpr float kY = 150.0f;

    FakeLevel owner_;
    std::unique_ptr<LevelScene> level_;
    std::unique_ptr<Alembic> apparatus_;
    std::optional<SelectionCircle> circle_;
};

TEST_F(SelectionCircleTest, TheCircleGrowsAThirdAsFastAsTheZoom) {
    const std::pair<float, float> cases[] = {{1.0f, 0.9165f}, {0.5f, 0.75f}, {2.0f, 1.2495f}};
    circle_->attach(apparatus_.get());
    for (const auto& [zoom, scale] : cases) {
        owner_.zoom = zoom;
        circle_->update();
        EXPECT_FLOAT_EQ(circle_->getScale(), scale) << zoom;
        EXPECT_FLOAT_EQ(SelectionCircle::scaleForZoom(zoom), scale);
    }
}

TEST_F(SelectionCircleTest, AttachingShowsRingsForATurningApparatusAndASquareOtherwise) {
    ASSERT_TRUE(apparatus_->isRotatable());
    circle_->attach(apparatus_.get());
    EXPECT_EQ(circle_->getOpacity(), 1.0f);
    EXPECT_EQ(circle_->getPosition(), (vantrel::engine::Point{kX, kY}));
    EXPECT_EQ(circle_->getOuterRing().getAngle(), 45.0f);
    EXPECT_EQ(circle_->getOuterRing().getOpacity(), 1.0f);
    EXPECT_EQ(circle_->getInnerRing().getOpacity(), 1.0f);
    EXPECT_EQ(circle_->getSquare().getOpacity(), 0.0f);

    apparatus_->setRotatable(false);
    apparatus_->getSprite()->setAngle(30.0f);
    circle_->attach(apparatus_.get());
    EXPECT_EQ(circle_->getOuterRing().getAngle(), 15.0f);
    EXPECT_EQ(circle_->getOuterRing().getOpacity(), 0.0f);
    EXPECT_EQ(circle_->getSquare().getOpacity(), 1.0f);

    circle_->attach(nullptr);
    EXPECT_EQ(circle_->getOpacity(), 0.0f);
    EXPECT_EQ(circle_->hitTest({0.5f, 0.5f}, 0.0f), nullptr);
}

// The ring texture is 240 wide: at zoom 1 a turning apparatus is hit within 0.6 x 240 x 0.9165
// = 131.976 units, another within 150 x 0.9165 = 137.475; the points are world points.
TEST_F(SelectionCircleTest, TheHitRadiusFollowsTheLookAndTheZoom) {
    circle_->attach(apparatus_.get());
    const auto hitAt = [this](float dx) {
        return circle_->hitTest(owner_.screenToWorld({kX + dx, kY}), 0.0f) != nullptr;
    };
    EXPECT_TRUE(hitAt(131.9f));
    EXPECT_FALSE(hitAt(132.1f));

    apparatus_->setRotatable(false);
    circle_->attach(apparatus_.get());
    EXPECT_TRUE(hitAt(137.4f));
    EXPECT_FALSE(hitAt(137.6f));

    owner_.zoom = 2.0f;
    circle_->update();
    EXPECT_TRUE(hitAt(187.0f));

    // Fading: never hit.
    circle_->setOpacity(0.5f);
    EXPECT_FALSE(hitAt(0.0f));
}

// What the circle draws at a screen angle (degrees clockwise from the right, y down) and a
// radius of its 240-texel art: the circle is moved so that the point lands on the window's
// middle.
class SelectionCircleArtTest : public SelectionCircleTest {
  protected:
    vantrel::graphics::Pixel artAt(float degrees, float radius) {
        const float radians = degrees * 3.14159265f / 180.0f;
        const float scaled = radius * circle_->getScale();
        circle_->setPosition(32.0f - scaled * std::cos(radians),
                             32.0f - scaled * std::sin(radians));
        drawIn2D(*circle_);
        return vantrel::graphics::GLTestWindow::readPixel(32, 32);
    }
    // The parchment of the pointer and of the scale's marks, not the brass of the ring.
    static bool pale(const vantrel::graphics::Pixel& pixel) { return pixel.blue > 150; }
};

// The turning ring's pointer shows where the apparatus' top has turned to: straight up at
// rest, and a quarter or half turn away after one (the world turns anticlockwise).
TEST_F(SelectionCircleArtTest, TheRingsPointerShowsWhereTheApparatusTopPoints) {
    const std::pair<float, float> cases[] = {
        {0.0f, -90.0f}, {90.0f, 180.0f}, {180.0f, 90.0f}, {-90.0f, 0.0f}, {45.0f, -135.0f}};
    for (const auto& [apparatusAngle, screenAngle] : cases) {
        apparatus_->getSprite()->setAngle(apparatusAngle);
        circle_->attach(apparatus_.get());
        // Inside the ring's brass band, which only the pointer covers with parchment.
        EXPECT_TRUE(pale(artAt(screenAngle, 113.0f)))
            << apparatusAngle << ": " << artAt(screenAngle, 113.0f);
        EXPECT_FALSE(pale(artAt(screenAngle + 180.0f, 113.0f))) << apparatusAngle;
        EXPECT_FALSE(pale(artAt(screenAngle + 90.0f, 113.0f))) << apparatusAngle;
    }
}

// The fixed ring carries a mark every 15 degrees, so that turns can be counted by eye: six marks
// make a quarter turn.
TEST_F(SelectionCircleArtTest, TheFixedRingIsMarkedEveryFifteenDegrees) {
    circle_->attach(apparatus_.get());
    circle_->getOuterRing().setOpacity(0.0f);
    for (int mark = 0; mark < 24; ++mark) {
        const float degrees = 15.0f * static_cast<float>(mark);
        EXPECT_TRUE(pale(artAt(degrees, 99.0f))) << degrees << ": " << artAt(degrees, 99.0f);
        EXPECT_FALSE(pale(artAt(degrees + 7.5f, 99.0f))) << degrees + 7.5f;
    }
}

TEST_F(SelectionCircleTest, DraggingTheRingAQuarterTurnTurnsTheApparatusTheOtherWay) {
    circle_->attach(apparatus_.get());
    // On the ring, right of the centre; then a quarter turn down the screen (+90 degrees).
    send(vantrel::input::kPointerBegan, kX + 100.0f, kY);
    EXPECT_EQ(circle_->getMode(), SelectionCircle::Mode::rotate);
    send(vantrel::input::kPointerMoved, kX, kY + 100.0f);
    EXPECT_NEAR(circle_->getOuterRing().getAngle(), 135.0f, 1e-3f);
    EXPECT_NEAR(owner_.turnedTo, -90.0f, 1e-3f);
    EXPECT_EQ(owner_.calls, std::vector<std::string>{"turn"});

    send(vantrel::input::kPointerEnded, kX, kY + 100.0f);
    EXPECT_EQ(circle_->getMode(), SelectionCircle::Mode::idle);
    // Turned by the keys instead, the ring follows.
    circle_->turnIndicator(-1.0f);
    EXPECT_NEAR(circle_->getOuterRing().getAngle(), 134.0f, 1e-3f);
    EXPECT_EQ(&circle_->widget(), &*circle_);
    EXPECT_EQ(owner_.calls, (std::vector<std::string>{"turn", "release"}));
}

TEST_F(SelectionCircleTest, APressNearTheCentreMovesEvenATurningApparatus) {
    circle_->attach(apparatus_.get());
    // Within 0.1 x 240 of the centre.
    send(vantrel::input::kPointerBegan, kX + 20.0f, kY + 10.0f);
    EXPECT_EQ(circle_->getMode(), SelectionCircle::Mode::move);
    send(vantrel::input::kPointerMoved, kX + 70.0f, kY - 40.0f);
    EXPECT_EQ(circle_->getPosition(), (vantrel::engine::Point{kX + 50.0f, kY - 50.0f}));
    const vantrel::engine::Point moved = apparatus_->getSprite()->getPosition();
    EXPECT_FLOAT_EQ(moved.x, 1.0f);
    EXPECT_FLOAT_EQ(moved.y, 1.0f);
    EXPECT_EQ(owner_.calls, std::vector<std::string>{"placement, ghost kept"});

    // A square-framed apparatus only moves, wherever it is pressed.
    apparatus_->setRotatable(false);
    circle_->attach(apparatus_.get());
    send(vantrel::input::kPointerBegan, kX + 200.0f, kY);
    EXPECT_EQ(circle_->getMode(), SelectionCircle::Mode::move);
}

TEST_F(SelectionCircleTest, ADoubleClickNearTheCentreSendsTheApparatusBackToTheStock) {
    apparatus_->setStockType("flask");
    circle_->attach(apparatus_.get());
    // Farther than 0.25 x 240 = 60: nothing.
    send(vantrel::input::kDoubleClick, kX + 61.0f, kY);
    EXPECT_TRUE(owner_.calls.empty());
    EXPECT_EQ(circle_->getApparatus(), apparatus_.get());

    send(vantrel::input::kDoubleClick, kX + 59.0f, kY);
    EXPECT_EQ(owner_.calls, std::vector<std::string>{"stock flask"});
    EXPECT_EQ(circle_->getApparatus(), nullptr);
    EXPECT_EQ(circle_->getOpacity(), 0.0f);
    EXPECT_EQ(circle_->getRemoveSound()->getState(), vantrel::audio::AudioSourceState::playing);

    // A second removal restarts the sound while it still plays.
    circle_->attach(apparatus_.get());
    send(vantrel::input::kDoubleClick, kX, kY);
    EXPECT_EQ(owner_.calls.size(), 2u);
    EXPECT_EQ(circle_->getRemoveSound()->getState(), vantrel::audio::AudioSourceState::playing);
}

TEST_F(SelectionCircleTest, APressOrAMoveWithoutALevelStops) {
    circle_->attach(apparatus_.get());
    circle_->setOwner(nullptr);
    for (const auto type : {vantrel::input::kPointerBegan, vantrel::input::kPointerMoved}) {
        SCOPED_TRACE(type);
        EXPECT_DEATH(send(type, kX, kY), "scene");
    }
}

}  // namespace
}  // namespace quillmere::test
