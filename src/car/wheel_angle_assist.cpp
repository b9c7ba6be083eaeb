#include "car/wheel_angle_assist.h"

#include "platform/scene/engine.h"

namespace skarveld {
namespace {

constexpr float kLockDegrees = 30.0f;
// The wheel model faces backward along its own z, so a target straight behind reads 0.
constexpr float kModelYawOffset = 180.0f;  // degrees

}  // namespace

void WheelAngleAssist::OnStart() {
    if (!LookTarget) SetEnabled(false);
}

void WheelAngleAssist::OnUpdate() {
    if (!LookTarget) return;
    Object& wheel = GameObject();
    wheel.LookAt(LookTarget->Position());
    const Vector3 angles = wheel.LocalEulerAngles();
    ClampedAngle = Mathf::Clamp(angles.y - kModelYawOffset, -kLockDegrees, kLockDegrees);
    wheel.SetLocalEulerAngles({angles.x, ClampedAngle, angles.z});
}

void JustRotate::OnUpdate() {
    if (canRotate) GameObject().Rotate({0.0f, 0.0f, speed * Time().deltaTime});
}

}  // namespace skarveld
