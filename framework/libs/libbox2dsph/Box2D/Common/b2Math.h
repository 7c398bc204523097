#pragma once

#include <bit>
#include <cmath>

#include "Box2D/Common/b2Settings.h"

// False for NaN and for both infinities.
inline bool b2IsValid(float32 x) {
    return std::isfinite(x);
}

inline float32 b2Sqrt(float32 x) {
    return std::sqrt(x);
}

struct b2Vec2 {
    void SetZero() {
        x = 0.0f;
        y = 0.0f;
    }
    void Set(float32 x_, float32 y_) {
        x = x_;
        y = y_;
    }

    b2Vec2 operator-() const { return b2Vec2(-x, -y); }

    void operator+=(const b2Vec2& v) {
        x += v.x;
        y += v.y;
    }
    void operator-=(const b2Vec2& v) {
        x -= v.x;
        y -= v.y;
    }
    void operator*=(float32 a) {
        x *= a;
        y *= a;
    }

    float32 Length() const { return b2Sqrt(x * x + y * y); }
    float32 LengthSquared() const { return x * x + y * y; }

    // Makes this a unit vector and returns the old length; a vector shorter than b2_epsilon is
    // left as it is and 0 is returned.
    float32 Normalize() {
        const float32 length = Length();
        if (length < b2_epsilon) {
            return 0.0f;
        }
        const float32 invLength = 1.0f / length;
        x *= invLength;
        y *= invLength;
        return length;
    }

    bool IsValid() const { return b2IsValid(x) && b2IsValid(y); }

    float32 x = 0.0f;
    float32 y = 0.0f;
};

// False for a point farther than b2_maxCoordinate from the origin on either axis, and for NaN.
inline bool b2IsInWorld(const b2Vec2& p) {
    return std::fabs(p.x) <= b2_maxCoordinate && std::fabs(p.y) <= b2_maxCoordinate;
}

struct b2Vec3 {
    void SetZero() {
        x = 0.0f;
        y = 0.0f;
        z = 0.0f;
    }
    void Set(float32 x_, float32 y_, float32 z_) {
        x = x_;
        y = y_;
        z = z_;
    }

    b2Vec3 operator-() const { return b2Vec3(-x, -y, -z); }

    void operator+=(const b2Vec3& v) {
        x += v.x;
        y += v.y;
        z += v.z;
    }
    void operator-=(const b2Vec3& v) {
        x -= v.x;
        y -= v.y;
        z -= v.z;
    }
    void operator*=(float32 s) {
        x *= s;
        y *= s;
        z *= s;
    }

    float32 x = 0.0f;
    float32 y = 0.0f;
    float32 z = 0.0f;
};

// A 2-by-2 matrix stored by columns.
// True when the two floats have the same bits: a function of one gives the same result for both.
inline bool b2SameBits(float32 a, float32 b) {
    return std::bit_cast<uint32>(a) == std::bit_cast<uint32>(b);
}

struct b2Mat22 {
    b2Mat22() = default;
    b2Mat22(const b2Vec2& c1, const b2Vec2& c2) : col1(c1), col2(c2) {}
    b2Mat22(float32 a11, float32 a12, float32 a21, float32 a22) : col1(a11, a21), col2(a12, a22) {}
    // The rotation by an angle in radians.
    explicit b2Mat22(float32 angle) { Set(angle); }

    void Set(const b2Vec2& c1, const b2Vec2& c2) {
        col1 = c1;
        col2 = c2;
    }
    void Set(float32 angle) {
        // cos(+0) is exactly 1 and sin(+0) exactly +0, so an unturned body needs no library call.
        if (b2SameBits(angle, 0.0f)) {
            col1.Set(1.0f, 0.0f);
            col2.Set(-0.0f, 1.0f);
            return;
        }
        const float32 c = std::cos(angle);
        const float32 s = std::sin(angle);
        col1.Set(c, s);
        col2.Set(-s, c);
    }
    void SetIdentity() {
        col1.Set(1.0f, 0.0f);
        col2.Set(0.0f, 1.0f);
    }
    void SetZero() {
        col1.SetZero();
        col2.SetZero();
    }

    // A singular matrix gives the zero matrix.
    b2Mat22 GetInverse() const;
    // Solves A * x = b; a singular matrix, or one whose determinant overflows, gives (0, 0).
    b2Vec2 Solve(const b2Vec2& b) const;

    b2Vec2 col1;
    b2Vec2 col2;
};

// A 3-by-3 matrix stored by columns.
struct b2Mat33 {
    b2Mat33() = default;
    b2Mat33(const b2Vec3& c1, const b2Vec3& c2, const b2Vec3& c3) : col1(c1), col2(c2), col3(c3) {}

    void SetZero() {
        col1.SetZero();
        col2.SetZero();
        col3.SetZero();
    }

    // Solves A * x = b; a singular matrix, or one whose determinant overflows, gives the zero
    // vector.
    b2Vec3 Solve33(const b2Vec3& b) const;
    // Solves the upper-left 2-by-2 block as b2Mat22::Solve does.
    b2Vec2 Solve22(const b2Vec2& b) const;

    b2Vec3 col1;
    b2Vec3 col2;
    b2Vec3 col3;
};

// A rigid frame: translation and rotation.
struct b2Transform {
    b2Transform() { R.SetIdentity(); }
    b2Transform(const b2Vec2& position_, const b2Mat22& R_) : position(position_), R(R_) {}

    void SetIdentity() {
        position.SetZero();
        R.SetIdentity();
    }
    void Set(const b2Vec2& p, float32 angle) {
        position = p;
        R.Set(angle);
    }

