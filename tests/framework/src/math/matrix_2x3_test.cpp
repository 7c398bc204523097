/*
 * Checks Matrix2x3, which maps (x, y) to (a x + c y + tx, b x + d y + ty). It covers the identity
 * default and multiply(result, first, second), whose product applies first and then second. It
 * also covers rotate, which turns in place and returns the same matrix, and transformPoints over
 * interleaved x, y pairs with a required positive count.
 */
#include "math/matrix_2x3.h"

#include <gtest/gtest.h>

#include <numbers>

namespace vantrel::math {
namespace {

// Each of the six fields is compared separately within 1e-6.
void expectMatrix(const Matrix2x3& m, const Matrix2x3& expected) {
    EXPECT_NEAR(m.a, expected.a, 1e-6f);
    EXPECT_NEAR(m.b, expected.b, 1e-6f);
    EXPECT_NEAR(m.c, expected.c, 1e-6f);
    EXPECT_NEAR(m.d, expected.d, 1e-6f);
    EXPECT_NEAR(m.tx, expected.tx, 1e-6f);
    EXPECT_NEAR(m.ty, expected.ty, 1e-6f);
}

// Maps (x, y) to (2x - y + 10, 3x + 0.5y - 4).
const Matrix2x3 kSample{2.0f, 3.0f, -1.0f, 0.5f, 10.0f, -4.0f};

TEST(Matrix2x3Test, DefaultIsIdentity) {
    expectMatrix(Matrix2x3{}, {1, 0, 0, 1, 0, 0});
}

TEST(Matrix2x3Test, MultiplyByIdentityOnEitherSide) {
    Matrix2x3 result;
    Matrix2x3::multiply(result, kSample, Matrix2x3{});
    expectMatrix(result, kSample);
    Matrix2x3::multiply(result, Matrix2x3{}, kSample);
    expectMatrix(result, kSample);
}

TEST(Matrix2x3Test, ProductTransformsAsFirstThenSecond) {
    const Matrix2x3 second{0.0f, 1.0f, -1.0f, 0.0f, 1.0f, 2.0f};
    Matrix2x3 product;
    Matrix2x3::multiply(product, kSample, second);

    // Trace: kSample sends (1.5, -2) to (15, -0.5), and second then sends that to (0.5 + 1, 15 +
    // 2) = (1.5, 17).
    float viaProduct[] = {1.5f, -2.0f};
    product.transformPoints(1, viaProduct);
    float stepwise[] = {1.5f, -2.0f};
    kSample.transformPoints(1, stepwise);
    second.transformPoints(1, stepwise);
    EXPECT_FLOAT_EQ(viaProduct[0], stepwise[0]);
    EXPECT_FLOAT_EQ(viaProduct[1], stepwise[1]);
}

TEST(Matrix2x3Test, RotateQuarterTurn) {
    Matrix2x3 m;
    // A quarter turn gives a = 0, b = 1, c = -1, d = 0, so (1, 0) lands on (0, 1).
    EXPECT_EQ(&m.rotate(std::numbers::pi_v<float> / 2), &m);
    expectMatrix(m, {0, 1, -1, 0, 0, 0});
    float point[] = {1.0f, 0.0f};
    m.transformPoints(1, point);
    EXPECT_NEAR(point[0], 0.0f, 1e-6f);
    EXPECT_NEAR(point[1], 1.0f, 1e-6f);
}

TEST(Matrix2x3Test, RotateFollowsExistingTransform) {
    // Translate by (1, 0), then turn a quarter: the origin lands on (0, 1).
    Matrix2x3 m{1, 0, 0, 1, 1, 0};
    // The turn is applied after the existing translation: the origin first goes to (1, 0), then to
    // (0, 1).
    m.rotate(std::numbers::pi_v<float> / 2);
    float origin[] = {0.0f, 0.0f};
    m.transformPoints(1, origin);
    EXPECT_NEAR(origin[0], 0.0f, 1e-6f);
    EXPECT_NEAR(origin[1], 1.0f, 1e-6f);
}

TEST(Matrix2x3Test, TransformPointsMapsEveryPair) {
    // Seven points: more than one group of four plus a remainder.
    float points[14];
    for (int i = 0; i < 14; ++i) {
        points[i] = static_cast<float>(i);
    }
    kSample.transformPoints(7, points);
    for (int i = 0; i < 7; ++i) {
        const float x = static_cast<float>(2 * i);
        const float y = static_cast<float>(2 * i + 1);
        // Point i starts as (2i, 2i + 1) and is checked against kSample's formula.
        EXPECT_FLOAT_EQ(points[2 * i], 2.0f * x - 1.0f * y + 10.0f) << i;
        EXPECT_FLOAT_EQ(points[2 * i + 1], 3.0f * x + 0.5f * y - 4.0f) << i;
    }
}

TEST(Matrix2x3DeathTest, TransformingNoPointsIsABrokenInvariant) {
    float point[2] = {};
    // A count of zero trips VANTREL_ASSERT, and the test expects the failure to end the process.
    EXPECT_DEATH(kSample.transformPoints(0, point), "Assertion failed: count > 0");
}

}  // namespace
}  // namespace vantrel::math
