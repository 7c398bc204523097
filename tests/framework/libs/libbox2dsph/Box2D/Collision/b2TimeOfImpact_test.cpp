#include "Box2D/Collision/b2TimeOfImpact.h"

#include <gtest/gtest.h>

#include "framework/libs/libbox2dsph/Box2D/Collision/random_shapes.h"

namespace {

b2Sweep Sweep(b2Vec2 c0, b2Vec2 c, float32 a0 = 0.0f, float32 a = 0.0f) {
    b2Sweep sweep;
    sweep.c0 = c0;
    sweep.c = c;
    sweep.a0 = a0;
    sweep.a = a;
    return sweep;
}

b2TOIOutput TimeOfImpact(const b2Shape& a, const b2Sweep& sweepA, const b2Shape& b,
                         const b2Sweep& sweepB, float32 tMax = 1.0f) {
    b2TOIInput input;
    input.proxyA.Set(&a);
    input.proxyB.Set(&b);
    input.sweepA = sweepA;
    input.sweepB = sweepB;
    input.tMax = tMax;
    b2TOIOutput output;
    b2TimeOfImpact(&output, &input);
    return output;
}

// The distance of the shapes' cores (radii left out) at fraction t of their sweeps.
float32 CoreDistance(const b2Shape& a, const b2Sweep& sweepA, const b2Shape& b,
                     const b2Sweep& sweepB, float32 t) {
    b2DistanceInput input;
    input.proxyA.Set(&a);
    input.proxyB.Set(&b);
    sweepA.GetTransform(&input.transformA, t);
    sweepB.GetTransform(&input.transformB, t);
    b2SimplexCache cache;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    return output.distance;
}

b2PolygonShape Box(float32 h) {
    b2PolygonShape box;
    box.SetAsBox(h, h);
    return box;
}

// Two polygons aim at a core distance of one linear slop, within a quarter slop.
constexpr float32 k_polygonTarget = b2_linearSlop;
constexpr float32 k_tolerance = 0.25f * b2_linearSlop;

TEST(b2TimeOfImpactTest, PairsThatNeverMeetAreSeparatedForTheWholeInterval) {
    const b2PolygonShape box = Box(0.5f);
    const b2TOIOutput output = TimeOfImpact(box, Sweep({0, 0}, {0, 0}), box,
                                            Sweep({3.0f, 0}, {3.0f, 2.0f}, 0.0f, 1.0f), 0.8f);
    EXPECT_EQ(output.state, b2TOIOutput::e_separated);
    EXPECT_EQ(output.t, 0.8f);
}

TEST(b2TimeOfImpactTest, OverlappingPairsAreOverlappedAtTheStart) {
    const b2PolygonShape box = Box(0.5f);
    const b2TOIOutput output =
        TimeOfImpact(box, Sweep({0, 0}, {0, 0}), box, Sweep({0.5f, 0.2f}, {4.0f, 0}));
    EXPECT_EQ(output.state, b2TOIOutput::e_overlapped);
    EXPECT_EQ(output.t, 0.0f);
}

TEST(b2TimeOfImpactTest, PairsAlreadyWithinTheTargetTouchAtTheStart) {
    const b2PolygonShape box = Box(0.5f);
    const b2Sweep sweepB = Sweep({1.0f + k_polygonTarget, 0}, {3.0f, 0});
    const b2TOIOutput output = TimeOfImpact(box, Sweep({0, 0}, {0, 0}), box, sweepB);
    EXPECT_EQ(output.state, b2TOIOutput::e_touching);
    EXPECT_EQ(output.t, 0.0f);
}

TEST(b2TimeOfImpactTest, ABoxSlidingIntoAnotherTouchesAtTheTarget) {
    // B's facing side closes from 2 to -2 over the step: the gap is 2 - 4t.
    const b2PolygonShape box = Box(0.5f);
    const b2Sweep sweepA = Sweep({0, 0}, {0, 0});
    const b2Sweep sweepB = Sweep({3.0f, 0.25f}, {-1.0f, 0.25f});
    const b2TOIOutput output = TimeOfImpact(box, sweepA, box, sweepB);
    ASSERT_EQ(output.state, b2TOIOutput::e_touching);
    EXPECT_NEAR(output.t, (2.0f - k_polygonTarget) / 4.0f, k_tolerance / 4.0f);
}

TEST(b2TimeOfImpactTest, CirclesAimInsideTheirRadii) {
    // Radii 0.5 each: the target is 1 - 3 slops between centres.
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    const b2Sweep sweepA = Sweep({0, 0}, {1.0f, 0});
    const b2Sweep sweepB = Sweep({5.0f, 0}, {0.0f, 0});
    const b2TOIOutput output = TimeOfImpact(circle, sweepA, circle, sweepB);
    ASSERT_EQ(output.state, b2TOIOutput::e_touching);
    const float32 target = 1.0f - 3.0f * b2_linearSlop;
    // The centres close from 5 at 6 per unit time.
    EXPECT_NEAR(output.t, (5.0f - target) / 6.0f, k_tolerance / 6.0f);
}

TEST(b2TimeOfImpactTest, TheTargetNeverDropsBelowOneSlop) {
    // Two points: the target is the linear slop itself.
    b2CircleShape point;
    const b2TOIOutput output =
        TimeOfImpact(point, Sweep({0, 0}, {0, 0}), point, Sweep({1.0f, 0}, {-1.0f, 0}));
    ASSERT_EQ(output.state, b2TOIOutput::e_touching);
    EXPECT_NEAR(output.t, (1.0f - b2_linearSlop) / 2.0f, k_tolerance / 2.0f);
}

// B flies from well left of A to well right of it; A stands still, as the static bodies that
// moving bodies are tested against do.
struct Flight {
    b2PolygonShape a, b;
    b2Sweep sweepA, sweepB;
};

Flight RandomFlight(RandomShapes& random, float32 maxTurn) {
    Flight flight{random.Polygon(), random.Polygon(), {}, {}};
    const float32 angleA = random.Uniform(-b2_pi, b2_pi);
    const float32 angleB = random.Uniform(-b2_pi, b2_pi);
    flight.sweepA = Sweep({0, 0}, {0, 0}, angleA, angleA);
    flight.sweepB = Sweep({random.Uniform(-5.0f, -3.5f), random.Uniform(-1.0f, 1.0f)},
                          {random.Uniform(3.5f, 5.0f), random.Uniform(-1.0f, 1.0f)}, angleB,
                          angleB + random.Uniform(-maxTurn, maxTurn));
    return flight;
}

// At a touching time the cores are at the target, within the tolerance and float rounding.
void ExpectCoresAtTheTarget(const Flight& f, float32 t, int32 trial) {
    const float32 d = CoreDistance(f.a, f.sweepA, f.b, f.sweepB, t);
    EXPECT_GT(d, k_polygonTarget - k_tolerance - 1e-4f) << trial;
    EXPECT_LT(d, k_polygonTarget + k_tolerance + 1e-4f) << trial;
}

TEST(b2TimeOfImpactTest, TranslatingPairsStopAtTheTargetWithoutPassingIt) {
    RandomShapes random(99);
    int32 touching = 0, separated = 0;
    for (int32 trial = 0; trial < 300; ++trial) {
        const Flight f = RandomFlight(random, 0.0f);
        if (CoreDistance(f.a, f.sweepA, f.b, f.sweepB, 0.0f) < k_polygonTarget + k_tolerance) {
            continue;
        }

        const b2TOIOutput output = TimeOfImpact(f.a, f.sweepA, f.b, f.sweepB);
        ASSERT_TRUE(output.state == b2TOIOutput::e_touching ||
                    output.state == b2TOIOutput::e_separated)
            << trial << " state " << output.state;

        if (output.state == b2TOIOutput::e_touching) {
            ++touching;
            ExpectCoresAtTheTarget(f, output.t, trial);
        } else {
            ++separated;
        }

        // Along a fixed axis the deepest separation is concave in time, so nothing before the
        // reported time comes closer than the target.
        for (int32 i = 0; i < 40; ++i) {
            const float32 t = output.t * static_cast<float32>(i) / 40.0f;
            ASSERT_GT(CoreDistance(f.a, f.sweepA, f.b, f.sweepB, t), k_polygonTarget - k_tolerance)
                << trial << " at " << t;
        }
    }
    // Most flights hit; a few pass by.
    EXPECT_GT(touching, 150);
    EXPECT_GT(separated, 0);
}

TEST(b2TimeOfImpactTest, TurningPairsThatTouchStopAtTheTarget) {
    RandomShapes random(7);
    int32 touching = 0;
    for (int32 trial = 0; trial < 300; ++trial) {
        const Flight f = RandomFlight(random, 0.5f * b2_pi);
        if (CoreDistance(f.a, f.sweepA, f.b, f.sweepB, 0.0f) < k_polygonTarget + k_tolerance) {
            continue;
        }

        const b2TOIOutput output = TimeOfImpact(f.a, f.sweepA, f.b, f.sweepB);
        ASSERT_TRUE(output.state == b2TOIOutput::e_touching ||
                    output.state == b2TOIOutput::e_separated)
            << trial << " state " << output.state;

        if (output.state == b2TOIOutput::e_touching) {
            ++touching;
            ExpectCoresAtTheTarget(f, output.t, trial);
        }
    }
    EXPECT_GT(touching, 150);
}

}  // namespace
