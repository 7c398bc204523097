/*
 * Tests b2Body in worlds made by the shared builders: what a body definition sets, how mass and
 * inertia follow from fixtures, and what type changes, sleep, activation and moves do to velocity,
 * forces, proxies and contacts. It also covers which body types collide and the bounding box of a
 * body's fixtures. Death tests run one case per fresh world and expect each bad shape, density,
 * velocity, force, pose or type to stop at the call that takes it in, with its own message matched
 * through MistakeRegex. The remaining tests show that values at the speed limits and step bounds
 * stay finite and are accepted back.
 */
#include "Box2D/Dynamics/b2Body.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>

#include "../assertion_regex.h"
#include "Box2D/Collision/Shapes/b2FluidShape.h"
#include "Box2D/Collision/Shapes/b2PolygonShape.h"
#include "Box2D/Dynamics/Fluid/b2SphData.h"
#include "Box2D/Dynamics/b2World.h"
#include "world_builders.h"

namespace {

using physics_test::CreateBox;
using physics_test::CreateCircle;
using physics_test::CreateParticle;
using physics_test::k_dt;

// Each definition field comes back through its getter, including the user data pointer.
TEST(b2BodyTest, DefinitionGivesTypeFlagsAndPose) {
    b2World world(b2Vec2(0.0f, -10.0f));
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(1.0f, 2.0f);
    def.angle = 0.5f;
    def.linearVelocity.Set(3.0f, 0.0f);
    def.bullet = true;
    def.fixedRotation = true;
    // The body starts asleep yet still active, since the two flags are set independently.
    def.awake = false;
    int record = 0;
    def.userData = &record;
    b2Body* body = world.CreateBody(&def);

    EXPECT_EQ(body->GetType(), b2_dynamicBody);
    EXPECT_EQ(body->GetPosition(), b2Vec2(1.0f, 2.0f));
    EXPECT_EQ(body->GetAngle(), 0.5f);
    EXPECT_EQ(body->GetLinearVelocity(), b2Vec2(3.0f, 0.0f));
    EXPECT_TRUE(body->IsBullet());
    EXPECT_TRUE(body->IsFixedRotation());
    EXPECT_FALSE(body->IsAwake());
    EXPECT_TRUE(body->IsActive());
    EXPECT_EQ(body->GetUserData(), &record);
}

TEST(b2BodyTest, BodiesMovedByForcesWithoutMassWeighOne) {
    b2World world(b2Vec2(0.0f, -10.0f));
    // Both types that forces move get a mass of 1 before they have any fixture. A zero-density
    // circle keeps that mass of 1 with no inertia after the reset. A static body has mass 0.
    for (b2BodyType type : {b2_dynamicBody, b2_sphBody}) {
        b2BodyDef def;
        def.type = type;
        b2Body* body = world.CreateBody(&def);
        EXPECT_EQ(body->GetMass(), 1.0f);
        b2CircleShape shape;
        shape.m_radius = 1.0f;
        body->CreateFixture(&shape, 0.0f);
        body->ResetMassData();
        EXPECT_EQ(body->GetMass(), 1.0f);
        EXPECT_EQ(body->GetInertia(), 0.0f);
    }
    b2BodyDef staticDef;
    EXPECT_EQ(world.CreateBody(&staticDef)->GetMass(), 0.0f);
}

TEST(b2BodyTest, MassDataFromFixtures) {
    b2World world(b2Vec2(0.0f, -10.0f));
    b2Body* body = CreateBox(world, b2_dynamicBody, b2Vec2(5.0f, 0.0f), 0.5f, 0.5f);
    // A 1 by 1 box of density 1 has mass 1 and inertia 1 * (1 + 1) / 12 = 1/6 about its centre.
    EXPECT_FLOAT_EQ(body->GetMass(), 1.0f);
    EXPECT_FLOAT_EQ(body->GetInertia(), 1.0f / 6.0f);
    EXPECT_EQ(body->GetWorldCenter(), b2Vec2(5.0f, 0.0f));

    // A second box beside the first moves the centre of mass between them.
    b2PolygonShape shape;
    shape.SetAsBox(0.5f, 0.5f, b2Vec2(1.0f, 0.0f), 0.0f);
    body->CreateFixture(&shape, 1.0f);
    EXPECT_FLOAT_EQ(body->GetMass(), 2.0f);
    EXPECT_FLOAT_EQ(body->GetLocalCenter().x, 0.5f);
    // The inertia is taken about the shared centre at x = 0.5. Each box contributes its own 1/6
    // plus 1 kg times (0.5 m) squared for its offset, giving 2/6 + 0.5.
    EXPECT_FLOAT_EQ(body->GetInertia(), 2.0f / 6.0f + 2.0f * 0.25f);
}

TEST(b2BodyTest, ChangingTheFluidDensityKeepsTheMassUntilItIsReset) {
    b2World world(b2Vec2(0.0f, -10.0f));
    b2Body* particle = CreateParticle(world, b2Vec2(0.0f, 0.0f));
    const float32 mass = particle->GetMass();
    // SetDensity changes only the fixture; the body's mass stays as it was until something
    // recomputes it.
    particle->GetFixtureList()->SetDensity(2000.0f);
    EXPECT_EQ(particle->GetMass(), mass);

    // The game's reuse path: static and back recomputes the mass from the fixture density.
    particle->SetType(b2_staticBody);
    EXPECT_EQ(particle->GetMass(), 0.0f);
    particle->SetType(b2_sphBody);
    // The factor 2 holds only while the builder's fluid density is half of 2000.
    EXPECT_FLOAT_EQ(particle->GetMass(), 2.0f * mass);
}

TEST(b2BodyTest, SetTypeToStaticStopsTheBodyAndClearsItsForce) {
    b2World world(b2Vec2(0.0f, -10.0f));
    b2Body* body = CreateBox(world, b2_dynamicBody, b2Vec2(0.0f, 0.0f), 0.5f, 0.5f);
    // Velocity, spin and an off-centre force are all set before the change, so each can be seen
    // cleared.
    body->SetLinearVelocity(b2Vec2(1.0f, 2.0f));
    body->SetAngularVelocity(3.0f);
    body->ApplyForce(b2Vec2(5.0f, 0.0f), b2Vec2(0.0f, 1.0f));
    body->SetAwake(false);
    // The body was put to sleep first, so the later IsAwake check shows that SetType to static
    // wakes it as well as stopping it.
    body->SetType(b2_staticBody);
    EXPECT_EQ(body->GetLinearVelocity(), b2Vec2(0.0f, 0.0f));
    EXPECT_EQ(body->GetAngularVelocity(), 0.0f);
    EXPECT_EQ(body->GetForce(), b2Vec2(0.0f, 0.0f));
    EXPECT_EQ(body->GetTorque(), 0.0f);
    EXPECT_TRUE(body->IsAwake());
}

TEST(b2BodyTest, ForcesAndImpulsesMoveOnlyDynamicBodiesAndParticles) {
    b2World world(b2Vec2(0.0f, -10.0f));
    // Static and kinematic bodies take nothing from forces or impulses: no force is stored, their
    // velocity stays 0 and they are not woken.
    for (b2BodyType type : {b2_staticBody, b2_kinematicBody}) {
        b2BodyDef def;
        def.type = type;
        def.awake = false;
        b2Body* body = world.CreateBody(&def);
        body->ApplyForce(b2Vec2(1.0f, 0.0f), b2Vec2(0.0f, 1.0f));
        body->ApplyLinearImpulse(b2Vec2(1.0f, 0.0f), b2Vec2(0.0f, 1.0f));
        EXPECT_EQ(body->GetForce(), b2Vec2(0.0f, 0.0f));
        EXPECT_EQ(body->GetLinearVelocity(), b2Vec2(0.0f, 0.0f));
        EXPECT_FALSE(body->IsAwake());
    }

    b2Body* particle = CreateParticle(world, b2Vec2(0.0f, 0.0f));
    particle->SetAwake(false);
    // A force applied at the world centre gives the particle no torque, and applying it wakes the
    // particle.
    particle->ApplyForce(b2Vec2(1.0f, 0.0f), particle->GetWorldCenter());
    EXPECT_TRUE(particle->IsAwake());
    EXPECT_EQ(particle->GetForce(), b2Vec2(1.0f, 0.0f));
    EXPECT_EQ(particle->GetTorque(), 0.0f);

    b2Body* box = CreateBox(world, b2_dynamicBody, b2Vec2(0.0f, 0.0f), 0.5f, 0.5f);
    box->ApplyLinearImpulse(b2Vec2(2.0f, 0.0f), b2Vec2(0.0f, 0.5f));
    EXPECT_FLOAT_EQ(box->GetLinearVelocity().x, 2.0f);
    // An impulse of 2 applied 0.5 above the centre gives a linear velocity of 2 / 1 kg = 2. Its
    // angular impulse is 0 * 0 - 0.5 * 2 = -1, and dividing by the inertia 1/6 gives -6 rad/s.
    EXPECT_FLOAT_EQ(box->GetAngularVelocity(), -1.0f / (1.0f / 6.0f));
}

TEST(b2BodyTest, PuttingToSleepStopsTheBody) {
    b2World world(b2Vec2(0.0f, -10.0f));
    b2Body* body = CreateBox(world, b2_dynamicBody, b2Vec2(0.0f, 0.0f), 0.5f, 0.5f);
    body->SetLinearVelocity(b2Vec2(1.0f, 2.0f));
    body->SetAngularVelocity(3.0f);
    body->ApplyForce(b2Vec2(5.0f, 0.0f), b2Vec2(0.0f, 1.0f));

    body->SetAwake(false);

    EXPECT_FALSE(body->IsAwake());
    EXPECT_EQ(body->GetLinearVelocity(), b2Vec2(0.0f, 0.0f));
    EXPECT_EQ(body->GetAngularVelocity(), 0.0f);
    EXPECT_EQ(body->GetForce(), b2Vec2(0.0f, 0.0f));
    EXPECT_EQ(body->GetTorque(), 0.0f);

    // A sleeping body is no island seed: gravity does not move it.
    world.Step(k_dt, 3, 3);
    EXPECT_EQ(body->GetPosition(), b2Vec2(0.0f, 0.0f));
}

TEST(b2BodyTest, ComputeAABBIsTheUnionOfTheFixtureBoxes) {
    b2World world(b2Vec2(0.0f, -10.0f));
    b2BodyDef def;
    def.position.Set(1.0f, 1.0f);
    b2Body* empty = world.CreateBody(&def);
    b2AABB box;
    // With no fixtures the result is the zero box, not a point at the body's position (1, 1).
    empty->ComputeAABB(&box);
    EXPECT_EQ(box.lowerBound, b2Vec2(0.0f, 0.0f));
    EXPECT_EQ(box.upperBound, b2Vec2(0.0f, 0.0f));

    b2Body* body = CreateBox(world, b2_staticBody, b2Vec2(1.0f, 1.0f), 1.0f, 1.0f);
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    circle.m_p.Set(2.0f, 0.0f);
    body->CreateFixture(&circle, 0.0f);
    // This is the union of two boxes. The first is the static box's 0..2 on both axes, widened by
    // 0.01 of polygon skin. The second is the circle centred at (3, 1) with radius 0.5. The union
    // runs from -0.01 to 3.5 in x and from -0.01 to 2.01 in y; the circle's 0.5..1.5 in y lies
    // inside.
    body->ComputeAABB(&box);
    EXPECT_FLOAT_EQ(box.lowerBound.x, -0.01f);
    EXPECT_FLOAT_EQ(box.lowerBound.y, -0.01f);
    EXPECT_FLOAT_EQ(box.upperBound.x, 3.5f);
    EXPECT_FLOAT_EQ(box.upperBound.y, 2.01f);

    // A particle's box is the fixed 0.1 square, whatever its radius.
    physics_test::FluidSettings large;
    large.radius = 0.3f;
    b2Body* particle = CreateParticle(world, b2Vec2(1.0f, 1.0f), large);
    particle->ComputeAABB(&box);
    // Centred at (1, 1), a box from 0.95 to 1.05 has a half-width of 0.05, even though the radius
    // is 0.3.
    EXPECT_FLOAT_EQ(box.lowerBound.x, 0.95f);
    EXPECT_FLOAT_EQ(box.upperBound.y, 1.05f);
}

// One pair of body types and whether bodies of those types must collide.
struct CollideCase {
    b2BodyType a;
    b2BodyType b;
    bool collide;
};

class b2BodyShouldCollideTest : public testing::TestWithParam<CollideCase> {};

TEST_P(b2BodyShouldCollideTest, AtLeastOneBodyMustBeMovedByForces) {
    b2World world(b2Vec2(0.0f, -10.0f));
    b2BodyDef def;
    def.type = GetParam().a;
    b2Body* a = world.CreateBody(&def);
    def.type = GetParam().b;
    b2Body* b = world.CreateBody(&def);
    // Both directions are asked, so the answer must not depend on which body asks.
    EXPECT_EQ(a->ShouldCollide(b), GetParam().collide);
    EXPECT_EQ(b->ShouldCollide(a), GetParam().collide);
}

// Pairs made only of static and kinematic bodies never collide; every listed pair with a dynamic
// or particle body does.
INSTANTIATE_TEST_SUITE_P(Types, b2BodyShouldCollideTest,
                         testing::Values(CollideCase{b2_staticBody, b2_staticBody, false},
                                         CollideCase{b2_staticBody, b2_kinematicBody, false},
                                         CollideCase{b2_kinematicBody, b2_kinematicBody, false},
                                         CollideCase{b2_staticBody, b2_dynamicBody, true},
                                         CollideCase{b2_kinematicBody, b2_dynamicBody, true},
                                         CollideCase{b2_staticBody, b2_sphBody, true},
                                         CollideCase{b2_kinematicBody, b2_sphBody, true},
                                         CollideCase{b2_dynamicBody, b2_sphBody, true},
                                         CollideCase{b2_sphBody, b2_sphBody, true}));

TEST(b2BodyTest, DeactivatingRemovesProxiesAndContacts) {
    b2World world(b2Vec2(0.0f, -10.0f));
    physics_test::RecordingListener listener;
    world.SetContactListener(&listener);
    CreateBox(world, b2_staticBody, b2Vec2(0.0f, 0.0f), 5.0f, 0.5f);
    // The box's bottom at 0.49 already overlaps the ground's top at 0.5, so one step makes a
    // touching contact.
    b2Body* box = CreateBox(world, b2_dynamicBody, b2Vec2(0.0f, 0.99f), 0.5f, 0.5f);
    world.Step(k_dt, 3, 3);
    ASSERT_EQ(world.GetContactCount(), 1);
    ASSERT_TRUE(world.GetContactList()->IsTouching());

    box->SetActive(false);
    EXPECT_FALSE(box->IsActive());
    // Deactivating destroys the contact at once and reports End to the listener. It also removes
    // the box's proxy, leaving only the ground's.
    EXPECT_EQ(world.GetContactCount(), 0);
    EXPECT_EQ(box->GetContactList(), nullptr);
    EXPECT_EQ(box->GetFixtureList()->GetProxyId(), -1);
    EXPECT_EQ(world.GetProxyCount(), 1);
    EXPECT_EQ(listener.Count("End"), 1);

    // An inactive body is left out of the step.
    const b2Vec2 position = box->GetPosition();
    world.Step(k_dt, 3, 3);
    EXPECT_EQ(box->GetPosition(), position);

    // Contacts come back after the next step's pair search.
    box->SetActive(true);
    // Reactivating recreates the proxy immediately, though the contact needs steps to return.
    EXPECT_EQ(world.GetProxyCount(), 2);
    world.Step(k_dt, 3, 3);
    world.Step(k_dt, 3, 3);
    EXPECT_EQ(world.GetContactCount(), 1);
}

TEST(b2BodyTest, SetTransformMovesAtOnceAndFindsContacts) {
    b2World world(b2Vec2(0.0f, -10.0f));
    CreateBox(world, b2_staticBody, b2Vec2(0.0f, 0.0f), 1.0f, 1.0f);
    // The box starts ten metres away, so it has no contact with the ground after a step.
    b2Body* box = CreateBox(world, b2_dynamicBody, b2Vec2(10.0f, 0.0f), 0.5f, 0.5f);
    world.Step(k_dt, 3, 3);
    EXPECT_EQ(world.GetContactCount(), 0);

    // The new pose puts the box's bottom at 0.9, inside the ground's top at 1, and the contact is
    // counted without a step.
    box->SetTransform(b2Vec2(0.0f, 1.4f), 0.25f);
    EXPECT_EQ(box->GetPosition(), b2Vec2(0.0f, 1.4f));
    EXPECT_EQ(box->GetAngle(), 0.25f);
    EXPECT_EQ(box->GetWorldCenter(), b2Vec2(0.0f, 1.4f));
    EXPECT_EQ(world.GetContactCount(), 1);
}

// Bad values stop where they reach the body, not deep inside a later step.
TEST(b2BodyDeathTest, BadFixturesAndImpulsesStopWhereTheyEnter) {
    // Each factory returns a lambda that copies its inputs, so every case owns what it will do
    // when run later inside EXPECT_DEATH.
    const auto circleOfRadius = [](float32 radius) {
        return [radius](b2World& world) {
            CreateCircle(world, b2_dynamicBody, b2Vec2(0.0f, 0.0f), radius);
        };
    };
    // Each impulse lands on a fresh 1 kg box, so the velocity it gives equals the impulse.
    const auto impulse = [](const b2Vec2& value, const b2Vec2& point) {
        return [value, point](b2World& world) {
            CreateBox(world, b2_dynamicBody, b2Vec2(0.0f, 0.0f), 0.5f, 0.5f)
                ->ApplyLinearImpulse(value, point);
        };
    };
    const auto polygon = [](const b2PolygonShape& shape) {
        return [shape](b2World& world) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            world.CreateBody(&def)->CreateFixture(&shape, 1.0f);
        };
    };
    // A box of half-height 0.5 at a given centre, used for points made bad through their centre.
    const auto boxAt = [](const b2Vec2& center, float32 halfWidth) {
        b2PolygonShape box;
        box.SetAsBox(halfWidth, 0.5f, center, 0.0f);
        return box;
    };
    // A two-vertex polygon, used as a segment.
    const auto segmentTo = [](const b2Vec2& end) {
        const b2Vec2 vertices[] = {b2Vec2(0.0f, 0.0f), end};
        b2PolygonShape segment;
        segment.Set(vertices, 2);
        return segment;
    };
    // Moves a fresh box with SetTransform, so the pose setter itself must refuse.
    const auto moveTo = [](const b2Vec2& position, float32 angle) {
        return [position, angle](b2World& world) {
            CreateBox(world, b2_dynamicBody, b2Vec2(0.0f, 0.0f), 0.5f, 0.5f)
                ->SetTransform(position, angle);
        };
    };
    struct Case {
        const char* what;
        std::function<void(b2World&)> act;
        const char* mistake;
    };
    // Each case pairs an action with the message its refusal must print; several different inputs
    // share one message.
    const Case cases[] = {
        {"negative radius", circleOfRadius(-0.1f),
         "a shape's radius must be finite and not negative"},
        {"NaN radius", circleOfRadius(NAN), "a shape's radius must be finite and not negative"},
        {"particle given a polygon",
         [](b2World& world) {
             // The builder's particle already has its own circle; adding a polygon to it must be
             // refused at CreateFixture.
             b2Body* particle = CreateParticle(world, b2Vec2(0.0f, 0.0f));
             b2PolygonShape box;
             box.SetAsBox(0.1f, 0.1f);
             particle->CreateFixture(&box, 1.0f);
         },
         "a particle body takes circle shapes only"},
        {"body with a polygon made a particle again",
         [](b2World& world) {
             // As a dynamic body it may take the polygon; the refusal comes only when it turns
             // back into a particle.
             b2Body* particle = CreateParticle(world, b2Vec2(0.0f, 0.0f));
             particle->SetType(b2_dynamicBody);
             b2PolygonShape box;
             box.SetAsBox(0.1f, 0.1f);
             particle->CreateFixture(&box, 1.0f);
             particle->SetType(b2_sphBody);
         },
         "a particle body takes circle shapes only"},
        {"infinite impulse", impulse(b2Vec2(INFINITY, 0.0f), b2Vec2(0.0f, 0.0f)),
         "an impulse and its point must be finite"},
        {"NaN impulse", impulse(b2Vec2(0.0f, NAN), b2Vec2(0.0f, 0.0f)),
         "an impulse and its point must be finite"},
        {"impulse at an infinite point", impulse(b2Vec2(1.0f, 0.0f), b2Vec2(-INFINITY, 0.0f)),
         "an impulse and its point must be finite"},
        {"impulse far outside the world", impulse(b2Vec2(1.6e16f, 0.0f), b2Vec2(0.0f, 1.4e23f)),
         "an impulse's point must lie inside the world"},
        {"impulse just outside the world",
         impulse(b2Vec2(0.0f, 1.0f), b2Vec2(1.5f * b2_maxCoordinate, 0.0f)),
         "an impulse's point must lie inside the world"},
        {"impulse past the speed limit", impulse(b2Vec2(1.6e16f, 0.0f), b2Vec2(0.0f, 0.0f)),
         "an impulse must not make a body faster than the speed limits"},
        {"impulse past the turn limit", impulse(b2Vec2(0.0f, 1.0e4f), b2Vec2(5.0e3f, 0.0f)),
         "an impulse must not make a body faster than the speed limits"},
        {"box with a NaN centre", polygon(boxAt(b2Vec2(NAN, 0.0f), 0.5f)),
         "a shape's points must be finite and inside the world"},
        {"box of infinite width", polygon([] {
             // Made by hand: SetAsBox itself refuses an infinite half-width.
             b2PolygonShape box;
             box.SetAsBox(0.5f, 0.5f);
             // Corners 1 and 2 in SetAsBox's order are the right-hand ones; they are pushed to
             // infinity after the box is built.
             box.m_vertices[1].x = INFINITY;
             box.m_vertices[2].x = INFINITY;
             return box;
         }()),
         "a shape's points must be finite and inside the world"},
        {"box outside the world", polygon(boxAt(b2Vec2(0.0f, -2.0f * b2_maxCoordinate), 0.5f)),
         "a shape's points must be finite and inside the world"},
        {"segment to infinity", polygon(segmentTo(b2Vec2(INFINITY, 0.0f))),
         "a shape's points must be finite and inside the world"},
        // Without density the shape is never asked for its mass.
        {"polygon never set",
         [](b2World& world) {
             // A default-constructed polygon fails the vertex-count check even on a static body
             // with density 0.
             const b2PolygonShape unset;
             CreateBox(world, b2_staticBody, b2Vec2(0.0f, 0.0f), 0.5f, 0.5f)
                 ->CreateFixture(&unset, 0.0f);
         },
         "a polygon must have 2 to b2_maxPolygonVertices vertices"},
        {"circle reaching out of the world",
         [](b2World& world) {
             // The centre is 1e5 inside the limit, but with a radius of about 2.05e5 the circle
             // reaches roughly 1.05e5 past b2_maxCoordinate.
             b2CircleShape circle;
             circle.m_radius = 205104.0f;
             circle.m_p.Set(b2_maxCoordinate - 1.0e5f, 0.0f);
             CreateBox(world, b2_dynamicBody, b2Vec2(0.0f, 0.0f), 0.5f, 0.5f)
                 ->CreateFixture(&circle, 1.0f);
         },
         "a shape's points must be finite and inside the world"},
        {"circle wider than the world", circleOfRadius(1.5f * b2_maxCoordinate),
         "a shape's points must be finite and inside the world"},
        {"box whose skin reaches out of the world",
         [](b2World& world) {
             // The box's corners lie 1e3 inside the limit, but a skin radius of 2e3 carries its
             // outline past it.
             b2PolygonShape box;
             box.SetAsBox(0.5f, 0.5f, b2Vec2(0.0f, b2_maxCoordinate - 1.0e3f), 0.0f);
             box.m_radius = 2.0e3f;
             CreateBox(world, b2_dynamicBody, b2Vec2(0.0f, 0.0f), 0.5f, 0.5f)
                 ->CreateFixture(&box, 1.0f);
         },
         "a shape's points must be finite and inside the world"},
        {"circle with a NaN centre",
         [](b2World& world) {
             b2CircleShape circle;
             circle.m_radius = 0.5f;
             circle.m_p.Set(0.0f, NAN);
             CreateBox(world, b2_dynamicBody, b2Vec2(0.0f, 0.0f), 0.5f, 0.5f)
                 ->CreateFixture(&circle, 1.0f);
         },
         "a shape's points must be finite and inside the world"},
        {"moved to infinity", moveTo(b2Vec2(INFINITY, 0.0f), 0.0f),
         "a body's position must lie inside the world"},
        {"moved to NaN", moveTo(b2Vec2(0.0f, NAN), 0.0f),
         "a body's position must lie inside the world"},
        {"moved outside the world", moveTo(b2Vec2(0.0f, -1.5f * b2_maxCoordinate), 0.0f),
         "a body's position must lie inside the world"},
        {"turned to an infinite angle", moveTo(b2Vec2(0.0f, 0.0f), -INFINITY),
         "a body's angle must be finite"},
        {"turned to a NaN angle", moveTo(b2Vec2(0.0f, 0.0f), NAN), "a body's angle must be finite"},
        {"created outside the world",
         [](b2World& world) {
             // The body is created there, not moved there, so the definition's position is checked
             // too.
             CreateBox(world, b2_dynamicBody, b2Vec2(3.0f * b2_maxCoordinate, 0.0f), 0.5f, 0.5f);
         },
         "a body's position must lie inside the world"},
    };
    // Each case gets a fresh world, so no case runs on what an earlier one left.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        b2World world(b2Vec2(0.0f, -10.0f));
        // MistakeRegex turns each plain message into the pattern the dying output must match.
        EXPECT_DEATH(c.act(world), MistakeRegex(c.mistake));
    }
}

