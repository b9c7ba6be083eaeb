#pragma once
/// Vectors, rotations and the small helpers that the rules use for smoothing and angles.
///
/// Space is metres with +x right, +y up and +z forward (left-handed). Euler angles are degrees,
/// applied z, then x, then y, and read back in 0..360. Positive yaw turns right and positive pitch
/// dips the nose. Nothing here returns a NaN for a zero vector, a zero scale or a zero time step.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace skarveld {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

namespace Vec3 {
inline constexpr Vector3 Zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 One{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Forward{0.0f, 0.0f, 1.0f};
}  // namespace Vec3

/// An RGBA colour with components in 0..1.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    /// A colour from 0..255 components, as designers write them.
    static constexpr Color Bytes(int red, int green, int blue, int alpha = 255) {
        return {red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f};
    }
    /// Hue, saturation and value in 0..1.
    static Color Hsv(float hue, float saturation, float value, float alpha = 1.0f);

    bool operator==(const Color&) const = default;
};

Color Lerp(const Color& a, const Color& b, float t);

namespace Mathf {
inline constexpr float Pi = 3.14159265358979f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;
inline constexpr float Epsilon = 1e-6f;

inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
/// Interpolates with t clamped to 0..1.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
/// Where v lies between a and b, clamped to 0..1; 0 when a equals b.
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
/// t wrapped into 0..length.
inline float Repeat(float t, float length) {
    if (length <= 0.0f) return 0.0f;
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
inline float PingPong(float t, float length) {
    if (length <= 0.0f) return 0.0f;
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}
/// The shortest difference between two angles in degrees, in -180..180.
inline float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    return delta > 180.0f ? delta - 360.0f : delta;
}
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
    return MoveTowards(current, current + DeltaAngle(current, target), maxDelta);
}
inline float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}
/// An angle in degrees folded into 0..360.
inline float WrapDegrees(float a) { return Repeat(a, 360.0f) == 360.0f ? 0.0f : Repeat(a, 360.0f); }
/// The smoothing factor clamp01(rate * dt) used with Lerp by frame time.
inline float SmoothFactor(float rate, float dt) { return Clamp01(rate * dt); }
/// Critically damped smoothing toward a target, as a spring with the given smooth time (s).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt, float maxSpeed = 1e30f);
inline int RoundToInt(float v) { return static_cast<int>(std::lround(v)); }
inline int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
inline int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
/// True when v is a real number (no NaN and no infinity).
inline bool IsFinite(float v) { return std::isfinite(v); }
}  // namespace Mathf

// ---- vectors ----
float Magnitude(const Vector3& v);
float SqrMagnitude(const Vector3& v);
/// The unit vector along v, or zero for a vector too short to have a direction.
Vector3 Normalized(const Vector3& v);
Vector2 Normalized(const Vector2& v);
float Distance(const Vector3& a, const Vector3& b);
float Dot(const Vector3& a, const Vector3& b);
Vector3 Cross(const Vector3& a, const Vector3& b);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance);
Vector3 ClampMagnitude(const Vector3& v, float maxLength);
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
Vector3 Project(const Vector3& v, const Vector3& onNormal);
Vector3 Scale(const Vector3& a, const Vector3& b);
/// The unsigned angle between two directions in degrees (0 when either is zero).
float Angle(const Vector3& from, const Vector3& to);
/// The angle from one direction to another about an axis, in -180..180 degrees.
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
bool IsFinite(const Vector3& v);

// ---- rotations ----
/// The rotation of Euler angles in degrees: z first, then x, then y.
Quaternion Euler(float x, float y, float z);
inline Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
/// The Euler angles of a rotation in degrees, each in 0..360.
Vector3 EulerAngles(const Quaternion& q);
Quaternion AngleAxis(float degrees, const Vector3& axis);
/// A rotation whose forward is the given direction and whose up leans toward `up`; identity for a
/// zero direction.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vec3::Up);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
Quaternion Inverse(const Quaternion& q);
/// The angle in degrees between two rotations.
float Angle(const Quaternion& a, const Quaternion& b);
Vector3 Rotate(const Quaternion& q, const Vector3& v);
inline constexpr Quaternion Identity() { return Quaternion(1.0f, 0.0f, 0.0f, 0.0f); }

/// Translation, rotation and scale in one matrix.
Matrix4 Trs(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
Vector3 TransformPoint(const Matrix4& m, const Vector3& p);
Vector3 TransformVector(const Matrix4& m, const Vector3& v);

/// An axis-aligned box.
struct Bounds {
    Vector3 center{};
    Vector3 size{};

    Vector3 Min() const { return center - size * 0.5f; }
    Vector3 Max() const { return center + size * 0.5f; }
    bool Contains(const Vector3& p) const;
    bool Intersects(const Bounds& other) const;
    void Encapsulate(const Vector3& p);
};

/// A screen or canvas rectangle: x and y of the lower left corner, width and height.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool Contains(const Vector2& p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool operator==(const Rect&) const = default;
};

}  // namespace skarveld
