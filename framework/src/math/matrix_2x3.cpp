/*
 * Affine 2D transforms in row-vector form: a point (x, y) maps to (a x + c y + tx, b x + d y +
 * ty).
 */
#include "math/matrix_2x3.h"

#include <cmath>

#include "logging/assertion.h"

namespace vantrel::math {

void Matrix2x3::multiply(Matrix2x3& result, const Matrix2x3& first, const Matrix2x3& second) {
    // Composes first, then second; result must not be first or second, since later fields read
    // ones already written, which is why rotate multiplies into a temporary.
    result.a = first.a * second.a + first.b * second.c;
    result.b = first.a * second.b + first.b * second.d;
    result.c = first.c * second.a + first.d * second.c;
    result.d = first.c * second.b + first.d * second.d;
    result.tx = first.tx * second.a + first.ty * second.c + second.tx;
    result.ty = first.tx * second.b + first.ty * second.d + second.ty;
}

Matrix2x3& Matrix2x3::rotate(float angle) {
    // Sine and cosine in double precision, rounded once to float.
    const auto sine = static_cast<float>(std::sin(static_cast<double>(angle)));
    const auto cosine = static_cast<float>(std::cos(static_cast<double>(angle)));
    // Angle in radians, applied after the existing transform: at π/2, cosine 0 and sine 1 send (1,
    // 0) to (0, 1).
    const Matrix2x3 rotation{cosine, sine, -sine, cosine, 0.0f, 0.0f};
    Matrix2x3 product;
    multiply(product, *this, rotation);
    *this = product;
    return *this;
}

void Matrix2x3::transformPoints(int count, float* points) const {
    // points holds count interleaved x, y pairs.
    VANTREL_ASSERT(count > 0);
    for (float* point = points; point != points + 2 * count; point += 2) {
        // Both coordinates are read before either is written.
        const float x = point[0];
        const float y = point[1];
        point[0] = a * x + c * y + tx;
        point[1] = b * x + d * y + ty;
    }
}

}  // namespace vantrel::math