// Densities, velocities and forces that the step would turn into a stop or a NaN are refused
// where they are given.
TEST(b2BodyDeathTest, BadDensitiesVelocitiesAndForcesStopWhereTheyEnter) {
    // Makes a particle body with a fluid circle of the liquid radius at the density under test.
    const auto particleOfDensity = [](float32 density) {
        return [density](b2World& world) {
            b2BodyDef def;
            def.type = b2_sphBody;
            b2FluidShape shape;
            shape.m_radius = physics_test::k_liquidRadius;
            world.CreateBody(&def)->CreateFixture(&shape, density);
        };
    };
    // Runs an action on a fresh 1 kg box at the origin.
    const auto onBox = [](std::function<void(b2Body*)> act) {
        return [act](b2World& world) {
            act(CreateBox(world, b2_dynamicBody, b2Vec2(0.0f, 0.0f), 0.5f, 0.5f));
        };
    };
    const auto force = [onBox](const b2Vec2& value, const b2Vec2& point) {
        return onBox([value, point](b2Body* box) { box->ApplyForce(value, point); });
    };
    // Messages shared by several cases below.
    constexpr char k_density[] = "a fixture's density must be finite and not negative";
    constexpr char k_force[] = "a force and its point must be finite";
    constexpr char k_total[] = "the forces on a body must add up to a finite force and torque";
    constexpr char k_inverse[] = "a body's inverse mass and inertia must be finite";
    constexpr char k_speed[] = "a body's velocity must lie within the speed limits";
    constexpr char k_turn[] = "a body's angular velocity must lie within the speed limits";
    // Builds a dynamic body from a definition spoiled by the given change, so the definition
    // itself must be checked.
    const auto defined = [](std::function<void(b2BodyDef&)> spoil) {
        return [spoil](b2World& world) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            spoil(def);
            world.CreateBody(&def);
        };
    };
    // Sets a definition's starting linear and angular velocity, so the check is on the definition
    // rather than on the setters.
    const auto definedMoving = [defined](const b2Vec2& velocity, float32 angularVelocity) {
        return defined([velocity, angularVelocity](b2BodyDef& def) {
            def.linearVelocity = velocity;
            def.angularVelocity = angularVelocity;
        });
    };
    constexpr char k_damping[] = "a body's dampings must be finite and not negative";
    constexpr char k_inertiaScale[] = "a body's inertia scale must be finite and not negative";
    constexpr char k_type[] = "a body's type must be one of b2BodyType's";
    // An integer cast to b2BodyType that the test treats as naming no type.
    const auto unknownType = static_cast<b2BodyType>(4);
    struct Case {
        const char* what;
        std::function<void(b2World&)> act;
        const char* mistake;
    };
    const Case cases[] = {
        {"particle of negative density", particleOfDensity(-10.0f), k_density},
        {"particle of infinite density", particleOfDensity(INFINITY), k_density},
        {"particle of NaN density", particleOfDensity(NAN), k_density},
        {"box of negative density",
         [](b2World& world) {
             CreateBox(world, b2_dynamicBody, b2Vec2(0.0f, 0.0f), 0.5f, 0.5f,
                       physics_test::WithDensity(-1.0f));
         },
         k_density},
        {"mass past the float range",
         [](b2World& world) {
             // A 2000 by 2000 box covers 4e6 m2; at density 1e38 its mass exceeds FLT_MAX, about
             // 3.4e38.
             CreateBox(world, b2_dynamicBody, b2Vec2(0.0f, 0.0f), 1.0e3f, 1.0e3f,
                       physics_test::WithDensity(1.0e38f));
         },
         "a body's mass, centre of mass and inertia must be finite"},
        {"density whose inertia is too small to invert",
         [](b2World& world) {
             // 0.25 m2 at density 2.3e-38 gives a mass near 5.8e-39, whose inverse of about 1.7e38
             // still fits. The inertia is 5.8e-39 * 0.5 / 12, about 2.4e-40, and its inverse near
             // 4e39 is past FLT_MAX.
             CreateBox(world, b2_dynamicBody, b2Vec2(0.0f, 0.0f), 0.25f, 0.25f,
                       physics_test::WithDensity(2.3e-38f));
         },
         k_inverse},
        {"density whose mass is too small to invert",
         [](b2World& world) {
             // 1e-45 rounds to the smallest subnormal float, so the 1 m2 box gets a mass whose
             // inverse overflows.
             CreateBox(world, b2_dynamicBody, b2Vec2(0.0f, 0.0f), 0.5f, 0.5f,
                       physics_test::WithDensity(1.0e-45f));
         },
         k_inverse},
        {"circle too small to invert",
         [](b2World& world) {
             // The area is pi * 1e-40, about 3.1e-40, so at density 1 the mass's inverse is about
             // 3.2e39, past FLT_MAX.
             CreateCircle(world, b2_dynamicBody, b2Vec2(0.0f, 0.0f), 1.0e-20f, 1.0f);
         },
         k_inverse},
        {"infinite velocity",
         onBox([](b2Body* box) { box->SetLinearVelocity(b2Vec2(INFINITY, 0.0f)); }),
         "a body's velocity must be finite"},
        {"NaN velocity", onBox([](b2Body* box) { box->SetLinearVelocity(b2Vec2(0.0f, NAN)); }),
         "a body's velocity must be finite"},
        {"infinite angular velocity",
         onBox([](b2Body* box) { box->SetAngularVelocity(-INFINITY); }),
         "a body's angular velocity must be finite"},
        {"NaN angular velocity", onBox([](b2Body* box) { box->SetAngularVelocity(NAN); }),
         "a body's angular velocity must be finite"},
        {"velocity of 1e30 m/s",
         onBox([](b2Body* box) { box->SetLinearVelocity(b2Vec2(1.0e30f, 0.0f)); }), k_speed},
        {"velocity just past the speed limit",
         onBox([](b2Body* box) { box->SetLinearVelocity(b2Vec2(0.0f, -2.0f * b2_maxSpeed)); }),
         k_speed},
        {"angular velocity of -FLT_MAX",
         onBox([](b2Body* box) { box->SetAngularVelocity(-FLT_MAX); }), k_turn},
        {"angular velocity just past the turn limit",
         onBox([](b2Body* box) { box->SetAngularVelocity(2.0f * b2_maxAngularSpeed); }), k_turn},
        {"defined at 1e30 m/s", definedMoving(b2Vec2(0.0f, 1.0e30f), 0.0f), k_speed},
        {"defined turning past the limit", definedMoving(b2Vec2(), -2.0f * b2_maxAngularSpeed),
         k_turn},
        {"defined with a NaN velocity", definedMoving(b2Vec2(NAN, 0.0f), 0.0f),
         "a body's velocity must be finite"},
        {"defined turning infinitely fast", definedMoving(b2Vec2(), INFINITY),
         "a body's angular velocity must be finite"},
        {"defined at a NaN position", defined([](b2BodyDef& d) { d.position.Set(NAN, 0.0f); }),
         "a body's position must lie inside the world"},
        {"defined at an infinite angle", defined([](b2BodyDef& d) { d.angle = INFINITY; }),
         "a body's angle must be finite"},
        {"defined with a negative linear damping",
         defined([](b2BodyDef& d) { d.linearDamping = -0.1f; }), k_damping},
        {"defined with an infinite angular damping",
         defined([](b2BodyDef& d) { d.angularDamping = INFINITY; }), k_damping},
        {"defined with a NaN linear damping", defined([](b2BodyDef& d) { d.linearDamping = NAN; }),
         k_damping},
        {"defined with a negative inertia scale",
         defined([](b2BodyDef& d) { d.inertiaScale = -1.0f; }), k_inertiaScale},
        {"defined with a NaN inertia scale", defined([](b2BodyDef& d) { d.inertiaScale = NAN; }),
         k_inertiaScale},
        {"defined of an unknown type", defined([=](b2BodyDef& d) { d.type = unknownType; }),
         k_type},
        {"set to an unknown type", onBox([=](b2Body* box) { box->SetType(unknownType); }), k_type},
        {"set to a negative type",
         onBox([](b2Body* box) { box->SetType(static_cast<b2BodyType>(-1)); }), k_type},
        {"infinite force", force(b2Vec2(INFINITY, 0.0f), b2Vec2(0.0f, 0.0f)), k_force},
        {"NaN force", force(b2Vec2(0.0f, NAN), b2Vec2(0.0f, 0.0f)), k_force},
        {"force at an infinite point", force(b2Vec2(1.0f, 0.0f), b2Vec2(0.0f, INFINITY)), k_force},
        {"force on a static body",
         [](b2World& world) {
             // A static body ignores forces, yet a NaN force is still refused rather than silently
             // dropped.
             CreateBox(world, b2_staticBody, b2Vec2(0.0f, 0.0f), 0.5f, 0.5f)
                 ->ApplyForce(b2Vec2(NAN, 0.0f), b2Vec2(0.0f, 0.0f));
         },
         k_force},
        {"forces adding up past the float range", onBox([](b2Body* box) {
             // Each FLT_MAX is finite on its own; only their sum overflows, so the check is on the
             // accumulated force.
             box->ApplyForce(b2Vec2(FLT_MAX, 0.0f), box->GetWorldCenter());
             box->ApplyForce(b2Vec2(FLT_MAX, 0.0f), box->GetWorldCenter());
         }),
         k_total},
        {"torque past the float range", force(b2Vec2(0.0f, 1.0e10f), b2Vec2(1.0e30f, 0.0f)),
         k_total},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        b2World world(b2Vec2(0.0f, -10.0f));
        EXPECT_DEATH(c.act(world), MistakeRegex(c.mistake));
    }
}

