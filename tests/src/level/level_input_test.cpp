/*
 * Tests how the level reads player input through the LevelHandTest harness, with the camera set to
 * zoom 1 at the origin. Pointer events are built in screen units and passed through send. Keys are
 * set on the InputManager singleton and announced with a single key event. The tests cover picking
 * an apparatus, the selection circle's drag, camera drag, the wheel and pinch zoom, and keyboard
 * nudging and turning. They also cover the red ghost shown for blocked placement, judging an
 * apparatus where it was dropped, and gliding an apparatus back inside the level bounds.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "elements/alembic.h"
#include "elements/layer_object.h"
#include "input/input_manager.h"
#include "level_hand.h"

namespace quillmere::test {
namespace {

using vantrel::engine::Point;
using vantrel::input::InputEvent;
using vantrel::input::InputManager;

constexpr std::uint32_t kPinchBegan = 5;
constexpr std::uint32_t kPinchMoved = 6;
constexpr std::uint32_t kPinchEnded = 7;

// A running level with a selection ring, read by the player's input.
class LevelInputTest : public LevelHandTest {
  protected:
    void SetUp() override {
        LevelHandTest::SetUp();
        // At zoom 1, 10 screen pixels are 10 / 160 m, which the drag tests rely on.
        level_->getCamera().setZoom(1.0f);
        level_->getCamera().setPosition(0.0f, 0.0f);
    }
    void TearDown() override {
        // Every key a test may press is released, so no key stays held in the singleton for the
        // next test.
        for (unsigned key :
             {vantrel::input::kKeyLeft, vantrel::input::kKeyRight, vantrel::input::kKeyUp,
              vantrel::input::kKeyDown, vantrel::input::kKeySpace, vantrel::input::kKeyShift}) {
            InputManager::instance().setKey(key, false);
        }
        LevelHandTest::TearDown();
    }
    // Keys are held only while one key event is handled, so each call gives exactly one step.
    void press(std::initializer_list<unsigned> keys) {
        for (unsigned key : keys) {
            InputManager::instance().setKey(key, true);
        }
        send(screenEvent(vantrel::input::kKey, 0.0f, 0.0f));
        for (unsigned key : keys) {
            InputManager::instance().setKey(key, false);
        }
    }
    // A point of the world where the apparatus is hit at the hit scale but not at half of it:
    // beyond the right edge of its box at scale 1, within the box doubled.
    static Point justRightOf(Alembic& apparatus) {
        // The sprite's own transform is refreshed so the box is in current world units. The x lies
        // 0.2 box widths past the right edge.
        vantrel::engine::Node* sprite = apparatus.getSprite();
        updateTransforms(*sprite);
        const vantrel::math::Rect box = sprite->getTransformedBoundingBox();
        return {box.x + box.width + box.width * 0.2f, box.y - box.height * 0.5f};
    }
};

// Both flasks lie on the same point. The later one wins until the first is raised in z. An
// unmovable apparatus is skipped, so with both fixed, or at an empty point, nothing is picked.
TEST_F(LevelInputTest, PickingTakesTheTopmostMovableApparatusThenTheLaterOne) {
    Alembic* first = add("flask", b2Vec2(1.0f, 1.0f));
    Alembic* second = add("flask", b2Vec2(1.0f, 1.0f));
    updateTransforms(level_->getRoot());
    EXPECT_EQ(level_->pickAlembic({1.0f, 1.0f}, 1.0f), second);
    first->getSprite()->setZ(1.0f);
    EXPECT_EQ(level_->pickAlembic({1.0f, 1.0f}, 1.0f), first);
    first->setMovable(false);
    EXPECT_EQ(level_->pickAlembic({1.0f, 1.0f}, 1.0f), second);
    second->setMovable(false);
    EXPECT_EQ(level_->pickAlembic({1.0f, 1.0f}, 1.0f), nullptr);
    EXPECT_EQ(level_->pickAlembic({5.0f, 5.0f}, 1.0f), nullptr);
}

TEST_F(LevelInputTest, BelowZoomOneThePointerHitsWithTheInverseZoom) {
    Alembic* flask = add("flask", b2Vec2(0.0f, 0.0f));
    const Point beside = justRightOf(*flask);
    // The point misses at hit scale 1 but is hit at 2.
    ASSERT_EQ(level_->pickAlembic(beside, 1.0f), nullptr);
    ASSERT_EQ(level_->pickAlembic(beside, 2.0f), flask);

    struct Case {
        float zoom;
        Alembic* picked;
    };
    // The pointer is hit with the inverse of the zoom. Zoom 0.5 gives scale 2 and picks the flask,
    // while zoom 2 gives 0.5 and zoom 1 gives 1, and both miss. The circle is emptied before each
    // case.
    for (const Case c : {Case{0.5f, flask}, Case{2.0f, nullptr}, Case{1.0f, nullptr}}) {
        SCOPED_TRACE(c.zoom);
        circle_->attach(nullptr);
        level_->getCamera().setZoom(c.zoom);
        level_->getCamera().setPosition(0.0f, 0.0f);
        const Point screen = level_->worldToScreen(beside);
        send(screenEvent(vantrel::input::kPointerBegan, screen.x, screen.y));
        EXPECT_EQ(circle_->getApparatus(), c.picked);
        EXPECT_EQ(level_->getGrabbedAlembic(), c.picked);
        send(screenEvent(vantrel::input::kPointerEnded, screen.x, screen.y));
    }
}

// Whether `later` follows `earlier` among their siblings.
bool drawnAfter(const vantrel::engine::Node& later, const vantrel::engine::Node& earlier) {
    // Only the siblings after earlier are walked, so this is false if the two nodes have different
    // parents.
    for (const vantrel::engine::Node* node = earlier.getNextSibling(); node != nullptr;
         node = node->getNextSibling()) {
        if (node == &later) {
            return true;
        }
    }
    return false;
}

TEST_F(LevelInputTest, APressOnAnApparatusHandsItToTheCircleWhichDragsItInScreenUnits) {
    Alembic* flask = add("flask", b2Vec2(1.0f, 0.5f));
    Alembic* other = add("flask", b2Vec2(-3.0f, 0.5f));
    ASSERT_TRUE(drawnAfter(*other->getSprite(), *flask->getSprite()));
    const Point screen = level_->worldToScreen({1.0f, 0.5f});

    // The press lands on the flask's centre, so the grab offset is zero, and the circle, not the
    // camera, takes the pointer in move mode.
    send(screenEvent(vantrel::input::kPointerBegan, screen.x, screen.y));
    EXPECT_EQ(circle_->getApparatus(), flask);
    EXPECT_EQ(level_->getGrabbedWidget(), circle_);
    EXPECT_EQ(circle_->getMode(), SelectionCircle::Mode::move);
    EXPECT_FALSE(level_->getCamera().isDragging());
    // Brought to the front of its siblings.
    EXPECT_TRUE(drawnAfter(*flask->getSprite(), *other->getSprite()));
    EXPECT_NEAR(level_->getGrabOffset().x, 0.0f, 1e-4f);
    EXPECT_NEAR(level_->getGrabOffset().y, 0.0f, 1e-4f);

    // The circle drags the apparatus by screen pixels: 10 of them are 10 / 160 m at zoom 1.
    send(
        screenEvent(vantrel::input::kPointerMoved, screen.x + 10.0f, screen.y, screen.x, screen.y));
    send(screenEvent(vantrel::input::kPointerEnded, screen.x + 10.0f, screen.y));
    // A drag of 10 pixels at zoom 1 moves the flask 10 / 160 = 0.0625 m.
    EXPECT_NEAR(flask->getSprite()->getX(), 1.0f + 0.0625f, 1e-4f);
    EXPECT_NEAR(flask->getSprite()->getY(), 0.5f, 1e-4f);
    EXPECT_EQ(level_->getGrabbedWidget(), nullptr);
    // The circle took the pointer, not the camera.
    EXPECT_FLOAT_EQ(level_->getCamera().getX(), 0.0f);
}

TEST_F(LevelInputTest, APressOnNothingDragsTheCameraUnderThePointer) {
    // The point lies where no apparatus is, so the circle stays empty and hidden and the camera
    // starts dragging.
    send(screenEvent(vantrel::input::kPointerBegan, 640.0f, 360.0f));
    EXPECT_EQ(circle_->getApparatus(), nullptr);
    EXPECT_FLOAT_EQ(circle_->getOpacity(), 0.0f);
    EXPECT_TRUE(level_->getCamera().isDragging());
    send(screenEvent(vantrel::input::kPointerMoved, 650.0f, 360.0f, 640.0f, 360.0f));
    // 10 screen pixels are 10 / 160 m at zoom 1, the other way.
    EXPECT_FLOAT_EQ(level_->getCamera().getX(), -0.0625f);
    EXPECT_FLOAT_EQ(level_->getCamera().getY(), 0.0f);
    send(screenEvent(vantrel::input::kPointerEnded, 650.0f, 360.0f));
    EXPECT_FALSE(level_->getCamera().isDragging());
}

TEST_F(LevelInputTest, TheWheelZoomsByATenthPerStep) {
    struct Case {
        float previousX;
        float previousY;
        float zoom;
    };
    // All cases start at zoom 0.7. Moving (1, 10) gives 0.8 and (1, -10) gives 0.6. (1, 0) also
    // gives 0.8, while (0, 10) leaves 0.7 unchanged.
    for (const Case c : {Case{1.0f, 10.0f, 0.8f}, Case{1.0f, -10.0f, 0.6f}, Case{1.0f, 0.0f, 0.8f},
                         Case{0.0f, 10.0f, 0.7f}}) {
        SCOPED_TRACE(testing::Message() << c.previousX << ", " << c.previousY);
        level_->getCamera().setZoom(0.7f);
        send(screenEvent(vantrel::input::kWheel, 100.0f, 100.0f, c.previousX, c.previousY));
        EXPECT_FLOAT_EQ(level_->getCamera().getZoom(), c.zoom);
    }
}

TEST_F(LevelInputTest, APinchZoomsAroundItsCentre) {
    level_->getCamera().setPosition(1.0f, 0.5f);
    // The world point under the fingers' midpoint (700, 300) is taken before zooming.
    const Point centreBefore = level_->screenToWorld({700.0f, 300.0f});
    send(screenEvent(kPinchBegan, 660.0f, 300.0f, 740.0f, 300.0f));
    EXPECT_TRUE(level_->isPinching());
    // The fingers go from 80 to 160 pixels apart, so the zoom doubles from 1 to 2, and that world
    // point stays under the midpoint.
    send(screenEvent(kPinchMoved, 620.0f, 300.0f, 780.0f, 300.0f));
    EXPECT_FLOAT_EQ(level_->getCamera().getZoom(), 2.0f);
    const Point centreAfter = level_->worldToScreen(centreBefore);
    EXPECT_NEAR(centreAfter.x, 700.0f, 0.01f);
    EXPECT_NEAR(centreAfter.y, 300.0f, 0.01f);
    send(screenEvent(kPinchEnded, 0.0f, 0.0f));
    EXPECT_FALSE(level_->isPinching());
}

TEST_F(LevelInputTest, FingersStartingOnOnePointKeepTheZoom) {
    level_->getCamera().setPosition(1.0f, 0.5f);
    // The fingers start at zero distance. The zoom and camera position must stay as they were and
    // finite, not be divided by that zero.
    send(screenEvent(kPinchBegan, 700.0f, 300.0f, 700.0f, 300.0f));
    send(screenEvent(kPinchMoved, 700.0f, 300.0f, 700.0f, 300.0f));
    EXPECT_FLOAT_EQ(level_->getCamera().getZoom(), 1.0f);
    EXPECT_TRUE(std::isfinite(level_->getCamera().getX()));
    EXPECT_NEAR(level_->getCamera().getX(), 1.0f, 1e-5f);
    EXPECT_NEAR(level_->getCamera().getY(), 0.5f, 1e-5f);
}

TEST_F(LevelInputTest, KeysMoveTheCameraOrNudgeAndTurnTheSelectedApparatus) {
    // With nothing selected, Up moves the camera 1/24 m and Left moves it 1/16 m.
    press({vantrel::input::kKeyUp});
    EXPECT_FLOAT_EQ(level_->getCamera().getY(), 1.0f / 24.0f);
    press({vantrel::input::kKeyLeft});
    EXPECT_FLOAT_EQ(level_->getCamera().getX(), -1.0f / 16.0f);

    Alembic* flask = add("flask", b2Vec2(2.0f, 1.0f));
    ASSERT_TRUE(flask->isRotatable());
    circle_->attach(flask);
    const float ring = circle_->getOuterRing().getAngle();
    // Shift with Right turns the flask by -1 and the outer ring by +1. Two presses of Shift with
    // Left then bring the flask to +1 and the ring to ring - 1.
    press({vantrel::input::kKeyShift, vantrel::input::kKeyRight});
    EXPECT_FLOAT_EQ(flask->getSprite()->getAngle(), -1.0f);
    EXPECT_FLOAT_EQ(circle_->getOuterRing().getAngle(), ring + 1.0f);
    press({vantrel::input::kKeyShift, vantrel::input::kKeyLeft});
    press({vantrel::input::kKeyShift, vantrel::input::kKeyLeft});
    EXPECT_FLOAT_EQ(flask->getSprite()->getAngle(), 1.0f);
    EXPECT_FLOAT_EQ(circle_->getOuterRing().getAngle(), ring - 1.0f);
    // Space with an arrow nudges the selected flask by the same steps the camera uses: 1/16
    // sideways and 1/24 up.
    press({vantrel::input::kKeySpace, vantrel::input::kKeyRight});
    press({vantrel::input::kKeySpace, vantrel::input::kKeyUp});
    EXPECT_FLOAT_EQ(flask->getSprite()->getX(), 2.0f + 1.0f / 16.0f);
    EXPECT_FLOAT_EQ(flask->getSprite()->getY(), 1.0f + 1.0f / 24.0f);
    // Arrows alone still move the camera.
    press({vantrel::input::kKeyDown});
    EXPECT_FLOAT_EQ(level_->getCamera().getY(), 0.0f);

    Alembic* eolipile = add("eolipile", b2Vec2(-2.0f, 1.0f));
    ASSERT_FALSE(eolipile->isRotatable());
    circle_->attach(eolipile);
    // The eolipile cannot turn, so Shift with Left moves the camera left by another 1/16, to
    // -2/16.
    press({vantrel::input::kKeyShift, vantrel::input::kKeyLeft});
    EXPECT_FLOAT_EQ(eolipile->getSprite()->getAngle(), 0.0f);
    EXPECT_FLOAT_EQ(level_->getCamera().getX(), -2.0f / 16.0f);
}

std::uint32_t layerTint(const Alembic& apparatus) {
    // Only the first layer's sprite colour is read.
    return apparatus.getLayer(0).getSprite()->getColor();
}

bool bodiesActive(const Alembic& apparatus) {
    // Layers without a body are ignored, so an apparatus with no bodies counts as active.
    for (const auto& layer : apparatus.getLayers()) {
        if (layer->getBody() != nullptr && !layer->getBody()->IsActive()) {
            return false;
        }
    }
    return true;
}

TEST_F(LevelInputTest, ABlockedApparatusIsARedGhostAndAFreeOneWhiteAndSolid) {
    Alembic* fixed = add("flask", b2Vec2(0.0f, 0.0f));
    Alembic* dragged = add("flask", b2Vec2(0.0f, 0.0f));
    // 0xFFFFFFFF is the untinted white and 0xFF0000FF the red used for a blocked spot.
    EXPECT_EQ(layerTint(*fixed), 0xFFFFFFFFu);
    // Added onto the first: blocked.
    EXPECT_EQ(layerTint(*dragged), 0xFF0000FFu);
    EXPECT_FALSE(bodiesActive(*dragged));
    EXPECT_FLOAT_EQ(dragged->getSprite()->getOpacity(), 1.0f);

    // While dragged: a free spot is white, the ghost stays a ghost.
    dragged->setGhost();
    dragged->getSprite()->setPosition(4.0f, 0.0f);
    dragged->update(LevelScene::kStep);
    // The update before the check moves the bodies to the sprite's new place. While dragged, a
    // free spot gives white at half opacity, with the bodies still off.
    level_->checkPlacement(*dragged, true);
    EXPECT_EQ(layerTint(*dragged), 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(dragged->getSprite()->getOpacity(), 0.5f);
    EXPECT_FALSE(bodiesActive(*dragged));

    // Dropped there: solid again.
    level_->checkPlacement(*dragged, false);
    EXPECT_FLOAT_EQ(dragged->getSprite()->getOpacity(), 1.0f);
    EXPECT_TRUE(bodiesActive(*dragged));

    // Dragged back over the other: red and opaque, still a ghost.
    dragged->setGhost();
    dragged->getSprite()->setPosition(0.0f, 0.0f);
    dragged->update(LevelScene::kStep);
    // Over the other flask while dragged it is red and fully opaque, and its bodies stay off.
    level_->checkPlacement(*dragged, true);
    EXPECT_EQ(layerTint(*dragged), 0xFF0000FFu);
    EXPECT_FLOAT_EQ(dragged->getSprite()->getOpacity(), 1.0f);
    EXPECT_FALSE(bodiesActive(*dragged));
}

TEST_F(LevelInputTest, LetGoTheApparatusIsJudgedWhereItLiesNotWhereTheLastStepLeftIt) {
    add("flask", b2Vec2(0.0f, 0.0f));
    Alembic* dropped = add("flask", b2Vec2(4.0f, 0.0f));
    ASSERT_TRUE(bodiesActive(*dropped));

    // Moved onto the other with no step between: its bodies still lie where it was.
    dropped->getSprite()->setPosition(0.0f, 0.0f);
    // No update ran after the move, so only a check of the sprite's position can find the overlap
    // here.
    level_->releaseApparatus(*dropped);
    EXPECT_EQ(layerTint(*dropped), 0xFF0000FFu);
    EXPECT_FALSE(bodiesActive(*dropped));

    // And back to the free spot, turned: solid and white.
    dropped->getSprite()->setPosition(4.0f, 0.0f);
    // The turn angle is set on the sprite as given, -30, before the release judges the apparatus.
    level_->turnApparatus(*dropped, -30.0f);
    EXPECT_FLOAT_EQ(dropped->getSprite()->getAngle(), -30.0f);
    level_->releaseApparatus(*dropped);
    EXPECT_EQ(layerTint(*dropped), 0xFFFFFFFFu);
    EXPECT_TRUE(bodiesActive(*dropped));
}

TEST_F(LevelInputTest, AnApparatusOutOfTheLevelGlidesBackInAQuarterSecondThenIsJudged) {
    const vantrel::math::Rect& bounds = level_->getLevelRect();
    Alembic* flask = add("flask", b2Vec2(bounds.x + bounds.width, 0.0f));
    level_->getCamera().setPosition(bounds.x + bounds.width, 0.0f);
    const Point screen = level_->worldToScreen({bounds.x + bounds.width - 0.05f, 0.0f});
    send(screenEvent(vantrel::input::kPointerBegan, screen.x, screen.y));
    ASSERT_EQ(level_->getGrabbedAlembic(), flask);
    flask->setGhost();

    // The grab ends at once, and a glide back inside starts as an animation.
    level_->checkBoundaries(*flask);
    EXPECT_EQ(level_->getGrabbedAlembic(), nullptr);
    // Two steps of 0.125 make a quarter second. Halfway, the flask is already inside the edge and
    // still a half-opaque ghost.
    level_->updateAnimations(0.125);
    const float halfway = flask->getSprite()->getX();
    EXPECT_LT(halfway, bounds.x + bounds.width);
    EXPECT_FLOAT_EQ(flask->getSprite()->getOpacity(), 0.5f);
    level_->updateAnimations(0.125);
    updateTransforms(*flask->getSprite());
    const vantrel::math::Rect box = flask->getSprite()->getTransformedBoundingBox();
    // At the end of the glide the box's right edge meets the level's right bound within 1e-3, and
    // the free spot leaves it solid with no animation left.
    EXPECT_NEAR(box.x + box.width, bounds.x + bounds.width, 1e-3f);
    EXPECT_LT(flask->getSprite()->getX(), halfway);
    // Judged at its new place: free, so solid.
    EXPECT_FLOAT_EQ(flask->getSprite()->getOpacity(), 1.0f);
    EXPECT_TRUE(bodiesActive(*flask));
    EXPECT_TRUE(level_->getAnimations().empty());

    // Inside already: nothing moves.
    level_->checkBoundaries(*flask);
    EXPECT_TRUE(level_->getAnimations().empty());
}

}  // namespace
}  // namespace quillmere::test
