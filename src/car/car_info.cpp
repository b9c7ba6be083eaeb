#include "car/car_info.h"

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
constexpr float kTrailerCameraDistance = 12.0f;  // m, with the trailer hitched
constexpr float kTrailerCameraHeight = 2.8f;     // m
constexpr float kCabCameraDistance = 6.6f;       // m, the cab alone
constexpr float kCabCameraHeight = 2.4f;         // m
constexpr float kPassengerWalkTime = 7.0f;       // s from the kerb to the door
constexpr float kPassengerWalkSpeed = 0.72f;     // m/s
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
        CarCameraDistance = kTrailerCameraDistance;
        CarCameraHeight = kTrailerCameraHeight;
    } else {
        CarCameraDistance = kCabCameraDistance;
        CarCameraHeight = kCabCameraHeight;
    }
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