// Within the speed limits a body of 1e30 kg bounces off one of 1 kg, at rest or meeting it
// head-on, and a restitution up to b2_maxRestitution to finite results; at 1e30 m/s it turned
// both into NaN.
TEST(b2BodyTest, AHeavyBodyAtTheSpeedLimitBouncesFinitely) {
    for (const float32 restitution : {1.0f, b2_maxRestitution}) {
        for (const float32 lightSpeed : {0.0f, -b2_maxSpeed}) {
            SCOPED_TRACE(testing::Message() << "restitution " << restitution << ", light body at "
                                            << lightSpeed << " m/s");
            // A 1 m2 box at density 1e30 weighs 1e30 kg. The light box keeps the builder's default
            // density, and only its restitution varies.
            b2World world(b2Vec2(0.0f, -10.0f));
            // 1 m by 1 m each, touching.
            b2Body* heavy = CreateBox(world, b2_dynamicBody, b2Vec2(-0.5f, 0.0f), 0.5f, 0.5f,
                                      physics_test::WithDensity(1.0e30f));
            physics_test::BoxSettings bouncy;
            bouncy.restitution = restitution;
            b2Body* light =
                CreateBox(world, b2_dynamicBody, b2Vec2(0.5f, 0.0f), 0.5f, 0.5f, bouncy);
            world.Step(k_dt, 3, 3);
            // The heavy box is set to the full speed and turn limits. The light one is either at
            // rest or at the full speed straight back at it.
            heavy->SetLinearVelocity(b2Vec2(b2_maxSpeed, 0.0f));
            heavy->SetAngularVelocity(b2_maxAngularSpeed);
            light->SetLinearVelocity(b2Vec2(lightSpeed, 0.0f));

            for (int i = 0; i < 10; ++i) {
                world.Step(k_dt, 3, 3);
            }

            // Only finiteness is checked, not where the bodies end up.
            for (const b2Body* body : {heavy, light}) {
                EXPECT_TRUE(body->GetPosition().IsValid());
                EXPECT_TRUE(body->GetLinearVelocity().IsValid());
                EXPECT_TRUE(std::isfinite(body->GetAngularVelocity()));
            }
        }
    }
}

