/*
 * Steers a car by geometry: Create makes a frame object with an aim point as its child, Follow
 * moves both with the target, and SteerAngle and PoseWheels then turn objects on the car toward
 * that point. Create must come before the others, and Follow before the angles are read, since
 * they use wherever the aim point was last left. KeepUpright stands apart and needs none of this
 * state.
 */
#include "car/follow_steering.h"

#include "platform/scene/object.h"
#include "platform/scene/scene.h"

namespace skarveld {

namespace {
/// An angle in 0..360 read as -180..180.
float Signed(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

/// True when an angle in 0..360 lies strictly beyond `limit` either way of 0.
bool Beyond(float degrees, float limit) { return degrees > limit && degrees < 360.0f - limit; }
}  // namespace

void FollowSteering::Create(Object& car, Object* parent) {
    Scene& scene = car.GetScene();
    Object& frame = scene.CreateObject(car.Name() + " FollowObj", parent);
    followObj = &frame;
    followPoint = &scene.CreateObject("FollowPoint", &frame);
}

void FollowSteering::Follow(const Object& target, float extraYaw, const Vector3& aimOffset) {
    Object& frame = *followObj;
    Quaternion rotation = target.Rotation();
    // Multiplied on the right, the extra yaw turns about the target's own up axis, even when the
    // target is tilted.
    if (extraYaw != 0.0f) rotation = rotation * Euler(0.0f, extraYaw, 0.0f);
    frame.SetPositionAndRotation(target.Position(), rotation);
    followPoint->SetLocalPosition(aimOffset);
}

Vector3 FollowSteering::AimPoint() const { return followPoint->Position(); }

float FollowSteering::SteerAngle(Object& lookAt) const {
    Vector3 aim = AimPoint();
    // Taking the look-at object's own height keeps a target above or below from adding pitch, so
    // only the heading difference reaches the yaw.
    aim.y = lookAt.Position().y;
    lookAt.LookAt(aim);
    return lookAt.LocalEulerAngles().y;
}

void FollowSteering::PoseWheels(const std::array<Object*, 4>& wheels, float speedKmh, float dt) const {
    Object* lead = wheels[0];
    // The other three wheels copy from this one, so without it none is posed.
    if (lead == nullptr) return;
    Vector3 aim = AimPoint();
    aim.y = lead->Position().y;
    lead->LookAt(aim);
    Vector3 local = lead->LocalEulerAngles();
    // The angle is signed before clamping: 350 becomes -10 and is kept, while 45 is cut to 30.
    // Clamping 350 directly would give full lock the wrong way.
    local.y = Mathf::Clamp(Signed(local.y), -kWheelYawLimit, kWheelYawLimit);
    lead->SetLocalEulerAngles(local);
    lead->Rotate({kWheelSpinPerKmh * speedKmh * dt, 0.0f, 0.0f});
    const Quaternion pose = lead->LocalRotation();
    if (wheels[1] != nullptr) wheels[1]->SetLocalRotation(pose);
    const float spin = lead->LocalEulerAngles().x;
    for (int rear = 2; rear < 4; ++rear)
        if (wheels[rear] != nullptr) wheels[rear]->SetLocalEulerAngles({spin, 0.0f, 0.0f});
}

int FollowSteering::KeepUpright(Object& car) {
    int corrections = 0;
    Vector3 angles = car.EulerAngles();
    // With a limit of 30, 45 is corrected, but 350 is only 10 degrees the other way and passes.
    if (Beyond(angles.x, kPitchLimit)) {
        car.SetEulerAngles({0.0f, angles.y, angles.z});
        ++corrections;
    }
    // Read again because the levelling above may have changed the angles.
    angles = car.EulerAngles();
    if (Beyond(angles.z, kRollLimit)) {
        car.SetEulerAngles({angles.x, angles.y, 0.0f});
        ++corrections;
    }
    return corrections;
}

}  // namespace skarveld
