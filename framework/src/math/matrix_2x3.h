#pragma once

namespace vantrel::math {

// 2-D affine transform with points as row vectors:
// x' = a*x + c*y + tx, y' = b*x + d*y + ty. Default-constructed it is the identity.
struct Matrix2x3 {
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;

    // result = first followed by second; result must be distinct from both operands.
    static void multiply(Matrix2x3& result, const Matrix2x3& first, const Matrix2x3& second);

    // Follows this transform by a rotation of angle radians.
    Matrix2x3& rotate(float angle);

    // Replaces each of count packed {x, y} pairs by its image; count must be at least 1.
    void transformPoints(int count, float* points) const;
};

}  // namespace vantrel::math
