#include "Box2D/Common/b2Math.h"

// A zero determinant is used as a factor of 0, so singular systems give zero rather than a
// division by zero; so is one too small to invert in floats (a system of bodies of 1e20 kg),
// whose inverse would turn the solution into NaN. The solves take a determinant that overflows
// (bodies of 1e-20 kg with their anchors apart) as singular too: the products it is made of
// overflow as well, and its inverse, 0, times them would be NaN.
namespace {
float32 InverseOrZero(float32 det) {
    if (det == 0.0f) {
        return det;
    }
    const float32 inverse = 1.0f / det;
    return b2IsValid(inverse) ? inverse : 0.0f;
}
}  // namespace

b2Mat22 b2Mat22::GetInverse() const {
    const float32 a = col1.x, b = col2.x, c = col1.y, d = col2.y;
    const float32 det = InverseOrZero(a * d - b * c);
    return b2Mat22(b2Vec2(det * d, -det * c), b2Vec2(-det * b, det * a));
}

b2Vec2 b2Mat22::Solve(const b2Vec2& b) const {
    const float32 a11 = col1.x, a12 = col2.x, a21 = col1.y, a22 = col2.y;
    const float32 det = a11 * a22 - a12 * a21;
    if (!b2IsValid(det)) {
        return b2Vec2();
    }
    const float32 invDet = InverseOrZero(det);
    return b2Vec2(invDet * (a22 * b.x - a12 * b.y), invDet * (a11 * b.y - a21 * b.x));
}

b2Vec3 b2Mat33::Solve33(const b2Vec3& b) const {
    const float32 det = b2Dot(col1, b2Cross(col2, col3));
    if (!b2IsValid(det)) {
        return b2Vec3();
    }
    const float32 invDet = InverseOrZero(det);
    return b2Vec3(invDet * b2Dot(b, b2Cross(col2, col3)), invDet * b2Dot(col1, b2Cross(b, col3)),
                  invDet * b2Dot(col1, b2Cross(col2, b)));
}

b2Vec2 b2Mat33::Solve22(const b2Vec2& b) const {
    return b2Mat22(col1.x, col2.x, col1.y, col2.y).Solve(b);
}

void b2Sweep::GetTransform(b2Transform* xf, float32 alpha) const {
    xf->position = (1.0f - alpha) * c0 + alpha * c;
    const float32 angle = (1.0f - alpha) * a0 + alpha * a;
    xf->R.Set(angle);
    xf->position -= b2Mul(xf->R, localCenter);
}

void b2Sweep::Advance(float32 t) {
    c0 = (1.0f - t) * c0 + t * c;
    a0 = (1.0f - t) * a0 + t * a;
}

void b2Sweep::Normalize() {
    const float32 twoPi = 2.0f * b2_pi;
    const float32 d = twoPi * std::floor(a / twoPi);
    a0 -= d;
    a -= d;
}
