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
