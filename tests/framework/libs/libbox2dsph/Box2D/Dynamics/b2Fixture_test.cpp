/*
 * Checks fixture behaviour in small b2World scenes with gravity of -10, each advanced with
 * world.Step(k_dt, 3, 3). Turning a fixture into a sensor must release whatever rests on it.
 * Friction and restitution outside their range must end the process with a matching message,
 * whether given on the definition or through a setter. Values at the bounds must keep every body
 * finite. Each case builds its own world, so no state is shared between cases.
 */
#include "Box2D/Dynamics/b2Fixture.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <utility>

#include "../assertion_regex.h"
#include "world_builders.h"

namespace {

using physics_test::BoxSettings;
using physics_test::CreateBox;
using physics_test::CreateParticle;
using physics_test::k_dt;

// A floor that becomes a sensor lets the box resting on it fall.
TEST(b2FixtureTest, AFixtureMadeASensorStopsHoldingBodiesAtTheNextStep) {
    b2World world(b2Vec2(0.0f, -10.0f));
    b2Body* floor = CreateBox(world, b2_staticBody, b2Vec2(0.0f, 0.0f), 5.0f, 0.5f);
    b2Body* box = CreateBox(world, b2_dynamicBody, b2Vec2(0.0f, 1.0f), 0.5f, 0.5f);
    for (int i = 0; i < 30; ++i) {
        world.Step(k_dt, 3, 3);
    }
    // The floor's top is at 0.5 and the box's half height is 0.5, so after 30 steps its centre
    // rests near 1.0.
    const float32 resting = box->GetPosition().y;
    EXPECT_NEAR(resting, 1.0f, 0.02f);

    // The change is checked only through the box's motion over the next 10 steps: a drop of more
    // than 0.1 shows the floor no longer holds it.
    floor->GetFixtureList()->SetSensor(true);
    EXPECT_TRUE(floor->GetFixtureList()->IsSensor());
    for (int i = 0; i < 10; ++i) {
        world.Step(k_dt, 3, 3);
    }
    EXPECT_LT(box->GetPosition().y, resting - 0.1f);
}

// Frictions and restitutions the contacts would turn into NaN stop where they are given, on the
// definition or later.
TEST(b2FixtureDeathTest, FrictionsAndRestitutionsOutsideTheirBoundsAreRefused) {
    // made puts the bad value on the BoxSettings used when the box is created, while set creates a
    // box with default settings and then calls a setter on its first fixture, so both ways in are
    // covered.
    const auto made = [](float32 friction, float32 restitution) {
        return [=](b2World& world) {
            BoxSettings settings;
            settings.friction = friction;
            settings.restitution = restitution;
            CreateBox(world, b2_dynamicBody, b2Vec2(0.0f, 0.0f), 0.5f, 0.5f, settings);
        };
    };
    const auto set = [](std::function<void(b2Fixture*)> change) {
        return [change](b2World& world) {
            change(
                CreateBox(world, b2_dynamicBody, b2Vec2(0.0f, 0.0f), 0.5f, 0.5f)->GetFixtureList());
        };
    };
    constexpr char k_friction[] = "a fixture's friction must lie between 0 and b2_maxFriction";
    constexpr char k_restitution[] =
        "a fixture's restitution must lie between 0 and b2_maxRestitution";
    struct Case {
        const char* what;
        std::function<void(b2World&)> act;
        const char* mistake;
    };
    const Case cases[] = {
        {"negative friction", made(-0.2f, 0.0f), k_friction},
        {"NaN friction", made(NAN, 0.0f), k_friction},
        {"infinite friction", made(INFINITY, 0.0f), k_friction},
        {"friction above its bound", made(2.0f * b2_maxFriction, 0.0f), k_friction},
        {"negative friction set later", set([](b2Fixture* f) { f->SetFriction(-1.0f); }),
         k_friction},
        {"NaN friction set later", set([](b2Fixture* f) { f->SetFriction(NAN); }), k_friction},
        {"infinite restitution", made(0.2f, INFINITY), k_restitution},
        {"NaN restitution", made(0.2f, NAN), k_restitution},
        {"restitution above its bound", made(0.2f, 2.0f * b2_maxRestitution), k_restitution},
        {"negative restitution", made(0.2f, -0.5f), k_restitution},
        {"infinite restitution set later", set([](b2Fixture* f) { f->SetRestitution(INFINITY); }),
         k_restitution},
        {"restitution of FLT_MAX set later", set([](b2Fixture* f) { f->SetRestitution(FLT_MAX); }),
         k_restitution},
    };
    // A fresh world per case keeps one case's box out of the next; EXPECT_DEATH runs the action in
    // a child process and requires its output to match the pattern MistakeRegex builds from the
    // expected message.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        b2World world(b2Vec2(0.0f, -10.0f));
        EXPECT_DEATH(c.act(world), MistakeRegex(c.mistake));
    }
}

// At their bounds, a box thrown onto a floor beside some liquid slides and bounces to finite
// results.
TEST(b2FixtureTest, FrictionsAndRestitutionsAtTheirBoundsStayFinite) {
    // Each bound is tried alone, on both floor and box: maximum friction with no bounce, then
    // maximum restitution with no friction.
    for (const auto& [friction, restitution] :
         {std::pair{b2_maxFriction, 0.0f}, std::pair{0.0f, b2_maxRestitution}}) {
        b2World world(b2Vec2(0.0f, -10.0f));
        BoxSettings settings;
        settings.friction = friction;
        settings.restitution = restitution;
        CreateBox(world, b2_staticBody, b2Vec2(0.0f, 0.0f), 10.0f, 0.5f, settings);
        b2Body* box = CreateBox(world, b2_dynamicBody, b2Vec2(0.0f, 1.5f), 0.5f, 0.5f, settings);
        // A fast downward throw with spin, plus five particles laid 0.015 apart from x 3 to 3.06
        // just above the floor, exercises box contacts and particles together.
        box->SetLinearVelocity(b2Vec2(3.0f, -20.0f));
        box->SetAngularVelocity(1.0f);
        for (int i = 0; i < 5; ++i) {
            CreateParticle(world, b2Vec2(3.0f + 0.015f * static_cast<float32>(i), 0.6f));
        }

        for (int i = 0; i < 120; ++i) {
            world.Step(k_dt, 3, 3);
            for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
                // ASSERT stops the case at the first body with a non-finite position or velocity,
                // and reports the friction, restitution and step.
                ASSERT_TRUE(b->GetPosition().IsValid() && b->GetLinearVelocity().IsValid() &&
                            std::isfinite(b->GetAngularVelocity()))
                    << friction << " " << restitution << " step " << i;
            }
        }
    }
}

}  // namespace
