/*
 * Tests LayerObject through StaticLayerObject, whose frames come from layer_frames_db and whose
 * fixtures come from physics_db, both looked up by the layer's key and cleared after each test.
 * layerWith enters the frames under the key before building the layer, then adds the layer's node
 * to the parent object_ before applying the frames. Tests drive frames with update or setFrame and
 * read back the node's position, angle and opacity, an attached body's place and activity, a
 * clone, and output points turned with the parent. Wrong use, such as a second body or an output
 * index past the count, ends the process with an assertion message.
 */
#include "elements/layer_object.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Box2D/Collision/Shapes/b2CircleShape.h"
#include "Box2D/Dynamics/b2Body.h"
#include "Box2D/Dynamics/b2World.h"
#include "elements/layer_frames_db.h"
#include "elements/physics_db.h"
#include "elements/static_layer_object.h"
#include "engine/scene_graph/node.h"

namespace {

using vantrel::engine::Node;
using vantrel::engine::Point;

// One update of this length is half a frame step, as the first test shows.
constexpr float dt = 1.0f / 60.0f;
// One key names both the frames and the fixtures of the layer under test.
constexpr std::uint32_t key = 0xC0FFEEu;

// Frame i at (i, 2i) metres and i degrees, or hidden.
LayerFrames numberedFrames(std::size_t count, const std::vector<std::size_t>& hidden = {}) {
    LayerFrames frames(count);
    for (std::size_t i = 0; i < count; ++i) {
        const auto value = static_cast<float>(i);
        // Fields are x, y, angle in degrees and present: frame 3 puts the node at (3, 6) turned 3
        // degrees.
        frames[i] = {value, 2.0f * value, value, true};
    }
    for (std::size_t i : hidden) {
        // Each hidden index must be below count.
        frames[i].present = false;
    }
    return frames;
}

class LayerObjectTest : public testing::Test {
  protected:
    void TearDown() override {
        physics_db::clear();
        layer_frames_db::clear();
    }

    // A static layer without an image whose frames are entered under the key and applied.
    std::unique_ptr<StaticLayerObject> layerWith(LayerFrames frames,
                                                 std::vector<Point> outputs = {}) {
        layer_frames_db::add(key, std::move(frames));
        auto layer = std::make_unique<StaticLayerObject>(key, outputs, 64.0f, 64.0f, nullptr);
        // The node is added to the parent before frames are applied, so frames place it inside
        // object_.
        layer->addSpriteTo(object_);
        layer->applyFrames();
        return layer;
    }

    b2Body* createBody(b2BodyType type) {
        b2BodyDef definition;
        definition.type = type;
        return world_.CreateBody(&definition);
    }

