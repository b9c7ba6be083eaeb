#include "car/car_info.h"

#include <algorithm>

#include "car/car_assistant.h"
#include "platform/audio/engine_sound.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/engine.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/wheel_unit.h"
#include "platform/widgets/animation.h"

namespace skarveld {

namespace {
constexpr float kLeanPerVelocityAngle = 0.1f;    // degrees of lean per unit of velocity angle
constexpr float kMaxLean = 40.0f;                // degrees either side
constexpr float kLeanRate = 3.0f;                // 1/s, smoothing of the lean
constexpr float kTrailerCameraDistance = 12.0f;  // m, with the trailer hitched, at the least
constexpr float kTrailerCameraHeight = 2.8f;     // m, at the least
// A camera that stands in the load shows the inside of a container: it keeps as far behind the
// trailer's end and above its load as the cab's own camera is behind and above the cab.
constexpr float kBehindTrailer = 8.0f;            // m behind the end of the trailer
constexpr float kOverLoad = 3.5f;                 // m above the top of the load
constexpr float kPivotUnderLoad = 1.0f;           // m under the load's top: the view aims at the rig's middle
constexpr float kPivotAlongLoad = 0.3f;           // share of the trailer's reach behind the origin
constexpr float kCabCameraDistance = 6.6f;        // m, the cab alone
constexpr float kCabCameraHeight = 2.4f;          // m
const Vector3 kCabCameraPivot{0.0f, 1.0f, 0.0f};  // m
constexpr float kPassengerWalkTime = 7.0f;        // s from the kerb to the door
constexpr float kPassengerWalkSpeed = 0.72f;      // m/s
}  // namespace

void CarInfo::OnAwake() { engineSounds = GameObject().GetComponentsInChildren<EngineSound>(true); }

void CarInfo::OnUpdate() {
    if (isMotorcycle && carAssistant) {
        if (VehicleController* controller = carAssistant->VehicleControl.Get()) {
            RideState ride{controller->VelocityAngle(), controller->Speed(), controller->steerInput, Identity()};
            WheelUnit* rear = controller->Wheel(WheelPosition::RearLeft);
            if (rear != nullptr && rear->model) ride.rearWheelRotation = rear->model->Rotation();
            LeanMotorcycle(ride, Time().deltaTime);
        }
    }
    HoldTrailer();
    WalkPassenger(Time().deltaTime);
}

void CarInfo::LeanMotorcycle(const RideState& ride, float dt) {
    if (!isMotorcycle) return;
    const float target = -Mathf::Clamp(ride.velocityAngle * kLeanPerVelocityAngle, -kMaxLean, kMaxLean);
    MotorRotateLerp = Mathf::Lerp(MotorRotateLerp, target, kLeanRate * dt);
    if (BodyMesh) BodyMesh->GameObject().SetLocalEulerAngles({0.0f, 0.0f, MotorRotateLerp});
    for (Animator* rider : {MotorRider.Get(), MotorPassangerRider.Get()}) {
        if (rider == nullptr || !rider->GameObject().ActiveInHierarchy()) continue;
        rider->SetFloat("MotorSpeed", ride.speed);
        rider->SetFloat("MotorAngle", ride.steerInput);
    }
    for (Object* wheel : {MotoWheel1.Get(), MotoWheel2.Get()}) {
        if (wheel != nullptr) wheel->SetRotation(ride.rearWheelRotation);
    }
}

void CarInfo::HoldTrailer() {
    Object* trailer = TruckTrailer.Get();
    if (trailer == nullptr) return;
    if (trailer->ActiveSelf()) {
        trailer->SetLocalPosition(Vec3::Zero);
        FrameTrailer(*trailer);
    } else {
        CarCameraDistance = kCabCameraDistance;
        CarCameraHeight = kCabCameraHeight;
        CarCameraPivot = kCabCameraPivot;
    }
}

void CarInfo::FrameTrailer(const Object& trailer) {
    // The reach of the drawn trailer and load, in the body's space.
    float rear = 0.0f, top = 0.0f;
    const Object& body = GameObject();
    for (const MeshRenderer* renderer : trailer.GetComponentsInChildren<MeshRenderer>()) {
        if (!renderer->mesh) continue;
        const Bounds box = renderer->mesh->LocalBounds();
        const Vector3 low = box.Min(), high = box.Max();
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 local{(corner & 1) != 0 ? high.x : low.x, (corner & 2) != 0 ? high.y : low.y,
                                (corner & 4) != 0 ? high.z : low.z};
            const Vector3 point = body.InverseTransformPoint(renderer->GameObject().TransformPoint(local));
            rear = std::max(rear, -point.z);
            top = std::max(top, point.y);
        }
    }
    CarCameraDistance = std::max(kTrailerCameraDistance, rear + kBehindTrailer);
    CarCameraHeight = std::max(kTrailerCameraHeight, top + kOverLoad);
    CarCameraPivot = {0.0f, std::max(kCabCameraPivot.y, top - kPivotUnderLoad), -rear * kPivotAlongLoad};
}

void CarInfo::WalkPassenger(float dt) {
    Object* passenger = LimousinePassanger.Get();
    if (passenger == nullptr || !passenger->ActiveSelf()) return;
    if (PassengerInCarTimer < kPassengerWalkTime) {
        PassengerInCarTimer += dt;
        passenger->Translate(passenger->Forward() * (kPassengerWalkSpeed * dt), true);
    } else {
        passenger->SetActive(false);
        PassengerInCarTimer = 0.0f;
    }
}

}  // namespace skarveld
