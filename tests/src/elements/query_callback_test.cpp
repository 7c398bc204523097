/*
 * Tests QueryCallback, which is built from the placed body and its obstacle and passed to the
 * world's AABB query over that body's box. isHit then says whether anything there blocks the
 * obstacle. The fixture's addBox puts static boxes into the world for it to find.
 */
#include "elements/query_callback.h"

#include <gtest/gtest.h>

#include "Box2D/Collision/Shapes/b2PolygonShape.h"
#include "Box2D/Dynamics/b2Body.h"
#include "Box2D/Dynamics/b2World.h"
#include "actors/source.h"
#include "src/level/level_test.h"

namespace quillmere::test {
namespace {

// A wall (0.8 x 0.1 m) bound to a static body at the origin, as a placed object would be, in a
// level's world.
class QueryCallbackTest : public LevelGLTest {
  protected:
    void SetUp() override {
        LevelGLTest::SetUp();
        level_ = makeLevel();
        // The wall obstacle is bound to a default body, which is static and sits at the origin.
        object_ = level_->getObjectLoader().createObstacle("obstacles/wall_01");
        ASSERT_NE(object_, nullptr);
        b2BodyDef bodyDef;
        body_ = level_->getWorld().CreateBody(&bodyDef);
        object_->bindBody(body_);
    }

    void TearDown() override {
        // The obstacle is released before the level that loaded it.
        object_.reset();
        level_.reset();
        LevelGLTest::TearDown();
    }

    bool overlapsOthers() {
        QueryCallback callback(*body_, *object_);
        b2AABB box;
        body_->ComputeAABB(&box);
        level_->getWorld().QueryAABB(&callback, box);
        // The query box is the body's own AABB, so only the broad-phase candidates around the wall
        // reach the callback.
        return callback.isHit();
    }

    b2Body* addBox(b2Vec2 at, float halfWidth, float halfHeight, bool sensor = false,
                   void* bodyRecord = nullptr) {
        b2BodyDef bodyDef;
        bodyDef.position = at;
        // bodyRecord becomes the body's userData. A non-null value marks the body as having a
        // record.
        bodyDef.userData = bodyRecord;
        b2Body* body = level_->getWorld().CreateBody(&bodyDef);
        b2PolygonShape box;
        box.SetAsBox(halfWidth, halfHeight);
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.isSensor = sensor;
        body->CreateFixture(&fixture);
        return body;
    }

    std::unique_ptr<LevelScene> level_;
    std::unique_ptr<ObjectObstacle> object_;
    b2Body* body_ = nullptr;
};

TEST_F(QueryCallbackTest, ParticlesSensorsRecordsAndItselfNeverBlock) {
    EXPECT_FALSE(overlapsOthers()) << "its own body";
    level_->getSource(static_cast<ParticleColor>(4), state_liquid)->emit(b2Vec2(0.0f, 0.0f));
    level_->getSource(static_cast<ParticleColor>(4), state_solid)->emit(b2Vec2(0.1f, 0.0f));
    EXPECT_FALSE(overlapsOthers()) << "particles";
    addBox(b2Vec2(0.0f, 0.0f), 0.2f, 0.2f, true);
    EXPECT_FALSE(overlapsOthers()) << "a sensor";
    int record = 0;
    addBox(b2Vec2(-0.2f, 0.0f), 0.1f, 0.1f, false, &record);
    EXPECT_FALSE(overlapsOthers()) << "a body with a record";
}

TEST_F(QueryCallbackTest, SolidMatterThatTouchesBlocks) {
    // Within the query box (its broad-phase box overlaps it) but 1 cm clear of the wall.
    addBox(b2Vec2(0.3f, 0.13f), 0.05f, 0.05f);
    EXPECT_FALSE(overlapsOthers());
    // This box spans x 0.25 to 0.45 and y -0.1 to 0.1, which overlaps the wall's right end. The
    // earlier box is still there, so this one alone turns the result to true.
    addBox(b2Vec2(0.35f, 0.0f), 0.1f, 0.1f);
    EXPECT_TRUE(overlapsOthers());
}

}  // namespace
}  // namespace quillmere::test
