/*
 * Turns the built car into a physical, drivable one and refits it whenever the builder spawns
 * another body. RigPlayerCar first adds the Rigidbody, then the chassis box and the wheels on the
 * builder's places, then the controller and the components around it; the rain fetches the
 * Rigidbody, so that has to come before it. What depends on the body's size is left to BodyFit,
 * which sets wheel radii and chassis height from CarInfo on each spawn event.
 */
#include "content/player_car/player_car_rig.h"

#include <array>

#include "car/anti_roll_bar.h"
#include "car/car_and_upgrades.h"
#include "car/car_assistant.h"
#include "car/car_info.h"
#include "car/car_vehicle_hooks.h"
#include "car/exhaust_control.h"
#include "content/player_car/player_car_audio.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/engine.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/chassis.h"
#include "platform/vehicle/exhaust_effect.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/wheel_unit.h"

namespace skarveld {
namespace {

constexpr float kCarMass = 1400.0f;              // kg
constexpr float kAngularDamping = 2.0f;          // keeps a knocked car from spinning on
const Vector3 kCenterOfMass{0.0f, 0.35f, 0.0f};  // m, low, so the car does not tip in bends
constexpr float kSuspensionTravel = 0.25f;       // m
const JointSpring kSpring{35000.0f, 4000.0f, 0.5f};
constexpr float kChassisFloor = 0.25f;     // m above the car's origin where the chassis box starts
constexpr float kBrakeTrailWidth = 0.08f;  // m

// Indexed like the builder's WheelCollider and WheelModels. Left comes before right and front
// before rear, as AddWheels pairs neighbouring entries for the anti-roll bars.
constexpr std::array<WheelPosition, CarAndUpgrades::kWheelCount> kPlaces = {
    WheelPosition::FrontLeft, WheelPosition::FrontRight, WheelPosition::RearLeft, WheelPosition::RearRight};

/// Fits the wheel radius and the chassis box to each new body.
class BodyFit final : public Component {
public:
    Ref<CarAndUpgrades> builder;

private:
    void OnAwake() override {
        builder->OnCarBodyPrefabSpawn.AddListener([this]() { Fit(); });
    }
    void Fit() {
        CarInfo* info = builder->SelectedCarInfo.Get();
        if (info == nullptr) return;
        for (const Ref<Object>& place : builder->WheelCollider) {
            WheelCollider* wheel = place ? place->GetComponent<WheelCollider>() : nullptr;
            // The wheel place carries the wheel's diameter as its scale; the collider wants metres.
            if (wheel != nullptr) wheel->SetRadius(info->WheelScale.y * 0.5f);
        }
        // The box is placed by its centre, so half its height is added to keep the underside at
        // the floor: a height of 1.2 gives 0.25 + 0.6 = 0.85 m.
        if (Object* chassis = builder->ChassisCollider.Get())
            chassis->SetLocalPosition({0.0f, kChassisFloor + info->CarColliderScale.y * 0.5f, 0.0f});
        // Comes after the new radii, so the controller refreshes from the current wheels.
        if (VehicleController* car = GetComponent<VehicleController>()) car->RefreshWheels();
    }
};

void AddWheels(Object& car, CarAndUpgrades& builder) {
    // Slots follow kPlaces, and a missing wheel place leaves its slot null instead of shifting the
    // others.
    std::array<WheelCollider*, CarAndUpgrades::kWheelCount> colliders{};
    for (std::size_t k = 0; k < kPlaces.size(); ++k) {
        Object* place = builder.WheelCollider[k].Get();
        if (place == nullptr) continue;
        WheelCollider& collider = place->AddComponent<WheelCollider>();
        collider.SetSuspensionDistance(kSuspensionTravel);
        collider.SetSuspensionSpring(kSpring);
        WheelUnit& unit = place->AddComponent<WheelUnit>();
        unit.position = kPlaces[k];
        unit.steers = unit.IsFront();
        unit.drives = !unit.IsFront();
        unit.handbrakeActs = !unit.IsFront();
        unit.model = builder.WheelModels[k];
        colliders[k] = &collider;
    }
    for (std::size_t axle = 0; axle < 2; ++axle) {
        AntiRollBar& bar = car.AddComponent<AntiRollBar>();
        // Axle 0 takes slots 0 and 1, the front pair; axle 1 takes 2 and 3, the rear pair.
        bar.WheelL = colliders[axle * 2];
        bar.WheelR = colliders[axle * 2 + 1];
    }
}

void AddBrakeTrail(Object* anchor) {
    if (anchor == nullptr) return;
    TrailRenderer& trail = anchor->AddComponent<TrailRenderer>();
    // With no lifetime the trail shows nothing until other code raises this value.
    trail.time = 0.0f;
    trail.width = kBrakeTrailWidth;
    trail.color = Color::Bytes(255, 30, 40);
}

}  // namespace

void RigPlayerCar(Scene& scene, Object& car, CarAndUpgrades& builder, ChaseCamera& camera) {
    Rigidbody& body = car.AddComponent<Rigidbody>();
    body.SetMass(kCarMass);
    body.SetAngularDamping(kAngularDamping);
    body.SetCenterOfMass(kCenterOfMass);
    body.SetSleepThreshold(0.0f);  // the wheels hold it still themselves

    // Without a chassis place the car gets neither box nor Chassis component, but the rest is
    // still rigged.
    if (Object* chassis = builder.ChassisCollider.Get()) {
        chassis->SetTag("Player");
        chassis->AddComponent<BoxCollider>();  // a unit box that the body's collider scale sizes
        car.AddComponent<Chassis>().colliderObject = chassis;
    }
    AddWheels(car, builder);
    AddBrakeTrail(builder.BrakeTrialLeftTransform.Get());
    AddBrakeTrail(builder.BrakeTrialRightTransform.Get());

    car.AddComponent<VehicleController>().hoodCameraAnchor = &scene.CreateObject("HoodCameraAnchor", &car);
    CarAssistant& assistant = car.AddComponent<CarAssistant>();
    assistant.VehicleCameraMain = &camera;
    car.AddComponent<BodyFit>().builder = &builder;
    car.AddComponent<ExhaustControl>();
    car.AddComponent<ExhaustEffect>();
    car.AddComponent<CarVehicleHooks>();
    AddPlayerCarAudio(scene, car, builder);
    AddWindshieldRain(car, camera);
}

}  // namespace skarveld
