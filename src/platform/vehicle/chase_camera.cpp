#include "platform/vehicle/chase_camera.h"

#include <cmath>

#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/scene/engine.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_scene.h"

namespace skarveld {
namespace {

constexpr float kWallClearance = 0.3f;    // m kept between the camera and what it would pass into
constexpr float kPivotHeight = 1.0f;      // m above the car's origin from which walls are tested
constexpr float kTiltRate = 3.0f;         // 1/s
constexpr float kSpeedPullBack = 0.01f;   // m further back per km/h
constexpr float kWidestAtSpeed = 250.0f;  // km/h at which the view is widest

}  // namespace

void ChaseCamera::OnAwake() {
    if (GetComponent<Camera>() == nullptr) GameObject().AddComponent<Camera>();
}

void ChaseCamera::OnFixedUpdate() {
    // The car has not moved yet in this step: this is the pose that drawing interpolates from.
    VehicleController* car = Target();
    if (car == nullptr) return;
    stepStartPosition_ = car->GameObject().Position();
    stepStartRotation_ = car->GameObject().Rotation();
    stepStartValid_ = true;
}

void ChaseCamera::DrawnPose(VehicleController& car, Vector3& position, Quaternion& rotation) const {
    Object& body = car.GameObject();
    position = body.Position();
    rotation = body.Rotation();
    Rigidbody* rigidbody = car.Body();
    if (!stepStartValid_ || rigidbody == nullptr || rigidbody->Interpolation() != RigidbodyInterpolation::Interpolate)
        return;
    // The share of a step that has passed since the last one, as drawing will use it after this frame.
    const TimeState& time = Time();
    float t = static_cast<float>((time.time - time.fixedTime) / time.fixedDeltaTime);
    t = Mathf::Clamp01(std::isfinite(t) ? t : 1.0f);
    position = Lerp(stepStartPosition_, position, t);
    rotation = Slerp(stepStartRotation_, rotation, t);
}

void ChaseCamera::OnStart() {
    if (vehicleScene && vehicleScene->ActivePlayerCamera() == nullptr) vehicleScene->RegisterPlayerCamera(this);
}

void ChaseCamera::OnDestroy() {
    if (vehicleScene && vehicleScene->ActivePlayerCamera() == this) vehicleScene->RegisterPlayerCamera(nullptr);
}

void ChaseCamera::SetMode(CameraMode mode) {
    if (mode_ != mode) snapNext_ = true;
    mode_ = mode;
}

VehicleController* ChaseCamera::Target() const {
    if (VehicleController* car = target_.Get()) return car;
    return vehicleScene ? vehicleScene->ActivePlayerVehicle() : nullptr;
}

void ChaseCamera::SetTarget(VehicleController* target) {
    target_ = target;
    snapNext_ = true;
}

void ChaseCamera::Snap() { snapNext_ = true; }

void ChaseCamera::OnVehicleCrash(float relativeSpeed) {
    // The reactions belong to the trailing view; from the hood or the wheel a
    // shake would only blur.
    if (!IsActiveAndEnabled() || mode_ != CameraMode::ThirdPerson || !hooks) return;
    if (relativeSpeed < kCrashMediumSpeed) {
        hooks->CameraCrash(kCrashSmall);
    } else if (relativeSpeed < kCrashHighSpeed) {
        hooks->CameraCrash(kCrashMedium);
        hooks->CrashVoiceLine();
    } else {
        hooks->CameraCrash(kCrashHigh);
    }
}

void ChaseCamera::OnLateUpdate() {
    VehicleController* car = Target();
    if (car == nullptr) return;
    bool snap = snapNext_;
    snapNext_ = false;
    Vector3 at;
    Quaternion facing;
    DrawnPose(*car, at, facing);
    switch (mode_) {
        case CameraMode::ThirdPerson: FollowBehind(*car, at, facing, Time().deltaTime, snap); break;
        case CameraMode::FirstPerson:
            SitOn(*car, at, facing, hoodOffset, hoodAnchor_ ? hoodAnchor_.Get() : car->hoodCameraAnchor.Get());
            break;
        case CameraMode::Wheel: SitOn(*car, at, facing, wheelOffset, nullptr); break;
    }
    if (Camera* camera = GetComponent<Camera>()) {
        float widen = Mathf::Clamp01(car->Speed() / kWidestAtSpeed);
        camera->fieldOfView = fieldOfView + speedFieldOfView * widen * widen;
    }
}

void ChaseCamera::FollowBehind(VehicleController& car, const Vector3& at, const Quaternion& facing, float dt,
                               bool snap) {
    // Follow the heading of the travel when reversing, so the view does not swing
    // round.
    float heading = EulerAngles(facing).y;
    if (car.Direction() < 0 && car.Speed() > 5.0f) heading += 180.0f;
    yaw_ = snap ? heading : Mathf::LerpAngle(yaw_, heading, tpsRotationDamping * dt);

    float lean = Mathf::Clamp(-car.SlipAngle() / 3.0f, -tpsTiltMaximum, tpsTiltMaximum);
    tilt_ = snap ? lean : Mathf::Lerp(tilt_, lean, kTiltRate * dt);

    float distance = tpsDistance + std::min(car.Speed() * kSpeedPullBack, tpsMaxZDistanceOffset);
    Quaternion around = Euler(0.0f, yaw_, 0.0f);
    Vector3 pivot = at + Vec3::Up * kPivotHeight;
    Vector3 wanted = at + Rotate(around, Vector3(tpsOffsetX, tpsHeight + tpsOffsetY, -distance));
    Vector3 placed = KeepOutOfWalls(pivot, wanted);

    Vector3 look = pivot + Rotate(around, Vector3(tpsOffsetX, 0.0f, 0.0f)) - placed;
    Quaternion view = LookRotation(look) * Euler(0.0f, 0.0f, tilt_);
    GameObject().SetPositionAndRotation(placed, view);
}

void ChaseCamera::SitOn(VehicleController& car, const Vector3& at, const Quaternion& facing, const Vector3& offset,
                        Object* anchor) {
    Object& body = car.GameObject();
    // An anchor on the body is drawn where the body is drawn: carry it over from the physics pose.
    Vector3 local = anchor != nullptr ? body.InverseTransformPoint(anchor->Position()) : offset;
    GameObject().SetPositionAndRotation(at + Rotate(facing, Scale(local, body.LossyScale())), facing);
}

Vector3 ChaseCamera::KeepOutOfWalls(const Vector3& pivot, const Vector3& wanted) const {
    PhysicsWorld* world = GetEngine().System<PhysicsWorld>();
    Vector3 toward = wanted - pivot;
    float length = Magnitude(toward);
    if (world == nullptr || length <= kWallClearance) return wanted;
    Vector3 direction = toward / length;
    // The car's own colliders must not count as walls: skip every hit on the
    // followed body.
    VehicleController* car = Target();
    const Rigidbody* own = car != nullptr ? car->Body() : nullptr;
    for (const RaycastHit& hit : world->RaycastAll(pivot, direction, length + kWallClearance, occluderMask)) {
        if (own != nullptr && hit.rigidbody == own) continue;
        return pivot + direction * std::max(0.0f, hit.distance - kWallClearance);
    }
    return wanted;
}

}  // namespace skarveld
