/*
 * Supplies float helpers, 2D and 3D vectors, and the rotations, springs and blends built on them.
 * The functions keep no state of their own; SmoothDamp relies on the caller to hold its velocity
 * from one step to the next. The Vec2 spring runs through the Vec3 one, and the Vec3 RotateZ
 * through the Vec2 one, so a change to either reaches both. Vector equality is exact, while
 * Approximately compares scalars with a tolerance.
 */
#pragma once
// Vector and angle maths shared by every platform folder (the engine, input, the widgets, drawing).
// Header only; it depends on nothing. Rotation is about z only, in degrees. The engine spells these
// names engine::Vec2, engine::Lerp, ... (platform/engine/Math.h).

#include <algorithm>
#include <cmath>
#include <limits>

namespace math {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegreesToRadians = kPi / 180.0f;
constexpr float kRadiansToDegrees = 180.0f / kPi;

inline float Radians(float degrees) { return degrees * kDegreesToRadians; }
inline float Degrees(float radians) { return radians * kRadiansToDegrees; }
// The upper limit is applied first, so the lower one wins if they are swapped: Clamp(5, 10, 0)
// gives 10.
inline float Clamp(float value, float low, float high) { return std::max(low, std::min(high, value)); }
inline float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// t may run past the ends: from 0 to 10 at 1.5 gives 15, where Lerp would stop at 10.
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Sign as game engines define it: 0 counts as positive.
inline float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }
inline bool Approximately(float a, float b) {
    // The tolerance grows with the larger value, and a floor of about 9.5e-7 takes over near zero.
    // Around 1000 it is 0.001, so 1000 and 1000.0005 count as equal.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1920929e-7f * 8.0f);
}
inline float MoveTowards(float current, float target, float maxDelta) {
    // The last step lands exactly on the target: from 9 towards 10 with maxDelta 3 gives 10, not
    // 12. A negative maxDelta moves away from the target.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}
// Wraps to [-180, 180).
inline float NormalizeAngle(float degrees) {
    // The shift by 180 puts the wrap at the ends of the range: 270 becomes 450, then 90, then -90.
    // fmod keeps the sign of its input, so -190 gives -10 and needs the extra 360 to end at 170.
    float wrapped = std::fmod(degrees + 180.0f, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    return wrapped - 180.0f;
}

struct SinCos {
    float sin;
    float cos;
};
// Quarter turns give exact results, so that a board rotated by 90 degrees keeps whole coordinates.
inline SinCos SinCosDegrees(float degrees) {
    // The wrapped angle is used to recognise the quarter turns: -90 becomes 270 and gives sine -1,
    // cosine 0. The comparisons are exact, so an angle just off a quarter turn goes through
    // std::sin and std::cos.
    float turned = std::fmod(degrees, 360.0f);
    if (turned < 0.0f) turned += 360.0f;
    if (turned == 0.0f) return {0.0f, 1.0f};
    if (turned == 90.0f) return {1.0f, 0.0f};
    if (turned == 180.0f) return {0.0f, -1.0f};
    if (turned == 270.0f) return {-1.0f, 0.0f};
    float radians = Radians(degrees);
    return {std::sin(radians), std::cos(radians)};
}

struct Vec3;

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}
    // Explicit because it drops z. The body has to wait until Vec3 is a complete type, further
    // down.
    explicit constexpr Vec2(const Vec3& v);

    static constexpr Vec2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vec2 One() { return {1.0f, 1.0f}; }
    static constexpr Vec2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vec2 Right() { return {1.0f, 0.0f}; }

    float SqrLength() const { return x * x + y * y; }
    float Length() const { return std::sqrt(SqrLength()); }
    Vec2 Normalized() const;

    Vec2& operator+=(Vec2 other) { x += other.x; y += other.y; return *this; }
    Vec2& operator-=(Vec2 other) { x -= other.x; y -= other.y; return *this; }
    Vec2& operator*=(float factor) { x *= factor; y *= factor; return *this; }
    Vec2& operator/=(float divisor) { x /= divisor; y /= divisor; return *this; }
};