// Within the speed limits, which bound each axis, two bodies approach at up to 2 sqrt(2)
// b2_maxSpeed along a normal: two discs of 1 kg meeting so along a diagonal, neither turning,
// bounce with b2_maxRestitution off a finite impulse, their effective mass times the speed they
// aim for.
TEST(b2BodyTest, TheFastestApproachWithoutTurnsAimsAtAFiniteBounce) {
    // Keeps the normal impulse of the first manifold point from the latest PostSolve, overwriting
    // earlier calls.
    struct ImpulseProbe : b2ContactListener {
        void PostSolve(b2Contact*, const b2ContactImpulse* impulse) override {
            normalImpulse = impulse->normalImpulses[0];
        }
        float32 normalImpulse = 0.0f;
    };
    // With no gravity, the approach speed along the normal comes only from the set velocities.
    b2World world(b2Vec2(0.0f, 0.0f));
    ImpulseProbe probe;
    world.SetContactListener(&probe);
    const float32 radius = 0.5f;
    // Density 1 / (pi r^2) makes each disc exactly 1 kg, for an effective mass of 1 * 1 / (1 + 1)
    // = 0.5 kg.
    const float32 density = 1.0f / (b2_pi * radius * radius);
    // Just touching along the diagonal.
    const float32 offset = 0.35f;
    // The centres are 0.35 * 2 * sqrt(2), about 0.99 m, apart against a radius sum of 1 m, a
    // slight overlap along the 45 degree normal.
    b2Body* a = CreateCircle(world, b2_dynamicBody, b2Vec2(-offset, -offset), radius, density);
    b2Body* b = CreateCircle(world, b2_dynamicBody, b2Vec2(offset, offset), radius, density);
    for (b2Body* body : {a, b}) {
        body->GetFixtureList()->SetRestitution(b2_maxRestitution);
    }
    // Each body moves at b2_maxSpeed on both axes, which is sqrt(2) b2_maxSpeed along the diagonal
    // toward the other.
    a->SetLinearVelocity(b2Vec2(b2_maxSpeed, b2_maxSpeed));
    b->SetLinearVelocity(b2Vec2(-b2_maxSpeed, -b2_maxSpeed));

    world.Step(k_dt, 3, 3);

    // Half a kilogram times 2 sqrt(2) b2_maxSpeed times b2_maxRestitution.
    EXPECT_NEAR(probe.normalImpulse, 1.414e37f, 0.001e37f);
    for (const b2Body* body : {a, b}) {
        EXPECT_TRUE(body->GetPosition().IsValid());
        EXPECT_TRUE(body->GetLinearVelocity().IsValid());
        EXPECT_TRUE(std::isfinite(body->GetAngularVelocity()));
    }
}

