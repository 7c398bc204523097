/*
 * Builds small worlds with the shared builders and checks contact behaviour. The checks cover
 * which fixture is A in a polygon-circle pair, how friction and restitution are mixed, when a
 * particle overlaps a sensor, and how contacts of sleeping bodies are updated. They also check
 * that disabling a contact in PreSolve lasts only one step. Events are observed through
 * RecordingListener or a listener defined here.
 */
#include "Box2D/Dynamics/Contacts/b2Contact.h"

#include <gtest/gtest.h>

#include "../world_builders.h"

namespace {

using physics_test::BoxSettings;
using physics_test::CreateBox;
using physics_test::CreateCircle;
using physics_test::CreateParticle;
using physics_test::k_dt;
using physics_test::RecordingListener;

TEST(b2ContactTest, PolygonIsAlwaysFixtureA) {
    b2World world(b2Vec2(0.0f, 0.0f));
    // The circle's proxy is older, so the broad phase hands it over first.
    b2Body* circle = CreateCircle(world, b2_dynamicBody, b2Vec2(0.0f, 0.0f), 0.5f);
    b2Body* box = CreateBox(world, b2_dynamicBody, b2Vec2(0.8f, 0.0f), 0.5f, 0.5f);
    // A zero time step still runs collision, so the contact is made without moving either body.
    world.Step(0.0f, 3, 3);

    ASSERT_EQ(world.GetContactCount(), 1);
    const b2Contact* contact = world.GetContactList();
    // The box was created after the circle but is still fixture A.
    EXPECT_EQ(contact->GetFixtureA(), box->GetFixtureList());
    EXPECT_EQ(contact->GetFixtureB(), circle->GetFixtureList());
    EXPECT_TRUE(contact->IsTouching());
}

TEST(b2ContactTest, MixingRules) {
    // Friction is mixed as the geometric mean, sqrt(0.2*0.8) = 0.4, so a frictionless side makes
    // the pair frictionless. Restitution takes the larger of the two, whatever the order.
    EXPECT_FLOAT_EQ(b2MixFriction(0.2f, 0.8f), 0.4f);
    EXPECT_EQ(b2MixFriction(0.0f, 1.0f), 0.0f);
    EXPECT_EQ(b2MixRestitution(0.05f, 0.15f), 0.15f);
    EXPECT_EQ(b2MixRestitution(0.15f, 0.05f), 0.15f);
}

TEST(b2ContactTest, SensorOverlapUsesTheParticlesRealRadiusAndCarriesNoPoints) {
    b2World world(b2Vec2(0.0f, 0.0f));
    RecordingListener listener;
    world.SetContactListener(&listener);
    BoxSettings sensor;
    sensor.isSensor = true;
    CreateBox(world, b2_staticBody, b2Vec2(0.0f, 0.0f), 0.5f, 0.5f, sensor);
    physics_test::FluidSettings settings;
    settings.radius = 0.03f;
    // Its 0.1 box overlaps the sensor, but the particle itself is 0.01 short of it.
    b2Body* particle = CreateParticle(world, b2Vec2(0.55f, 0.0f), settings);
    particle->SetLinearVelocity(b2Vec2(-0.6f, 0.0f));

    world.Step(k_dt, 3, 3);
    ASSERT_EQ(world.GetContactCount(), 1);
    // The bounding boxes overlap, so the contact exists, but it is not touching yet.
    EXPECT_FALSE(world.GetContactList()->IsTouching());

    world.Step(k_dt, 3, 3);  // now 0.52 from the centre: overlapping
    EXPECT_TRUE(world.GetContactList()->IsTouching());
    // Sensor contacts report overlap only and never carry manifold points.
    EXPECT_EQ(world.GetContactList()->GetManifold()->pointCount, 0);

    particle->SetLinearVelocity(b2Vec2(0.6f, 0.0f));
    // Reversed, the particle moves back out; three steps take it clear so the End event fires.
    for (int i = 0; i < 3; ++i) {
        world.Step(k_dt, 3, 3);
    }

    // Exactly one Begin and one End: touching for two steps raises no second Begin.
    ASSERT_EQ(listener.calls.size(), 2u);
    EXPECT_EQ(listener.calls[0].kind, "Begin");
    EXPECT_EQ(listener.calls[1].kind, "End");
}

TEST(b2ContactTest, ContactsOfSleepingBodiesAreStillUpdated) {
    b2World world(b2Vec2(0.0f, -10.0f));
    RecordingListener listener;
    world.SetContactListener(&listener);
    b2Body* a = CreateBox(world, b2_dynamicBody, b2Vec2(0.0f, 0.0f), 0.5f, 0.5f);
    // With half-widths of 0.5, centres 0.9 apart overlap by 0.1.
    b2Body* b = CreateBox(world, b2_dynamicBody, b2Vec2(0.9f, 0.0f), 0.5f, 0.5f);
    a->SetAwake(false);
    b->SetAwake(false);

    world.Step(k_dt, 3, 3);

    // The contact is updated and reported even though both bodies slept through the step.
    EXPECT_EQ(listener.Count("Begin"), 1);
    // Beginning to touch wakes both.
    EXPECT_TRUE(a->IsAwake());
    EXPECT_TRUE(b->IsAwake());
}

class Disabler : public b2ContactListener {
  public:
    // Disables the contact each time it is about to be solved, and counts the calls.
    void PreSolve(b2Contact* contact, const b2Manifold*) override {
        contact->SetEnabled(false);
        ++calls;
    }
    int calls = 0;
};

TEST(b2ContactTest, DisablingInPreSolveSkipsTheSolveForThisStepOnly) {
    b2World world(b2Vec2(0.0f, -10.0f));
    Disabler disabler;
    world.SetContactListener(&disabler);
    CreateBox(world, b2_staticBody, b2Vec2(0.0f, -0.5f), 5.0f, 0.5f);
    // The box's bottom is 0.015 above the ground's top at 0, close enough that they touch in the
    // first step, as the next assertion requires.
    b2Body* box = CreateBox(world, b2_dynamicBody, b2Vec2(0.0f, 0.515f), 0.5f, 0.5f);

    world.Step(k_dt, 3, 3);
    ASSERT_EQ(disabler.calls, 1);
    // Unsupported for one step; the contact is on again once the step is over.
    EXPECT_LT(box->GetLinearVelocity().y, 0.0f);
    EXPECT_TRUE(world.GetContactList()->IsEnabled());

    for (int i = 0; i < 30; ++i) {
        world.Step(k_dt, 3, 3);
    }
    // Nothing holds the box up.
    EXPECT_LT(box->GetPosition().y, 0.0f);
}

}  // namespace