inline constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline constexpr Vec2 operator-(Vec2 a) { return {-a.x, -a.y}; }
inline constexpr Vec2 operator*(Vec2 a, float factor) { return {a.x * factor, a.y * factor}; }
inline constexpr Vec2 operator*(float factor, Vec2 a) { return {a.x * factor, a.y * factor}; }
// The divisor is not checked; Normalized tests the length before it divides.
inline constexpr Vec2 operator/(Vec2 a, float divisor) { return {a.x / divisor, a.y / divisor}; }
inline constexpr bool operator==(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }
inline constexpr bool operator!=(Vec2 a, Vec2 b) { return !(a == b); }
inline float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
// The z part of the 3D cross product: positive when b lies counter-clockwise of a, as for Right
// and Up, which give 1. SignedAngle takes its sign from here.
inline float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
inline float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    t = Clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}
// Below this length a vector has no direction and normalises to zero.
inline Vec2 Vec2::Normalized() const {
    float length = Length();
    return length > 1e-5f ? Vec2{x / length, y / length} : Vec2{};
}

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float xValue, float yValue, float zValue = 0.0f) : x(xValue), y(yValue), z(zValue) {}
    constexpr Vec3(Vec2 v, float zValue = 0.0f) : x(v.x), y(v.y), z(zValue) {}  // NOLINT: implicit by design

    static constexpr Vec3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vec3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vec3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vec3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vec3 Forward() { return {0.0f, 0.0f, 1.0f}; }

    constexpr Vec2 XY() const { return {x, y}; }
    float SqrLength() const { return x * x + y * y + z * z; }
    float Length() const { return std::sqrt(SqrLength()); }
    Vec3 Normalized() const;

    Vec3& operator+=(Vec3 other) { x += other.x; y += other.y; z += other.z; return *this; }
    Vec3& operator-=(Vec3 other) { x -= other.x; y -= other.y; z -= other.z; return *this; }
    Vec3& operator*=(float factor) { x *= factor; y *= factor; z *= factor; return *this; }
    Vec3& operator/=(float divisor) { x /= divisor; y /= divisor; z /= divisor; return *this; }
};

// Defined here because it reads the fields of Vec3.
inline constexpr Vec2::Vec2(const Vec3& v) : x(v.x), y(v.y) {}

inline constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline constexpr Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
inline constexpr Vec3 operator*(Vec3 a, float factor) { return {a.x * factor, a.y * factor, a.z * factor}; }
inline constexpr Vec3 operator*(float factor, Vec3 a) { return {a.x * factor, a.y * factor, a.z * factor}; }
inline constexpr Vec3 operator/(Vec3 a, float divisor) { return {a.x / divisor, a.y / divisor, a.z / divisor}; }
inline constexpr bool operator==(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
inline constexpr bool operator!=(Vec3 a, Vec3 b) { return !(a == b); }
inline float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// The order of the arguments sets the sign: Right with Up gives Forward, and Up with Right gives
// its negative.
inline Vec3 CrossProduct(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
// Multiplies component by component; use Dot for the scalar product.
inline Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    t = Clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}
inline Vec3 Vec3::Normalized() const {
    float length = Length();
    // The same length limit as for Vec2, so that a tiny vector gives zero and not a division by
    // almost nothing.
    return length > 1e-5f ? Vec3{x / length, y / length, z / length} : Vec3{};
}

// Unsigned angle in degrees between two directions; 0 when either has no length.
inline float Angle(Vec2 from, Vec2 to) {
    // One root of the product of squares stands for the product of both lengths.
    float denominator = std::sqrt(from.SqrLength() * to.SqrLength());
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the quotient slightly past 1 for parallel vectors, and acos would then
    // return NaN.
    float cosine = Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return Degrees(std::acos(cosine));
}
// Signed angle about z in degrees: positive when `to` lies counter-clockwise of `from`.
inline float SignedAngle(Vec2 from, Vec2 to) { return Angle(from, to) * Sign(Cross(from, to)); }

// Counter-clockwise rotation about z.
inline Vec2 RotateZ(Vec2 v, float degrees) {
    SinCos turn = SinCosDegrees(degrees);
    // With the exact quarter turns, (3, 0) by 90 degrees gives exactly (0, 3).
    return {v.x * turn.cos - v.y * turn.sin, v.x * turn.sin + v.y * turn.cos};
}
inline Vec3 RotateZ(Vec3 v, float degrees) {
    // z passes through unchanged, since the turn is about that axis.
    Vec2 turned = RotateZ(v.XY(), degrees);
    return {turned.x, turned.y, v.z};
}
// The z rotation in degrees that turns the up direction (0, 1) onto `direction`.
inline float LookRotationZ(Vec2 direction) {
    // A zero vector points nowhere, so it asks for no turn.
    if (direction.SqrLength() == 0.0f) return 0.0f;
    // Turning (0, 1) by an angle gives (-sin, cos), so the angle is atan2(-x, y): the direction
    // (1, 0) gives -90, a clockwise quarter turn.
    return Degrees(std::atan2(-direction.x, direction.y));
}

// Critically damped spring towards `target`, the form game engines use: it never overshoots.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed = std::numeric_limits<float>::infinity()) {
    // The lower bound keeps omega finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    // Speed is limited by shortening the distance the spring sees. With maxSpeed 10 and smoothTime
    // 0.5 the limit is 5, so going from 0 to 100 works towards 5 in this step. The infinite
    // default changes nothing.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    // The caller must pass the same velocity variable on the next step; starting from zero each
    // time would lose the motion built up so far.
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Both sides agree when the output has gone past the real target, from below or from above. It
    // then snaps to the target, and the velocity works out as 0 because output has just been set
    // equal to originalTarget.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        velocity = deltaTime > 0.0f ? (output - originalTarget) / deltaTime : 0.0f;
    }
    return output;
}