    Node object_;
    b2World world_{b2Vec2(0.0f, -9.81f)};
};

TEST_F(LayerObjectTest, AFrameStepTakesTwoUpdatesOfASixtiethOfASecond) {
    const auto layer = layerWith(numberedFrames(4));
    ASSERT_EQ(layer->getCurrentFrame(), 0);
    // From frame 0 every second update steps once, so eight updates wrap 3 back to 0.
    const std::uint16_t expected[] = {0, 1, 1, 2, 2, 3, 3, 0};
    for (std::uint16_t frame : expected) {
        layer->update(dt);
        EXPECT_EQ(layer->getCurrentFrame(), frame);
    }
    // At most one step an update, whatever dt.
    layer->update(1.0f);
    // From frame 0, one update of a whole second still moves a single step, to 1.
    EXPECT_EQ(layer->getCurrentFrame(), 1);
}

TEST_F(LayerObjectTest, FramePlacesTheNodeInsideItsObject) {
    const auto layer = layerWith(numberedFrames(4));
    layer->setFrame(3);
    const Node& sprite = *layer->getSprite();
    EXPECT_EQ(sprite.getPosition(), (Point{3.0f, 6.0f}));
    EXPECT_EQ(sprite.getAngle(), 3.0f);
    EXPECT_EQ(sprite.getOpacity(), 1.0f);
    layer->setFrame(6);
    // Frame numbers wrap by the count: 6 with four frames is frame 2.
    EXPECT_EQ(layer->getCurrentFrame(), 2);
}

TEST_F(LayerObjectTest, ReversedStaticLayerStepsFromFrame0ToTheUnsigned16BitWrap) {
    // One reversed step from frame 0 wraps to 65535 as an unsigned 16-bit value, then by the
    // count: 65535 mod 10 is 5 and mod 16 is 15.
    for (const auto& [count, expected] : {std::pair{10, 5}, std::pair{16, 15}}) {
        const auto layer = layerWith(numberedFrames(count));
        layer->setReverse(true);
        layer->update(2.0f * dt);
        EXPECT_EQ(layer->getCurrentFrame(), expected) << count << " frames";
        // Clearing lets the next pass enter its frames under the same key.
        layer_frames_db::clear();
    }
}

TEST_F(LayerObjectTest, SettingTheCurrentFrameChangesNothing) {
    const auto layer = layerWith(numberedFrames(4));
    layer->setFrame(2);
    layer->getSprite()->setPosition(9.0f, 9.0f);
    layer->setFrame(2);
    EXPECT_EQ(layer->getSprite()->getPosition(), (Point{9.0f, 9.0f}));
    // 6 wraps to the current frame 2, so the node again keeps the position set by hand.
    layer->setFrame(6);
    EXPECT_EQ(layer->getSprite()->getPosition(), (Point{9.0f, 9.0f}));
}

TEST_F(LayerObjectTest, CopyAppliesFrame0AndSharesTheFrames) {
    const auto layer = layerWith(numberedFrames(4));
    layer->setFrame(3);
    const std::unique_ptr<LayerObject> copy = layer->clone();
    // Until a frame is set, the clone reports frame 4, equal to the frame count.
    EXPECT_EQ(copy->getCurrentFrame(), 4);
    EXPECT_EQ(copy->getName(), key);
    EXPECT_EQ(copy->getKind(), GameObjectKind::staticLayer);
    Node otherObject;
    copy->addSpriteTo(otherObject);
    copy->setFrame(0);
    EXPECT_EQ(copy->getSprite()->getPosition(), (Point{0.0f, 0.0f}));
    // The clone reads the same four frames under the key.
    EXPECT_EQ(copy->getFrameCount(), 4);
}

TEST_F(LayerObjectTest, StaticBodyIsPlacedByFramesAndAbsentFramesSwitchItOff) {
    const auto layer = layerWith(numberedFrames(3, {1}));
    b2Body* body = createBody(b2_staticBody);
    object_.setPosition(10.0f, 0.0f);
    layer->attachToBody(body);
    // The body takes the parent's position plus frame 0's offset of (0, 0).
    EXPECT_EQ(body->GetPosition(), b2Vec2(10.0f, 0.0f));

    layer->setFrame(1);
    EXPECT_EQ(layer->getSprite()->getOpacity(), 0.0f);
    // A hidden frame both hides the node and switches the body off.
    EXPECT_FALSE(body->IsActive());

    // A present frame shows the layer and switches on again the body that a frame switched off.
    layer->setFrame(2);
    EXPECT_EQ(layer->getSprite()->getOpacity(), 1.0f);
    EXPECT_TRUE(body->IsActive());
    // Frame 2 adds (2, 4) to the parent's (10, 0); its 2 degrees reach the body as radians.
    EXPECT_EQ(body->GetPosition(), b2Vec2(12.0f, 4.0f));
    EXPECT_FLOAT_EQ(body->GetAngle(), 2.0f * 0.017453292f);
}

// Timers and bonuses switch bodies off themselves; frames leave those alone.
TEST_F(LayerObjectTest, PresentFrameKeepsABodyThatSomethingElseSwitchedOff) {
    const auto layer = layerWith(numberedFrames(3, {1}));
    b2Body* body = createBody(b2_staticBody);
    layer->attachToBody(body);
    // The body is switched off here, not by a frame, so the present frame below must leave it off.
    body->SetActive(false);
    layer->setFrame(1);
    layer->setFrame(2);
    EXPECT_FALSE(body->IsActive());
}

TEST_F(LayerObjectTest, MovingBodyCountsFramesButKeepsTheNode) {
    const auto layer = layerWith(numberedFrames(3, {1}));
    // A dynamic body moves on its own: frames are counted, but the node is neither moved nor
    // hidden and the body stays on.
    b2Body* body = createBody(b2_dynamicBody);
    layer->attachToBody(body);
    layer->setFrame(1);
    layer->setFrame(2);
    EXPECT_EQ(layer->getCurrentFrame(), 2);
    EXPECT_EQ(layer->getSprite()->getPosition(), (Point{0.0f, 0.0f}));
    EXPECT_EQ(layer->getSprite()->getOpacity(), 1.0f);
    EXPECT_TRUE(body->IsActive());
}

TEST_F(LayerObjectTest, BodyGetsTheFixturesUnderTheKeyOrNone) {
    const auto layer = layerWith(numberedFrames(1));
    b2Body* bare = createBody(b2_staticBody);
    layer->attachToBody(bare);
    EXPECT_EQ(bare->GetFixtureCount(), 0);
    // Detaching first is needed, as attaching a second body ends the process.
    layer->detachFromBody();

    FixtureParameters fixtures;
    auto circle = std::make_unique<b2CircleShape>();
    circle->m_radius = 0.5f;
    fixtures.emplace_back(std::move(circle), b2FixtureDef());
    // Fixtures entered after the layer was built are still found when a body is attached.
    physics_db::add(key, std::move(fixtures));
    b2Body* body = createBody(b2_staticBody);
    layer->attachToBody(body);
    EXPECT_EQ(body->GetFixtureCount(), 1);
    EXPECT_EQ(layer->getBody(), body);
}

TEST_F(LayerObjectTest, OutputPointsTurnAndMoveWithTheLayer) {
    const auto layer = layerWith(numberedFrames(1), {{1.0f, 0.0f}, {0.0f, 2.0f}});
    // Turned 90 degrees about (5, 5): output (1, 0) becomes (0, 1), so (5, 6), and (0, 2) becomes
    // (-2, 0), so (3, 5).
    object_.setPosition(5.0f, 5.0f);
    object_.setAngle(90.0f);
    ASSERT_EQ(layer->getNumberOfOutputs(), 2);
    const Point first = layer->getOutputPoint(0);
    EXPECT_NEAR(first.x, 5.0f, 1e-5f);
    EXPECT_NEAR(first.y, 6.0f, 1e-5f);
    const Point second = layer->getOutputPoint(1);
    EXPECT_NEAR(second.x, 3.0f, 1e-5f);
    EXPECT_NEAR(second.y, 5.0f, 1e-5f);
}

TEST_F(LayerObjectTest, OutputPointBeyondTheCountStops) {
    const auto layer = layerWith(numberedFrames(1), {{1.0f, 0.0f}});
    // The assertion message is matched against the process's output.
    EXPECT_DEATH(layer->getOutputPoint(1), "point < numberOfOutputs");
}

TEST_F(LayerObjectTest, SecondBodyStops) {
    const auto layer = layerWith(numberedFrames(1));
    layer->attachToBody(createBody(b2_staticBody));
    EXPECT_DEATH(layer->attachToBody(createBody(b2_staticBody)), "boundBody == NULL");
}

}  // namespace
