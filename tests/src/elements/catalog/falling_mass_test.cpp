#include "elements/catalog/falling_mass.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Box2D/Dynamics/b2Body.h"
#include "Box2D/Dynamics/b2Fixture.h"
#include "Box2D/Dynamics/b2World.h"
#include "elements/catalog/object_shapes.h"
#include "elements/catalog/obstacle_classes.h"

namespace {

using obstacle_classes::balloonDensity;
using obstacle_classes::cubeDensity;

// The verdict is the physics' own: a body of shapes it passes gets a positive inertia from the
// mass reset, and the mass reset stops on a body of shapes it refuses. Small shapes far from the
// origin cross from one to the other; shapes are added up newest first.
TEST(FallingMassTest, TheVerdictIsTheMassResetsOwn) {
    const auto circle = [](std::int16_t x) { return object_shapes::circle(x, 0, 1); };
    const auto farBox = [](std::int16_t at) { return object_shapes::box(at, at, 1, 1); };
    struct Case {
        std::vector<std::shared_ptr<b2Shape>> shapes;
        float density;
        bool refused;
    };
    const Case cases[] = {
        {{circle(1000)}, balloonDensity, false},
        {{circle(2000)}, balloonDensity, true},
        {{circle(2000), circle(0)}, balloonDensity, false},
        {{circle(16000)}, cubeDensity, true},
        {{farBox(4000), circle(4000)}, cubeDensity, false},
        {{farBox(8000)}, cubeDensity, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        b2World world(b2Vec2(0.0f, -9.81f));
        b2BodyDef definition;
        definition.type = b2_dynamicBody;
        b2Body* body = world.CreateBody(&definition);
        std::vector<const b2Shape*> shapes;
        for (const auto& shape : c.shapes) {
            shapes.push_back(shape.get());
            body->CreateFixture(shape.get(), 0.0f)->SetDensity(c.density);
        }
        EXPECT_EQ(fallingMassFault(shapes, c.density).has_value(), c.refused);
        if (c.refused) {
            EXPECT_DEATH(body->ResetMassData(),
                         "a body's shapes must not be too small for their distance from its "
                         "origin|area > 1.192092896e-07F");
        } else {
            body->ResetMassData();
            EXPECT_GT(body->GetInertia(), 0.0f);
        }
    }
}

}  // namespace
