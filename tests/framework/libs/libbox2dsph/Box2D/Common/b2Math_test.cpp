/*
 * Checks b2Math's scalar, vector, matrix and sweep helpers against hand-worked values. It pins
 * down the sign conventions of the cross products and the rule that singular, tiny or overflowing
 * determinants make the solvers return zero instead of dividing. It also checks how b2Sweep
 * interpolates, advances and normalizes its angles.
 */
#include "Box2D/Common/b2Math.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>

namespace {

TEST(b2MathTest, IsValidRejectsNaNAndInfinities) {
    const std::pair<float32, bool> cases[] = {
        {std::numeric_limits<float32>::quiet_NaN(), false},
        {std::numeric_limits<float32>::infinity(), false},
        {-std::numeric_limits<float32>::infinity(), false},
        {b2_maxFloat, true},
        {-b2_maxFloat, true},
        {0.0f, true},
    };
    for (const auto& [x, valid] : cases) {
        EXPECT_EQ(b2IsValid(x), valid) << x;
    }
    EXPECT_FALSE(b2Vec2(1.0f, std::numeric_limits<float32>::quiet_NaN()).IsValid());
    EXPECT_TRUE(b2Vec2(1.0f, 2.0f).IsValid());
}

TEST(b2MathTest, NormalizeReturnsLengthAndLeavesTinyVectorsAlone) {
    b2Vec2 v(3.0f, 4.0f);
    EXPECT_FLOAT_EQ(v.Normalize(), 5.0f);
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    EXPECT_FLOAT_EQ(v.y, 0.8f);

    b2Vec2 tiny(1e-8f, 0.0f);
    // Below the length threshold Normalize returns 0 and leaves both components unchanged.
    EXPECT_EQ(tiny.Normalize(), 0.0f);
    EXPECT_EQ(tiny.x, 1e-8f);
    EXPECT_EQ(tiny.y, 0.0f);
}

TEST(b2MathTest, CrossProductConventions) {
    const b2Vec2 a(2.0f, 3.0f);
    // 2*7 - 3*5 = -1, so a clockwise turn from a to the second vector gives a negative value.
    EXPECT_EQ(b2Cross(a, b2Vec2(5.0f, 7.0f)), 2.0f * 7.0f - 3.0f * 5.0f);
    // b2Cross(v, s) is (s*v.y, -s*v.x) = (6, -4), while b2Cross(s, v) is (-s*v.y, s*v.x) = (-6,
    // 4): the two argument orders give opposite results.
    EXPECT_EQ(b2Cross(a, 2.0f), b2Vec2(6.0f, -4.0f));
    EXPECT_EQ(b2Cross(2.0f, a), b2Vec2(-6.0f, 4.0f));
}

TEST(b2MathTest, MinMaxAndClamp) {
    EXPECT_EQ(b2Min(b2Vec2(1.0f, 5.0f), b2Vec2(2.0f, 4.0f)), b2Vec2(1.0f, 4.0f));
    EXPECT_EQ(b2Max(b2Vec2(1.0f, 5.0f), b2Vec2(2.0f, 4.0f)), b2Vec2(2.0f, 5.0f));
    EXPECT_EQ(b2Clamp(5.0f, 0.0f, 1.0f), 1.0f);
    EXPECT_EQ(b2Clamp(-5.0f, 0.0f, 1.0f), 0.0f);
    EXPECT_EQ(b2Clamp(0.5f, 0.0f, 1.0f), 0.5f);
}

TEST(b2MathTest, RotationAndTransforms) {
    // A quarter turn, which maps the x axis onto the y axis.
    const b2Mat22 R(0.5f * b2_pi);
    const b2Vec2 v = b2Mul(R, b2Vec2(1.0f, 0.0f));
    EXPECT_NEAR(v.x, 0.0f, 1e-6f);
    EXPECT_NEAR(v.y, 1.0f, 1e-6f);

    b2Transform xf;
    xf.Set(b2Vec2(3.0f, 4.0f), 0.3f);
    const b2Vec2 p(1.5f, -2.0f);
    // b2MulT undoes b2Mul, so the point returns within float rounding.
    const b2Vec2 back = b2MulT(xf, b2Mul(xf, p));
    EXPECT_NEAR(back.x, p.x, 1e-5f);
    EXPECT_NEAR(back.y, p.y, 1e-5f);

    // The transpose of a rotation times itself is the identity.
    const b2Mat22 identity = b2MulT(R, R);
    EXPECT_NEAR(identity.col1.x, 1.0f, 1e-6f);
    EXPECT_NEAR(identity.col2.x, 0.0f, 1e-6f);
}

TEST(b2MathTest, SingularMatricesGiveZeroInsteadOfDividing) {
    const b2Mat22 zero(b2Vec2(0.0f, 0.0f), b2Vec2(0.0f, 0.0f));
    const b2Mat22 inverse = zero.GetInverse();
    EXPECT_EQ(inverse.col1, b2Vec2(0.0f, 0.0f));
    EXPECT_EQ(inverse.col2, b2Vec2(0.0f, 0.0f));

    // Its determinant is 1*4 - 2*2 = 0.
    const b2Mat22 singular(1.0f, 2.0f, 2.0f, 4.0f);
    EXPECT_EQ(singular.Solve(b2Vec2(1.0f, 1.0f)), b2Vec2(0.0f, 0.0f));

    b2Mat33 singular33;
    singular33.col1.Set(1.0f, 2.0f, 3.0f);
    // col2 is twice col1, so the determinant is 0.
    singular33.col2.Set(2.0f, 4.0f, 6.0f);
    singular33.col3.Set(0.0f, 1.0f, 0.0f);
    const b2Vec3 x = singular33.Solve33(b2Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(x.x, 0.0f);
    EXPECT_EQ(x.y, 0.0f);
    EXPECT_EQ(x.z, 0.0f);

    // Determinants too small for their inverse to be a float count as zero.
    const b2Mat22 tiny(1e-20f, 0.0f, 0.0f, 1e-20f);
    // 1e-20 squared is 1e-40. Its inverse, 1e40, is larger than the greatest float, about 3.4e38.
    EXPECT_EQ(tiny.Solve(b2Vec2(1.0f, 1.0f)), b2Vec2(0.0f, 0.0f));
    EXPECT_EQ(tiny.GetInverse().col1, b2Vec2(0.0f, 0.0f));
    b2Mat33 tiny33;
    tiny33.col1.Set(1e-15f, 0.0f, 0.0f);
    tiny33.col2.Set(0.0f, 1e-15f, 0.0f);
    // The determinant is 1e-45, whose inverse is also far beyond the float range.
    tiny33.col3.Set(0.0f, 0.0f, 1e-15f);
    const b2Vec3 y = tiny33.Solve33(b2Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(y.x, 0.0f);
    EXPECT_EQ(y.y, 0.0f);
    EXPECT_EQ(y.z, 0.0f);
}

// A determinant that overflows, as a joint's effective mass does for a body of 1e-20 kg with its
// anchor apart, counts as singular too: its inverse, 0, times the products it is made of, which
// overflow as well, would be NaN. Entries of 1e13 overflow the 3-by-3 determinant, and the
// products with a right-hand side of 1e19, but not the products of two entries.
TEST(b2MathTest, DeterminantsThatOverflowCountAsSingular) {
    // Coupled, as a joint's effective masses are.
    const auto coupled33 = [](float32 entry) {
        // A symmetric matrix scaled by one entry, so every product grows with it.
        b2Mat33 K;
        K.col1.Set(entry, 0.5f * entry, 0.25f * entry);
        K.col2.Set(0.5f * entry, entry, 0.5f * entry);
        K.col3.Set(0.25f * entry, 0.5f * entry, entry);
        return K;
    };
    const b2Vec3 large3(1.0e19f, -1.0e19f, 1.0e19f);
    for (const float32 entry : {1.0e13f, 1.0e20f, FLT_MAX}) {
        SCOPED_TRACE(entry);
        const b2Vec3 x = coupled33(entry).Solve33(large3);
        EXPECT_EQ(x.x, 0.0f);
        EXPECT_EQ(x.y, 0.0f);
        EXPECT_EQ(x.z, 0.0f);
    }
    const b2Vec2 large(1.0e19f, -1.0e19f);
    // The 2-by-2 determinant of 1e13 entries is only about 1e26, which is still finite, so the
    // 2-by-2 cases start at 1e20.
    for (const float32 entry : {1.0e20f, FLT_MAX}) {
        SCOPED_TRACE(entry);
        const b2Mat22 K(entry, 0.5f * entry, 0.5f * entry, entry);
        EXPECT_EQ(K.Solve(large), b2Vec2(0.0f, 0.0f));
        EXPECT_EQ(coupled33(entry).Solve22(large), b2Vec2(0.0f, 0.0f));
    }
}

TEST(b2MathTest, SolvesRegularSystems) {
    const b2Mat22 A(2.0f, 1.0f, 1.0f, 3.0f);
    // Check by hand: 2*0.8 + 1*1.4 = 3 and 1*0.8 + 3*1.4 = 5. The determinant is 2*3 - 1*1 = 5.
    const b2Vec2 x = A.Solve(b2Vec2(3.0f, 5.0f));
    EXPECT_NEAR(x.x, 0.8f, 1e-6f);
    EXPECT_NEAR(x.y, 1.4f, 1e-6f);

    const b2Mat22 inverse = A.GetInverse();
    const b2Vec2 y = b2Mul(inverse, b2Vec2(3.0f, 5.0f));
    EXPECT_NEAR(y.x, 0.8f, 1e-6f);
    EXPECT_NEAR(y.y, 1.4f, 1e-6f);

    b2Mat33 B;
    B.col1.Set(4.0f, 1.0f, 0.0f);
    B.col2.Set(1.0f, 3.0f, 1.0f);
    B.col3.Set(0.0f, 1.0f, 2.0f);
    const b2Vec3 expected(1.0f, -2.0f, 3.0f);
    // The right-hand side is built from a known answer, so solving must give that answer back.
    const b2Vec3 z = B.Solve33(b2Mul(B, expected));
    EXPECT_NEAR(z.x, expected.x, 1e-5f);
    EXPECT_NEAR(z.y, expected.y, 1e-5f);
    EXPECT_NEAR(z.z, expected.z, 1e-5f);

    // The upper-left block only: [4 1; 1 3].
    const b2Vec2 w = B.Solve22(b2Vec2(5.0f, 4.0f));
    // [4 1; 1 3] times (1, 1) is (5, 4), so the answer is (1, 1).
    EXPECT_NEAR(w.x, 1.0f, 1e-6f);
    EXPECT_NEAR(w.y, 1.0f, 1e-6f);
}

TEST(b2SweepTest, GetTransformInterpolatesAboutTheCentreOfMass) {
    b2Sweep sweep;
    sweep.localCenter.Set(1.0f, 0.0f);
    sweep.c0.Set(0.0f, 0.0f);
    sweep.c.Set(4.0f, 2.0f);
    sweep.a0 = 0.0f;
    sweep.a = 0.5f * b2_pi;

    b2Transform start, end, middle;
    // At t = 0 the angle is 0, and the origin is c0 minus localCenter: (0,0) - (1,0) = (-1, 0).
    sweep.GetTransform(&start, 0.0f);
    sweep.GetTransform(&end, 1.0f);
    sweep.GetTransform(&middle, 0.5f);

    // The body origin sits one unit behind the centre of mass along the body's x axis.
    EXPECT_NEAR(start.position.x, -1.0f, 1e-6f);
    EXPECT_NEAR(start.position.y, 0.0f, 1e-6f);
    // At t = 1 the angle is a quarter turn, so the rotated localCenter is (0, 1), and the origin
    // is (4,2) - (0,1) = (4, 1).
    EXPECT_NEAR(end.position.x, 4.0f, 1e-6f);
    EXPECT_NEAR(end.position.y, 1.0f, 1e-6f);
    EXPECT_NEAR(end.R.col1.x, 0.0f, 1e-6f);
    EXPECT_NEAR(end.R.col1.y, 1.0f, 1e-6f);

    // The centre of mass moves linearly whatever the angle, so halfway it is at (2, 1).
    const b2Vec2 centre = b2Mul(middle, sweep.localCenter);
    EXPECT_NEAR(centre.x, 2.0f, 1e-6f);
    EXPECT_NEAR(centre.y, 1.0f, 1e-6f);
}

TEST(b2SweepTest, AdvanceMovesTheStart) {
    b2Sweep sweep;
    sweep.c0.Set(0.0f, 0.0f);
    sweep.c.Set(10.0f, -10.0f);
    sweep.a0 = 1.0f;
    sweep.a = 3.0f;
    // The start moves a quarter of the way to the end: c0 becomes 0.25*(10,-10) = (2.5, -2.5) and
    // a0 becomes 1 + 0.25*2 = 1.5. The end is left alone.
    sweep.Advance(0.25f);
    EXPECT_FLOAT_EQ(sweep.c0.x, 2.5f);
    EXPECT_FLOAT_EQ(sweep.c0.y, -2.5f);
    EXPECT_FLOAT_EQ(sweep.a0, 1.5f);
    EXPECT_EQ(sweep.c.x, 10.0f);
    EXPECT_EQ(sweep.a, 3.0f);
}

TEST(b2SweepTest, NormalizeShiftsBothAnglesByTheEndAnglesTurns) {
    struct Case {
        float32 a0, a, expectedA0, expectedA;
    };
    const Case cases[] = {
        {7.0f, 7.5f, 0.7168147f, 1.2168147f},
        // The start angle may leave [0, 2 pi); only the end angle is brought into it.
        {6.0f, 6.5f, 6.0f - 2.0f * b2_pi, 6.5f - 2.0f * b2_pi},
        {-1.0f, -0.5f, -1.0f + 2.0f * b2_pi, -0.5f + 2.0f * b2_pi},
        {0.25f, 0.5f, 0.25f, 0.5f},
    };
    for (const Case& c : cases) {
        b2Sweep sweep;
        sweep.a0 = c.a0;
        sweep.a = c.a;
        sweep.Normalize();
        EXPECT_NEAR(sweep.a0, c.expectedA0, 1e-5f) << c.a0 << " " << c.a;
        EXPECT_NEAR(sweep.a, c.expectedA, 1e-5f) << c.a0 << " " << c.a;
        EXPECT_GE(sweep.a, 0.0f);
        EXPECT_LT(sweep.a, 2.0f * b2_pi);
    }
}

}  // namespace
