#include "actors/removal_set.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "Box2D/Dynamics/b2Body.h"
#include "Box2D/Dynamics/b2World.h"

namespace {

// The order of destruction decides which proxies later particles reuse, so it must not follow
// the allocator's addresses: the bodies come back in the order they were consumed.
TEST(RemovalSetTest, HandsBodiesOverInTheOrderTheyWereConsumedEachOnce) {
    b2World world(b2Vec2(0.0f, -10.0f));
    b2BodyDef def;
    def.type = b2_dynamicBody;
    std::array<b2Body*, 4> bodies{};
    for (b2Body*& body : bodies) {
        body = world.CreateBody(&def);
    }

    RemovalSet removals;
    for (const int i : {2, 0, 3, 2, 1, 0}) {
        removals.insert(bodies[i]);
    }
    removals.erase(bodies[3]);
    removals.erase(bodies[3]);
    EXPECT_EQ(removals.size(), 3u);
    EXPECT_FALSE(removals.contains(bodies[3]));

    const RemovalSet::Bodies taken = removals.takeAll();
    EXPECT_EQ(std::vector<b2Body*>(taken.begin(), taken.end()),
              (std::vector<b2Body*>{bodies[2], bodies[0], bodies[1]}));
    EXPECT_TRUE(removals.empty());
    EXPECT_FALSE(removals.contains(bodies[2]));

    // Taken out and consumed again, a body goes to the back.
    removals.insert(bodies[0]);
    removals.insert(bodies[1]);
    removals.erase(bodies[0]);
    removals.insert(bodies[0]);
    const RemovalSet::Bodies again = removals.takeAll();
    EXPECT_EQ(std::vector<b2Body*>(again.begin(), again.end()),
              (std::vector<b2Body*>{bodies[1], bodies[0]}));
}

}  // namespace
