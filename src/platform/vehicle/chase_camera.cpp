#include "platform/vehicle/chase_camera.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/scene/engine.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_scene.h"

namespace skarveld {
namespace {

constexpr float kWallClearance = 0.3f;  // m kept between the camera and a wall when only a ray fits
constexpr float kTiltRate = 3.0f;       // 1/s
// The camera draws in toward what its wider probe meets, so a wall that comes near pulls it in over a
// few frames before the narrow probe, which no frame may cross, would have to stop it dead.
constexpr float kEarlyProbeMargin = 0.25f;     // m added to the camera's reach for the wider probe
constexpr float kPullInRate = 14.0f;           // 1/s
constexpr float kEaseOutRate = 2.5f;           // 1/s, slower, so a gap in a row of obstacles does not pump
constexpr float kSettled = 0.01f;              // m of pull-in below which the camera is back where wanted
constexpr float kLiftWhenDrawnIn = 2.0f;       // m the camera rises when drawn all the way in to the pivot
constexpr float kWidestAspect = 21.0f / 9.0f;  // the widest window whose near-plane corners must stay clear
constexpr float kSpeedPullBack = 0.01f;        // m further back per km/h
constexpr float kWidestAtSpeed = 250.0f;       // km/h at which the view is widest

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
    Vector3 pivot = at + Rotate(around, tpsPivot);
    Vector3 wanted = at + Rotate(around, Vector3(tpsOffsetX, tpsHeight + tpsOffsetY, -distance));
    Vector3 placed = KeepOutOfWalls(pivot, wanted, dt, snap);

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

Vector3 ChaseCamera::KeepOutOfWalls(const Vector3& pivot, const Vector3& wanted, float dt, bool snap) {
    Vector3 toward = wanted - pivot;
    float length = Magnitude(toward);
    if (!(length > kSettled) || !std::isfinite(length)) {
        pullIn_ = 0.0f;
        return wanted;
    }
    Vector3 direction = toward / length;
    float reach = ProbeRadius();
    float hard = ClearLength(pivot, direction, length, reach);
    float early = std::min(hard, ClearLength(pivot, direction, length, reach + kEarlyProbeMargin));

    float wantedPullIn = length - early;
    if (snap) {
        pullIn_ = wantedPullIn;
    } else {
        float rate = wantedPullIn > pullIn_ ? kPullInRate : kEaseOutRate;
        pullIn_ = Mathf::Lerp(pullIn_, wantedPullIn, Mathf::Clamp01(rate * dt));
        if (pullIn_ < kSettled && wantedPullIn <= 0.0f) pullIn_ = 0.0f;
    }
    // Whatever the smoothing, the camera never stands beyond the narrow probe's stop.
    float boom = std::clamp(std::min(length - pullIn_, hard), 0.0f, length);
    Vector3 placed = pivot + direction * boom;
    // Drawn in close, it rises to look over the car rather than into its back, as far as the way up is clear.
    float lift = kLiftWhenDrawnIn * Mathf::Clamp01(pullIn_ / length);
    if (lift > 0.0f) placed += Vec3::Up * ClearLength(placed, Vec3::Up, lift, reach);
    return placed;
}

float ChaseCamera::ClearLength(const Vector3& from, const Vector3& direction, float length, float radius) const {
    PhysicsWorld* world = GetEngine().System<PhysicsWorld>();
    if (world == nullptr) return length;
    VehicleController* car = Target();
    const Rigidbody* own = car != nullptr ? car->Body() : nullptr;
    std::optional<RaycastHit> hit =
        world->SphereCast(from, radius, direction, length, occluderMask, QueryTriggerInteraction::Ignore, own);
    if (!hit) return length;
    if (hit->distance > 0.0f) return std::min(hit->distance, length);
    // The sphere touches something where it starts (the car pressed against a wall or another car):
    // a ray still finds the way out.
    for (const RaycastHit& ray : world->RaycastAll(from, direction, length + kWallClearance, occluderMask)) {
        if (own != nullptr && ray.rigidbody == own) continue;
        return std::clamp(ray.distance - kWallClearance, 0.0f, length);
    }
    return length;
}

float ChaseCamera::ProbeRadius() const {
    const Camera* camera = GetComponent<Camera>();
    float nearClip = camera != nullptr ? camera->nearClip : 0.3f;
    float vertical = fieldOfView + speedFieldOfView;  // the widest the view gets
    float halfHeight = nearClip * std::tan(Mathf::Deg2Rad * vertical * 0.5f);
    float halfWidth = halfHeight * kWidestAspect;
    return std::sqrt(nearClip * nearClip + halfHeight * halfHeight + halfWidth * halfWidth);
}

}  // namespace skarveld