// A step leaves a body moving and turning at most b2_maxTranslation and b2_maxRotation per step:
// at the shortest steps far faster than the game's 1/60 s allows. The setters take back every
// such velocity.
TEST(b2BodyTest, TheSettersTakeEveryVelocityAStepLeaves) {
    for (const float32 dt : {1.0e-5f, b2_minTimeStep}) {
        SCOPED_TRACE(dt);
        b2World world(b2Vec2(0.0f, -10.0f));
        b2Body* box = CreateBox(world, b2_dynamicBody, b2Vec2(0.0f, 0.0f), 0.5f, 0.5f);
        // The force is applied again before each of five steps at the box's right edge, pushing
        // and turning the box until the step's clamps bind.
        for (int i = 0; i < 5; ++i) {
            box->ApplyForce(b2Vec2(0.0f, 1.0e15f), box->GetWorldPoint(b2Vec2(0.5f, 0.0f)));
            world.Step(dt, 3, 3);
        }
        const b2Vec2 velocity = box->GetLinearVelocity();
        const float32 angularVelocity = box->GetAngularVelocity();
        // The step's own bounds, reached.
        EXPECT_NEAR(dt * velocity.Length(), b2_maxTranslation, 1e-5f);
        EXPECT_NEAR(dt * std::fabs(angularVelocity), b2_maxRotation, 1e-5f);

        // Feeding the clamped velocities back must not trip the setters' speed checks, and they
        // must be stored unchanged.
        box->SetLinearVelocity(velocity);
        box->SetAngularVelocity(angularVelocity);

        EXPECT_EQ(box->GetLinearVelocity(), velocity);
        EXPECT_EQ(box->GetAngularVelocity(), angularVelocity);
    }
}