    b2Vec2 position;
    b2Mat22 R;
};

// The motion of a body over one step, about its centre of mass.
struct b2Sweep {
    // The transform at fraction alpha of the step (0 is the start, 1 the end).
    void GetTransform(b2Transform* xf, float32 alpha) const;
    // Moves the start of the sweep forward to fraction t.
    void Advance(float32 t);
    // Shifts both angles by the same multiple of 2 pi so that the end angle lies in [0, 2 pi).
    void Normalize();

    b2Vec2 localCenter;  // centre of mass in body coordinates
    b2Vec2 c0, c;        // world centre at the start and end
    float32 a0 = 0.0f;   // angle at the start
    float32 a = 0.0f;    // angle at the end
};

inline b2Vec2 operator+(const b2Vec2& a, const b2Vec2& b) {
    return b2Vec2(a.x + b.x, a.y + b.y);
}
inline b2Vec2 operator-(const b2Vec2& a, const b2Vec2& b) {
    return b2Vec2(a.x - b.x, a.y - b.y);
}
inline b2Vec2 operator*(float32 s, const b2Vec2& a) {
    return b2Vec2(s * a.x, s * a.y);
}
inline bool operator==(const b2Vec2& a, const b2Vec2& b) {
    return a.x == b.x && a.y == b.y;
}

inline float32 b2Dot(const b2Vec2& a, const b2Vec2& b) {
    return a.x * b.x + a.y * b.y;
}
inline float32 b2Cross(const b2Vec2& a, const b2Vec2& b) {
    return a.x * b.y - a.y * b.x;
}
inline b2Vec2 b2Cross(const b2Vec2& a, float32 s) {
    return b2Vec2(s * a.y, -s * a.x);
}
inline b2Vec2 b2Cross(float32 s, const b2Vec2& a) {
    return b2Vec2(-s * a.y, s * a.x);
}

inline float32 b2Distance(const b2Vec2& a, const b2Vec2& b) {
    return (a - b).Length();
}
inline float32 b2DistanceSquared(const b2Vec2& a, const b2Vec2& b) {
    return (a - b).LengthSquared();
}

inline b2Vec3 operator+(const b2Vec3& a, const b2Vec3& b) {
    return b2Vec3(a.x + b.x, a.y + b.y, a.z + b.z);
}
inline b2Vec3 operator-(const b2Vec3& a, const b2Vec3& b) {
    return b2Vec3(a.x - b.x, a.y - b.y, a.z - b.z);
}
inline b2Vec3 operator*(float32 s, const b2Vec3& a) {
    return b2Vec3(s * a.x, s * a.y, s * a.z);
}

inline float32 b2Dot(const b2Vec3& a, const b2Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline b2Vec3 b2Cross(const b2Vec3& a, const b2Vec3& b) {
    return b2Vec3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

// A * v.
inline b2Vec2 b2Mul(const b2Mat22& A, const b2Vec2& v) {
    return b2Vec2(A.col1.x * v.x + A.col2.x * v.y, A.col1.y * v.x + A.col2.y * v.y);
}
// transpose(A) * v.
inline b2Vec2 b2MulT(const b2Mat22& A, const b2Vec2& v) {
    return b2Vec2(b2Dot(v, A.col1), b2Dot(v, A.col2));
}
// A * B.
inline b2Mat22 b2Mul(const b2Mat22& A, const b2Mat22& B) {
    return b2Mat22(b2Mul(A, B.col1), b2Mul(A, B.col2));
}
// transpose(A) * B.
inline b2Mat22 b2MulT(const b2Mat22& A, const b2Mat22& B) {
    const b2Vec2 c1(b2Dot(A.col1, B.col1), b2Dot(A.col2, B.col1));
    const b2Vec2 c2(b2Dot(A.col1, B.col2), b2Dot(A.col2, B.col2));
    return b2Mat22(c1, c2);
}
// A * v.
inline b2Vec3 b2Mul(const b2Mat33& A, const b2Vec3& v) {
    return v.x * A.col1 + v.y * A.col2 + v.z * A.col3;
}

// A point from frame T to the world.
inline b2Vec2 b2Mul(const b2Transform& T, const b2Vec2& v) {
    return T.position + b2Mul(T.R, v);
}
// A world point into frame T.
inline b2Vec2 b2MulT(const b2Transform& T, const b2Vec2& v) {
    return b2MulT(T.R, v - T.position);
}

inline float32 b2Abs(float32 a) {
    return a > 0.0f ? a : -a;
}
inline b2Vec2 b2Abs(const b2Vec2& a) {
    return b2Vec2(b2Abs(a.x), b2Abs(a.y));
}
inline b2Mat22 b2Abs(const b2Mat22& A) {
    return b2Mat22(b2Abs(A.col1), b2Abs(A.col2));
}

template <typename T>
inline T b2Min(T a, T b) {
    return a < b ? a : b;
}
template <typename T>
inline T b2Max(T a, T b) {
    return a > b ? a : b;
}
inline b2Vec2 b2Min(const b2Vec2& a, const b2Vec2& b) {
    return b2Vec2(b2Min(a.x, b.x), b2Min(a.y, b.y));
}
inline b2Vec2 b2Max(const b2Vec2& a, const b2Vec2& b) {
    return b2Vec2(b2Max(a.x, b.x), b2Max(a.y, b.y));
}
template <typename T>
inline T b2Clamp(T a, T low, T high) {
    return b2Max(low, b2Min(a, high));
}
