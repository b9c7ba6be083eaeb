/*
 * Implements the game's vector, quaternion, matrix, colour and box helpers on top of GLM.
 * Degenerate input gets a defined answer instead of a division by zero: Normalized returns the
 * zero vector for anything too short, and the rotation builders test for exactly that and fall
 * back to the identity or another axis. Angles go in and out in degrees and are converted only
 * around the trigonometric calls.
 */
#include "platform/math/math.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

namespace skarveld {

namespace {
constexpr float kTinyLength = 1e-5f;  // shorter vectors have no direction
}

// Hue counts in whole turns, and each sixth of a turn is one sector. Hue 0.25 at full saturation
// and value gives h = 1.5, sector 1, f = 0.5 and q = 0.5, so the colour is (0.5, 1, 0).
Color Color::Hsv(float hue, float saturation, float value, float alpha) {
    float h = Mathf::Repeat(hue, 1.0f) * 6.0f;
    // The remainder brings h = 6, should rounding produce it, back to sector 0.
    int sector = static_cast<int>(std::floor(h)) % 6;
    float f = h - std::floor(h);
    float p = value * (1 - saturation);
    float q = value * (1 - saturation * f);
    float t = value * (1 - saturation * (1 - f));
    switch (sector) {
        case 0: return {value, t, p, alpha};
        case 1: return {q, value, p, alpha};
        case 2: return {p, value, t, alpha};
        case 3: return {p, q, value, alpha};
        case 4: return {t, p, value, alpha};
        default: return {value, p, q, alpha};
    }
}

Color Lerp(const Color& a, const Color& b, float t) {
    t = Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Moves like a critically damped spring. The caller must keep `velocity` between calls, as it
// carries the motion on. From 0 to 10 with velocity 0, smoothTime 1 and dt 0.5, exp is about
// 0.368, the result about 2.63 and the new velocity about 7.37.
float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt, float maxSpeed) {
    // Velocity stays untouched here, and the division by dt below never sees zero.
    if (dt <= 0.0f) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = (current - change) + (change + temp) * exp;
    // True when the step reached or passed the target from either side; the value then stops there
    // with velocity 0.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = (output - target) / dt;
    }
    return output;
}

float Magnitude(const Vector3& v) { return std::sqrt(glm::dot(v, v)); }
float SqrMagnitude(const Vector3& v) { return glm::dot(v, v); }

Vector3 Normalized(const Vector3& v) {
    float length = Magnitude(v);
    return length > kTinyLength ? v / length : Vector3(0.0f);
}

Vector2 Normalized(const Vector2& v) {
    float length = std::sqrt(glm::dot(v, v));
    return length > kTinyLength ? v / length : Vector2(0.0f);
}

float Distance(const Vector3& a, const Vector3& b) { return Magnitude(a - b); }
float Dot(const Vector3& a, const Vector3& b) { return glm::dot(a, b); }
Vector3 Cross(const Vector3& a, const Vector3& b) { return glm::cross(a, b); }
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
    Vector3 delta = target - current;
    float length = Magnitude(delta);
    // Returning the target itself avoids overshoot and lets callers compare for arrival.
    if (length <= maxDistance || length < kTinyLength) return target;
    return current + delta / length * maxDistance;
}

Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    float length = Magnitude(v);
    return length > maxLength && length > 0.0f ? v * (maxLength / length) : v;
}

// The normal need not have unit length, since the division is by its squared length: (3, 4, 0) on
// (2, 0, 0) gives 6 / 4 = 1.5 and so (3, 0, 0).
Vector3 Project(const Vector3& v, const Vector3& onNormal) {
    float sqr = SqrMagnitude(onNormal);
    return sqr < kTinyLength * kTinyLength ? Vector3(0.0f) : onNormal * (glm::dot(v, onNormal) / sqr);
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) { return v - Project(v, planeNormal); }
Vector3 Scale(const Vector3& a, const Vector3& b) { return a * b; }

float Angle(const Vector3& from, const Vector3& to) {
    float denominator = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the cosine slightly past 1, where acos would return NaN.
    float cosine = Mathf::Clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

// From (1, 0, 0) to (0, 1, 0) about (0, 0, 1) is +90, and the reverse is -90. A zero product
// counts as positive.
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    float unsignedAngle = Angle(from, to);
    float sign = glm::dot(axis, glm::cross(from, to)) < 0.0f ? -1.0f : 1.0f;
    return unsignedAngle * sign;
}

bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    Vector3 unit = Normalized(axis);
    if (unit == Vector3(0.0f)) return Identity();
    return glm::angleAxis(degrees * Mathf::Deg2Rad, unit);
}

// The rightmost factor acts first: z, then x, then y. EulerAngles relies on this order.
Quaternion Euler(float x, float y, float z) {
    return AngleAxis(y, Vec3::Up) * AngleAxis(x, Vec3::Right) * AngleAxis(z, Vec3::Forward);
}

Vector3 EulerAngles(const Quaternion& q) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // GLM stores matrices by column, so the indices are swapped here.
    auto at = [&](int row, int col) { return m[col][row]; };
    float sinX = Mathf::Clamp(-at(1, 2), -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y = 0.0f;
    float z = 0.0f;
    if (std::fabs(sinX) < 0.99999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // Within about 0.26 degrees of looking straight up or down, y and z turn about the same
        // axis; z stays 0 and y takes the whole turn.
        y = std::atan2(-at(2, 0), at(0, 0));
    }
    return {Mathf::WrapDegrees(x * Mathf::Rad2Deg), Mathf::WrapDegrees(y * Mathf::Rad2Deg),
            Mathf::WrapDegrees(z * Mathf::Rad2Deg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 z = Normalized(forward);
    if (z == Vector3(0.0f)) return Identity();
    Vector3 x = Normalized(glm::cross(up, z));
    if (x == Vector3(0.0f)) {
        // Looking straight along `up`: any right-hand vector square to it will do.
        x = Normalized(glm::cross(std::fabs(z.y) < 0.9f ? Vec3::Up : Vec3::Forward, z));
        if (x == Vector3(0.0f)) x = Vec3::Right;
    }
    // Recomputed from z and x, so `up` is only a hint and need not be square to `forward`.
    Vector3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::normalize(glm::slerp(a, b, Mathf::Clamp01(t)));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, hence the absolute value.
    float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(std::min(d, 1.0f)) * 2.0f * Mathf::Rad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    // Angle reports differences below about 0.16 degrees as 0, so this snaps to the end and avoids
    // dividing by zero.
    if (angle <= 0.0f) return to;
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = Normalized(from);
    Vector3 b = Normalized(to);
    if (a == Vector3(0.0f) || b == Vector3(0.0f)) return Identity();
    float d = glm::dot(a, b);
    if (d > 1.0f - 1e-6f) return Identity();
    // Opposite directions leave the axis open, so any one square to `a` serves; Up steps in when
    // `a` lies along Right.
    if (d < -1.0f + 1e-6f) {
        Vector3 axis = Normalized(glm::cross(Vec3::Right, a));
        if (axis == Vector3(0.0f)) axis = Normalized(glm::cross(Vec3::Up, a));
        return AngleAxis(180.0f, axis);
    }
    return glm::normalize(glm::rotation(a, b));
}

Quaternion Inverse(const Quaternion& q) { return glm::inverse(q); }
Vector3 Rotate(const Quaternion& q, const Vector3& v) { return q * v; }

// Scaling the rotation's columns means that a point is scaled first, then rotated, then moved.
Matrix4 Trs(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    Matrix4 m = glm::mat4_cast(rotation);
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vector4(position, 1.0f);
    return m;
}

// With w = 1 the translation applies; TransformVector uses 0 to leave it out.
Vector3 TransformPoint(const Matrix4& m, const Vector3& p) { return Vector3(m * Vector4(p, 1.0f)); }
Vector3 TransformVector(const Matrix4& m, const Vector3& v) { return Vector3(m * Vector4(v, 0.0f)); }

bool Bounds::Contains(const Vector3& p) const {
    Vector3 lo = Min();
    Vector3 hi = Max();
    return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
}

// Boxes that merely touch count as intersecting.
bool Bounds::Intersects(const Bounds& other) const {
    Vector3 a0 = Min(), a1 = Max(), b0 = other.Min(), b1 = other.Max();
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

// Works on the corners: a box from -1 to 1 that takes in 3 gets centre 1 and size 4 on that axis.
void Bounds::Encapsulate(const Vector3& p) {
    Vector3 lo = glm::min(Min(), p);
    Vector3 hi = glm::max(Max(), p);
    center = (lo + hi) * 0.5f;
    size = hi - lo;
}

}  // namespace skarveld