// A circle of one object-file pixel (1/320 m) 7 to 50 m from its body's origin, at the game's
// densities: nearly all its inertia lies in the move from the origin to the centre of mass, and
// taking that move off leaves 0 or less in single precision.
TEST(b2BodyDeathTest, ShapesTooSmallForTheirDistanceFromTheOriginAreRefused) {
    // Three distances times three densities make nine separate bodies, each expected to die at
    // CreateFixture.
    for (const float32 distance : {7.0f, 20.0f, 50.0f}) {
        for (const float32 density : {0.9f, 1.0f, 787.0f}) {
            b2World world(b2Vec2(0.0f, -10.0f));
            b2BodyDef def;
            def.type = b2_dynamicBody;
            b2Body* body = world.CreateBody(&def);
            b2CircleShape dot;
            dot.m_radius = 1.0f / 320.0f;
            dot.m_p.Set(distance, 0.0f);
            // At 50 m the origin term m d^2 carries 2500 against r^2 / 2, about 4.9e-6. That
            // ratio, near 2e-9, is far below float precision, so removing the origin term leaves
            // no centred inertia. At 7 m the ratio against 49 is about 1e-7, still near float
            // epsilon.
            EXPECT_DEATH(
                body->CreateFixture(&dot, density),
                MistakeRegex(
                    "a body's shapes must not be too small for their distance from its origin"))
                << distance << " m, " << density << " kg/m2";
        }
    }
}

TEST(b2BodyTest, ParticlesTakeCirclesAndZeroRadiusIsAllowed) {
    b2World world(b2Vec2(0.0f, -10.0f));
    b2Body* particle = CreateParticle(world, b2Vec2(0.0f, 0.0f));
    b2CircleShape circle;
    // A default b2CircleShape is added beside the builder's circle. The round trip through dynamic
    // and back is allowed because the particle still has only circles.
    particle->CreateFixture(&circle, 1.0f);
    particle->SetType(b2_dynamicBody);
    particle->SetType(b2_sphBody);
    EXPECT_EQ(particle->GetFixtureCount(), 2);
}

TEST(b2BodyDeathTest, OnlyABodyCreatedAsAParticleCanBecomeOne) {
    b2World world(b2Vec2(0.0f, -10.0f));
    int gameRecord = 7;
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.userData = &gameRecord;
    b2Body* solid = world.CreateBody(&def);
    // The body was made dynamic from the start, so turning it into a particle is refused.
    EXPECT_DEATH(solid->SetType(b2_sphBody),
                 MistakeRegex("only a body created as a particle can become one again"));
}

}  // namespace