inline Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                       float maxSpeed = std::numeric_limits<float>::infinity()) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vec3 change = current - target;
    Vec3 originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    float sqrLength = change.SqrLength();
    // The limit is on the length, not on the separate axes, so the direction of travel is kept:
    // (6, 8, 0) with a limit of 5 becomes (3, 4, 0).
    if (sqrLength > maxChange * maxChange) change = change / std::sqrt(sqrLength) * maxChange;
    target = current - change;
    Vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vec3 output = target + (change + temp) * decay;
    // A positive dot product means the output lies beyond the target as seen from the start, the
    // vector form of the scalar overshoot test.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        velocity = deltaTime > 0.0f ? (output - originalTarget) / deltaTime : Vec3{};
    }
    return output;
}

inline Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float deltaTime,
                       float maxSpeed = std::numeric_limits<float>::infinity()) {
    Vec3 velocity3(velocity);
    Vec3 result = SmoothDamp(Vec3(current), Vec3(target), velocity3, smoothTime, deltaTime, maxSpeed);
    // The Vec3 spring worked on a copy, so its velocity has to be written back or the next step
    // would start from the old one.
    velocity = velocity3.XY();
    return result.XY();
}

// Spherical interpolation of directions (and linear of lengths), t clamped to [0, 1].
inline Vec3 Slerp(Vec3 from, Vec3 to, float t) {
    t = Clamp01(t);
    float fromLength = from.Length();
    float toLength = to.Length();
    // A vector this short has no usable direction to turn, so the blend is a straight line.
    if (fromLength < 1e-6f || toLength < 1e-6f) return Lerp(from, to, t);
    Vec3 a = from / fromLength;
    Vec3 b = to / toLength;
    float cosine = Clamp(Dot(a, b), -1.0f, 1.0f);
    float angle = std::acos(cosine) * t;
    // Removing from b its part along a leaves the perpendicular part. The two span the plane of
    // the turn, and the cosine and sine of the partial angle then give a unit direction in it.
    Vec3 ortho = b - a * cosine;
    float orthoLength = ortho.Length();
    Vec3 direction;
    if (orthoLength < 1e-6f) {
        // Parallel: same direction keeps a; opposite turns about z through the perpendicular.
        if (cosine > 0.0f) {
            direction = a;
        } else {
            // Opposite vectors share no single plane, so one is picked. From Right to its opposite
            // the perpendicular is Up, and halfway the direction is Up. When a lies almost along
            // z, its cross product with Forward would nearly vanish, so Right is used.
            Vec3 perpendicular = std::fabs(a.z) < 0.999f ? CrossProduct(Vec3::Forward(), a).Normalized()
                                                          : CrossProduct(Vec3::Right(), a).Normalized();
            direction = a * std::cos(angle) + perpendicular * std::sin(angle);
        }
    } else {
        direction = a * std::cos(angle) + (ortho / orthoLength) * std::sin(angle);
    }
    // The length is blended apart from the direction: from 2 to 4 at t = 0.5 gives 3.
    return direction * (fromLength + (toLength - fromLength) * t);
}

}  // namespace math
