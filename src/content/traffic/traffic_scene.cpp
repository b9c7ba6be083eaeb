#include "content/traffic/traffic_scene.h"

#include <array>
#include <string>

#include <fmt/format.h>

#include "content/city/city_layers.h"
#include "content/sounds/engine_sounds.h"
#include "content/vehicles/car_fitting.h"
#include "core/traffic_car_control.h"
#include "core/traffic_car_sensor.h"
#include "core/traffic_control.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/scene/engine.h"

namespace skarveld {

namespace {
constexpr int kPoolSize = 20;
// Everyday bodies of the car table, so the streets carry hatchbacks, saloons, SUVs, vans and pickups.
constexpr std::array<int, 10> kTrafficBodies = {0, 1, 5, 9, 6, 2, 12, 3, 13, 4};
constexpr std::array<Color, 8> kTrafficPaints = {
    Color::Bytes(196, 200, 206), Color::Bytes(30, 32, 38),  Color::Bytes(150, 24, 32), Color::Bytes(28, 62, 128),
    Color::Bytes(236, 236, 232), Color::Bytes(84, 92, 100), Color::Bytes(32, 96, 72),  Color::Bytes(200, 150, 40)};

// The zone: a square volume that the traffic setting scales, and a push box about the player's car.
const Vector3 kZoneVolume{500.0f, 80.0f, 500.0f};  // m before the setting's scale
const Vector3 kPushBox{1.9f, 1.2f, 4.3f};          // m
constexpr float kPushBoxHeight = 0.85f;            // m, the box's centre over the car's origin

// Every traffic car rides the same chassis; these values keep it upright in corners at cruising speed.
constexpr float kCarMass = 1400.0f;           // kg
constexpr float kLinearDamping = 0.7f;        // 1/s
constexpr float kAngularDamping = 2.0f;       // 1/s
constexpr float kCentreOfMassHeight = 0.45f;  // m over the car's origin, which stands on the ground
constexpr float kSuspensionTravel = 0.25f;    // m
const JointSpring kSpring{35000.0f, 4000.0f, 0.5f};
constexpr float kSidewaysStiffness = 2.0f;
constexpr float kWheelMass = 20.0f;  // kg
// Tyre forces act a fifth of the way from the centre of mass down to the ground: low enough that a
// corner cannot roll the car, high enough that it still leans.
constexpr float kForcePointShare = 0.8f;
constexpr float kBodyFloor = 0.3f;  // m over the ground where the body's collider starts

// The sensor reaches past the car's stopping distance: from its top cruising speed of about 48 km/h it
// needs some 5 m on its front brakes, a step of reaction included, and must halt short of a standing car.
const Vector3 kSensorSize{1.2f, 1.4f, 6.0f};  // m, across, up and ahead of the bumper
constexpr float kSensorGap = 0.4f;            // m between the bumper and the sensor
constexpr float kComboMargin = 2.6f;          // m on each side within which a pass counts as near
constexpr float kComboLength = 1.5f;          // m added at each end
constexpr float kComboHeight = 2.2f;          // m

constexpr float kEngineVolume = 0.55f;
constexpr float kEngineHeard = 70.0f;  // m beyond which the engine grows no quieter
constexpr float kEngineFull = 4.0f;    // m within which it is at full volume

/// The traffic's layers meet only what they have business with.
void KeepLayersApart(PhysicsWorld& world) {
    const std::array<int, 4> own = {CityLayers::kWaypoint, CityLayers::kTrafficZone, CityLayers::kTrafficCar,
                                    CityLayers::kTrafficSensor};
    auto meets = [](int a, int b) {
        auto pair = [&](int x, int y) { return (a == x && b == y) || (a == y && b == x); };
        if (pair(CityLayers::kWaypoint, CityLayers::kTrafficZone)) return true;
        if (pair(CityLayers::kTrafficZone, CityLayers::kTrafficCar)) return true;
        if (pair(CityLayers::kTrafficSensor, CityLayers::kTrafficCar)) return true;
        if (pair(CityLayers::kTrafficSensor, 0)) return true;  // the player car's own layer
        if (a == CityLayers::kTrafficCar || b == CityLayers::kTrafficCar) {
            const int other = a == CityLayers::kTrafficCar ? b : a;
            return other != CityLayers::kWaypoint && other != CityLayers::kPlace && other != CityLayers::kWater;
        }
        return false;
    };
    for (int layer : own)
        for (int other = 0; other < 32; ++other) world.IgnoreLayerCollision(layer, other, !meets(layer, other));
}

TrafficControl& AddZone(Scene& scene) {
    Object& zone = scene.CreateObject("TrafficControl");
    zone.SetLayer(CityLayers::kTrafficZone);
    zone.SetLocalScale(Vector3{TrafficControl::kNormalScale});
    Rigidbody& body = zone.AddComponent<Rigidbody>();
    body.SetKinematic(true);
    body.SetUseGravity(false);
    BoxCollider& push = zone.AddComponent<BoxCollider>();
    push.SetSize(kPushBox);
    push.SetCenter({0.0f, kPushBoxHeight, 0.0f});
    Object& volume = scene.CreateObject("TrafficZoneVolume", &zone);
    volume.SetLayer(CityLayers::kTrafficZone);
    BoxCollider& trigger = volume.AddComponent<BoxCollider>();
    trigger.SetSize(kZoneVolume);
    trigger.SetTrigger(true);
    return zone.AddComponent<TrafficControl>();
}

Object& Child(Object& parent, const std::string& name, const Vector3& position, int layer) {
    Object& child = parent.GetScene().CreateObject(name, &parent);
    child.SetLocalPosition(position);
    child.SetLayer(layer);
    return child;
}

BoxCollider& AddTrigger(Object& object, const Vector3& size) {
    BoxCollider& trigger = object.AddComponent<BoxCollider>();
    trigger.SetSize(size);
    trigger.SetTrigger(true);
    return trigger;
}

void AddWheels(Object& car, TrafficCarControl& control, const CarFitting& fit) {
    static constexpr std::array<const char*, 4> kNames = {"FL", "FR", "RL", "RR"};
    // The wheel hangs half its travel above where it rests.
    const float hang = kSuspensionTravel * (1.0f - kSpring.targetPosition);
    for (std::size_t k = 0; k < 4; ++k) {
        Object& place = Child(car, fmt::format("WheelCollider {}", kNames[k]), fit.wheels[k] + Vector3{0, hang, 0},
                              CityLayers::kTrafficCar);
        WheelCollider& wheel = place.AddComponent<WheelCollider>();
        wheel.SetRadius(fit.wheelRadius);
        wheel.SetMass(kWheelMass);
        wheel.SetSuspensionDistance(kSuspensionTravel);
        wheel.SetSuspensionSpring(kSpring);
        wheel.SetForceAppPointDistance(kCentreOfMassHeight * kForcePointShare);
        WheelFrictionCurve forward = wheel.ForwardFriction();
        forward.stiffness = TrafficCarControl::kGripStiffness;
        wheel.SetForwardFriction(forward);
        WheelFrictionCurve sideways = wheel.SidewaysFriction();
        sideways.stiffness = kSidewaysStiffness;
        wheel.SetSidewaysFriction(sideways);
        control.Wheels[k] = &wheel;

        Object& visible = Child(car, fmt::format("Wheel {}", kNames[k]), fit.wheels[k], CityLayers::kTrafficCar);
        FitWheelModel(visible, fit, k % 2 == 1);
        control.WheelTransform[k] = &visible;
    }
}

void AddSensors(Object& car, TrafficCarControl& control, const CarFitting& fit) {
    const float nose = fit.size.z * 0.5f;
    Object& sensor =
        Child(car, "FrontSensor", {0.0f, kSensorSize.y * 0.5f + kBodyFloor, nose + kSensorGap + kSensorSize.z * 0.5f},
              CityLayers::kTrafficSensor);
    AddTrigger(sensor, kSensorSize);
    sensor.AddComponent<TrafficCarSensor>().car = &control;

    Object& combo = Child(car, "ComboTrigger", {0.0f, kComboHeight * 0.5f, 0.0f}, CityLayers::kTrafficSensor);
    combo.SetTag("ComboTrigger");
    AddTrigger(combo, {fit.size.x + kComboMargin * 2.0f, kComboHeight, fit.size.z + kComboLength * 2.0f});
    combo.SetActive(false);  // on only while the player is fast enough for a near miss
    control.ComboTrigger = &combo;
}

void AddEngine(Object& car, const ClipRef& loop) {
    AudioSource& engine = car.AddComponent<AudioSource>();
    engine.clip = loop;
    engine.loop = true;
    engine.playOnAwake = true;
    engine.volume = kEngineVolume;
    engine.spatialBlend = 1.0f;
    engine.minDistance = kEngineFull;
    engine.maxDistance = kEngineHeard;
}

Object& AddTrafficCar(Scene& scene, Object& pool, Object& followParent, int index, const ClipRef& engineLoop) {
    Object& car = scene.CreateObject(fmt::format("TrafficCar {}", index), &pool);
    car.SetTag("TrafficCar");
    car.SetLayer(CityLayers::kTrafficCar);
    // Parked out of sight below the island until the zone first places it.
    car.SetPosition({static_cast<float>(index) * 8.0f, -400.0f, -1500.0f});
    const CarFitting fit = FitCarBody(car, kTrafficBodies[static_cast<std::size_t>(index) % kTrafficBodies.size()],
                                      CityLayers::kTrafficCar);
    PaintCarBody(fit, kTrafficPaints[static_cast<std::size_t>(index) * 3 % kTrafficPaints.size()]);

    FitChassis(car, fit, {kCarMass, kLinearDamping, kAngularDamping, kCentreOfMassHeight, kBodyFloor});

    TrafficCarControl& control = car.AddComponent<TrafficCarControl>();
    control.LookAtObject = &Child(car, "LookAt", Vec3::Zero, CityLayers::kTrafficCar);
    control.FollowObjectsParent = &followParent;
    control.TailLights = fit.tailLights;
    control.LightNormal = fit.lightNormal;
    control.LightBrake = fit.lightBrake;
    AddWheels(car, control, fit);
    AddSensors(car, control, fit);
    AddEngine(car, engineLoop);
    return car;
}
}  // namespace

TrafficControl& BuildTraffic(Scene& scene) {
    Engine& engine = scene.GetEngine();
    KeepLayersApart(PhysicsWorld::Of(engine));
    TrafficControl& zone = AddZone(scene);
    Object& followParent = scene.CreateObject("TrafficFollowObjects");
    Object& pool = scene.CreateObject("AllTrafficCars");
    zone.AllTrafficCarsParent = &pool;
    zone.PlacementBlockers = CityLayers::Mask(CityLayers::kTrafficCar) | CityLayers::Mask(0);  // traffic, player
    const EngineVoice& voice = VoiceOf(EngineCharacter::SmallFour);
    // One low loop for every car: its pitch rises with the car's speed.
    const float rpm = voice.layerRpms.size() > 1 ? voice.layerRpms[1] : voice.idleRpm;
    const ClipRef engineLoop = engine.Assets().Load<AudioClip>(EngineLoopPath(voice, false, true, rpm));
    for (int i = 0; i < kPoolSize; ++i)
        zone.SpawnedTrafficCars.emplace_back(&AddTrafficCar(scene, pool, followParent, i, engineLoop));
    return zone;
}

}  // namespace skarveld
