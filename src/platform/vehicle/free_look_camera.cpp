/*
 * Builds the camera's pose each frame from a stored yaw and pitch: axis input turns them,
 * recentring may pull the yaw, SetAngles bounds both, and the position follows from the target.
 */
#include "platform/vehicle/free_look_camera.h"

#include <cmath>

#include "platform/scene/engine.h"

namespace skarveld {
namespace {

FreeLookCamera::AxisHook& Hook() {
    static FreeLookCamera::AxisHook hook;
    return hook;
}

constexpr float kStillAxis = 1e-4f;  // axis values below this count as no input

}  // namespace

void FreeLookCamera::SetInputAxisHook(AxisHook hook) { Hook() = std::move(hook); }

float FreeLookCamera::ReadAxis(std::string_view axis) {
    const AxisHook& hook = Hook();
    if (!hook) return 0.0f;
    float value = hook(axis);
    return Mathf::IsFinite(value) ? value : 0.0f;
}

void FreeLookCamera::SetAngles(float yaw, float pitch) {
    yaw_ = Mathf::WrapDegrees(yaw);
    pitch_ = Mathf::Clamp(pitch, minPitch, maxPitch);
}

void FreeLookCamera::OnLateUpdate() {
    if (!target) return;
    float dt = Time().deltaTime;
    float x = ReadAxis("Mouse X");
    float y = ReadAxis("Mouse Y");
    bool moved = std::fabs(x) > kStillAxis || std::fabs(y) > kStillAxis;
    float yaw = yaw_ + x * xSpeed * dt;
    float pitch = pitch_ - y * ySpeed * dt;
    // At a rate of 2 and a frame of 0.02 s this closes 4% of the remaining angle, so the swing
    // slows as it nears the heading.
    if (recentering && !moved) yaw = Mathf::LerpAngle(yaw, EulerAngles(target->Rotation()).y, recenterRate * dt);
    SetAngles(yaw, pitch);

    Vector3 focus = target->Position() + Vec3::Up * height;
    Quaternion orbit = Euler(pitch_, yaw_, 0.0f);
    // Stepping back along the orbit's own forward keeps the focus point in the centre of the view.
    GameObject().SetPositionAndRotation(focus - Rotate(orbit, Vec3::Forward) * radius, orbit);
}

}  // namespace skarveld
