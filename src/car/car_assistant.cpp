/*
 * Turns the tuning of the selected car into driving feel. TuningRefresh works out five tuned
 * values, and each physics step feeds them into the sideways bend push, engine torque, damping,
 * nitro and final drive, then moves the camera and HUD and rights a car that lies over. The steps
 * share state, so their order counts: Speed is stored first for the steps that read it, and
 * CameraMotion sets the BendForce that BendAssist uses one step later. The frame steps hold an
 * idle or showroom car still and show the shadow object while all four wheels touch the ground.
 */
#include "car/car_assistant.h"

#include <cmath>

#include "car/car_and_upgrades.h"
#include "car/car_info.h"
#include "garage/garage_controller.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/engine.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/wheel_unit.h"
#include "platform/widgets/rect_transform.h"
#include "save/save_keys.h"
#include "save/save_manager.h"
#include "ui/game_ui_controller.h"

namespace skarveld {
namespace {

// Five bought levels add 0.2 to the car's base value.
constexpr float kUpgradeStep = 0.04f;              // tuned value per bought level
constexpr float kIdleBendDivisor = 1000.0f;        // no push builds with this divisor
constexpr float kMinBendDivisor = 1.0f;            // the divisor never reaches 0, so the push stays finite
constexpr float kBendRampTime = 1.0f;              // s of steering after which the push restarts
constexpr float kBendRampRate = 2.0f;              // 1/s toward the target divisor
constexpr float kMinTorque = 200.0f;               // N·m at a standstill
constexpr float kTorquePerKmh2 = 1.0f / 34.0f;     // N·m per (km/h)²
constexpr float kTorqueCapBase = 800.0f;           // N·m
constexpr float kTorqueCapPerSpeed = 300.0f;       // N·m per tuned speed value
constexpr float kRollingDamping = 0.04f;           // linear damping without brakes
constexpr float kBrakeDamping = 0.5f;              // extra damping per tuned brake value
constexpr float kSunDegreesPerKmh = 1.0f / 22.0f;  // degrees per step per km/h
constexpr float kNitroDivisor = 24.0f;             // m/s per step per tuned nitro value
constexpr float kFinalDriveBase = 2.4f;
constexpr float kFinalDrivePerEcu = 3.0f;
constexpr float kShakeKmh = 100.0f;       // km/h of full shake
constexpr float kCamMaxZOffset = 200.0f;  // m
constexpr float kCamMaxZRate = 222.0f;    // 1/s
constexpr float kHudDriftShift = 24.0f;   // canvas units per unit of camera offset
constexpr float kHudShrinkKmh = 4400.0f;  // km/h for a whole unit of HUD shrink
constexpr float kHudYawDivisor = 24.0f;   // velocity angle per degree of HUD yaw
constexpr float kHudYawLimit = 12.0f;     // degrees
constexpr float kLyingOverFrom = 70.0f;   // degrees of roll or pitch
constexpr float kLyingOverTo = 290.0f;    // degrees
constexpr float kRightingDelay = 2.0f;    // s lying over before the car is put upright

// The bend divisor's target: steeper in a drift, so the push is gentler there.
constexpr float kBendDrift = 280.0f, kBendDriftPerHandling = 200.0f;
// Handling 0.5 gives a target of 180 in a drift and 200 in grip. The two meet at 140 for handling
// 0.7, and above that the drift divisor is the larger one.
constexpr float kBendGrip = 350.0f, kBendGripPerHandling = 300.0f;

float LevelOf(std::string_view part, int car) {
    return static_cast<float>(SaveManager::GetInt(SaveKeys::PerCar(part, car), 0));
}

float BaseOf(const std::vector<float>& table, int car) {
    // A car code outside the table counts as base 0, so the bought levels still apply.
    return car >= 0 && car < static_cast<int>(table.size()) ? table[static_cast<std::size_t>(car)] : 0.0f;
}

// Expects angles in 0..360, where a lean of -80 degrees reads as 280. The range therefore covers
// more than 70 degrees to either side.
bool LyingOver(float degrees) { return degrees > kLyingOverFrom && degrees < kLyingOverTo; }

}  // namespace

void CarAssistant::TuningRefresh() {
    GarageController* garage = garageController.Get();
    // Without a garage the tuned values keep what they had. The physics step reads the stored
    // results, so a newly bought level counts after the next call of this method.
    if (garage == nullptr) return;
    const int car = garage->SelectedCarCode;
    // For example, base 0.5 with three levels gives 0.62.
    CarSpeedUpgrade = BaseOf(garage->CarSpeed, car) + kUpgradeStep * LevelOf(SaveKeys::kSpeedLevel, car);
    CarBrakeUpgrade = BaseOf(garage->CarBrake, car) + kUpgradeStep * LevelOf(SaveKeys::kBrakeLevel, car);
    CarHandlingUpgrade = BaseOf(garage->CarHandling, car) + kUpgradeStep * LevelOf(SaveKeys::kHandlingLevel, car);
    CarNitroUpgrade = BaseOf(garage->CarNitro, car) + kUpgradeStep * LevelOf(SaveKeys::kNitroLevel, car);
    CarEcuUpgrade = BaseOf(garage->CarEcu, car) + kUpgradeStep * LevelOf(SaveKeys::kEcuLevel, car);
}

void CarAssistant::OnStart() {
    TuningRefresh();
    CacheRuntimeReferences();
}

bool CarAssistant::CacheRuntimeReferences() {
    // Fills just the references that are still empty, so it can run at each step and pick up trail
    // objects that appear late.
    if (!VehicleControl) VehicleControl = GetComponent<VehicleController>();
    if (CarAndUpgrades* builder = carAndUpgrades.Get()) {
        if (!BrakeLeft && builder->BrakeTrialLeftTransform)
            BrakeLeft = builder->BrakeTrialLeftTransform->GetComponent<TrailRenderer>();
        if (!BrakeRight && builder->BrakeTrialRightTransform)
            BrakeRight = builder->BrakeTrialRightTransform->GetComponent<TrailRenderer>();
    }
    // Reports on the vehicle controller alone; the trails may still be missing and are checked
    // where they are used.
    return static_cast<bool>(VehicleControl);
}

bool CarAssistant::IsWheelGrounded(WheelPosition wheel) const {
    const WheelUnit* unit = VehicleControl ? VehicleControl->Wheel(wheel) : nullptr;
    // A missing controller, wheel unit or collider counts as not grounded, which in turn hides the
    // shadow object.
    return unit != nullptr && unit->Collider() != nullptr && unit->IsGrounded();
}

// ---- each physics step ----

void CarAssistant::OnFixedUpdate() {
    if (!CacheRuntimeReferences()) return;
    VehicleController& car = *VehicleControl;
    Rigidbody* body = car.Body();
    if (body == nullptr) return;
    CarAndUpgrades* builder = carAndUpgrades.Get();
    CarInfo* info = builder != nullptr ? builder->SelectedCarInfo.Get() : nullptr;
    GameUiController* ui = gameUiController.Get();
    const bool hud = ui != nullptr && ui->GameUiPanel;
    const float dt = Time().deltaTime;

    // Has to come before BendAssist, BrakeTrails and HudMotion, which read this field and not the
    // controller.
    Speed = car.Speed();
    BendAssist(car, *body, dt);
    BrakeTrails();
    DriftControl();
    EngineAndBrakes(car, *body, info);
    if (CarSunLight) CarSunLight->Rotate({car.Speed() * kSunDegreesPerKmh, 0.0f, 0.0f});
    NitroPush(car, *body);
    CameraMotion(car, info, hud, dt);
    RollOverRecovery(*body, dt);
    DriftModeGrip(car);
}

void CarAssistant::BendAssist(VehicleController& car, Rigidbody& body, float dt) {
    // A pulled handbrake freezes the push where it is: the slide steers itself.
    if (car.handbrakeInput != 0.0f) return;
    // Letting go of the steering drops the built-up push at once, so the next bend ramps up from
    // the idle divisor.
    if (car.steerInput == 0.0f) {
        BendForceCurrentValue = kIdleBendDivisor;
        BendHelperTimer = 0.0f;
        return;
    }
    BendHelperTimer += dt;
    // Holding the wheel for a second resets the divisor and skips the push for this step; the ramp
    // then begins again, so a long bend is helped in waves.
    if (BendHelperTimer >= kBendRampTime) {
        BendForceCurrentValue = kIdleBendDivisor;
        BendHelperTimer = 0.0f;
        return;
    }
    // A smaller divisor means a stronger push. From 1000 toward 200 with a 0.02 s step, the first
    // step gives 968.
    BendForceCurrentValue = Mathf::Lerp(BendForceCurrentValue, BendForce, kBendRampRate * dt);
    // At Speed 100, full steering and a divisor of 400, the step adds 0.25 m/s along the car's
    // right axis, with the sign of steerInput choosing the side.
    const float divisor = std::max(BendForceCurrentValue, kMinBendDivisor);
    body.AddForce(GameObject().Right() * (Speed / divisor * car.steerInput), ForceMode::VelocityChange);
}

void CarAssistant::BrakeTrails() {
    // The trail has no length up to Speed 72, reaches 0.28 at 240 and stops growing at 312.
    const float time = Mathf::Clamp(Speed / 600.0f - 0.12f, 0.0f, 0.4f);
    if (TrailRenderer* left = BrakeLeft.Get()) left->time = time;
    if (TrailRenderer* right = BrakeRight.Get()) right->time = BrakeLeft ? BrakeLeft->time : time;
}

void CarAssistant::EngineAndBrakes(VehicleController& car, Rigidbody& body, CarInfo* info) {
    const float v = car.Speed();
    // Torque grows with the square of speed: 200 at a standstill and about 494 at 100 km/h. With a
    // tuned speed value of 1 the cap is 1100, met near 175 km/h.
    car.SetEngineTorque(Mathf::Clamp(v * v * kTorquePerKmh2 + kMinTorque, kMinTorque,
                                     kTorqueCapBase + kTorqueCapPerSpeed * CarSpeedUpgrade));

    const bool braking = car.brakeInput > 0.0f || car.handbrakeInput > 0.0f;
    // Written at each step, so damping falls back by itself when the brakes are released. A tuned
    // brake value of 1 gives 0.54 while braking.
    body.SetLinearDamping(braking ? kRollingDamping + kBrakeDamping * CarBrakeUpgrade : kRollingDamping);
    if (info == nullptr || !info->CarLightMesh) return;
    const std::shared_ptr<Material>& wanted = braking ? info->LightBrake : info->LightNormal;
    auto& materials = info->CarLightMesh->materials;
    // Comparing the pointers means the mesh is touched just when the lamps change. A data sheet
    // without the wanted material keeps the current one.
    if (!wanted || materials.empty() || materials.front() == wanted) return;
    materials.front() = wanted;
}

void CarAssistant::NitroPush(VehicleController& car, Rigidbody& body) {
    // Direction() multiplies the push, so a negative value turns it backwards and zero cancels it.
    // Full boost with a nitro value of 1.2 and direction 1 adds 0.05 m/s per step.
    const float push = car.boostInput * static_cast<float>(car.Direction()) * CarNitroUpgrade / kNitroDivisor;
    body.AddForce(GameObject().Forward() * push, ForceMode::VelocityChange);
}

void CarAssistant::CameraMotion(VehicleController& car, CarInfo* info, bool hud, float dt) {
    const float v = car.Speed();
    const float boost = car.boostInput;
    // Shake strength from 0 to 1: 50 km/h gives 0.5, and a full boost gives 1 at any speed.
    CamHeightSpeed = Mathf::Clamp(v / kShakeKmh + boost, 0.0f, 1.0f);
    // An ECU value of 0.5 gives a ratio of 3.9.
    car.SetFinalDriveRatio(kFinalDriveBase + kFinalDrivePerEcu * CarEcuUpgrade);
    // The stronger the shake, the sooner a new random target is drawn: after just over half a
    // second at strength 0.5, and every second step at full strength.
    if (CamHeightTimer > 1.0f - CamHeightSpeed) {
        CamHeightTimer = 0.0f;
        Random& random = GetEngine().Rand();
        CamHeightRandom.x = random.Range(-0.1f, 0.1f);
        CamHeightRandom.y = random.Range(0.0f, 0.4f);
    } else {
        CamHeightTimer += dt;
    }

    GameUiController* ui = gameUiController.Get();
    const float extra = ui != nullptr ? ui->CameraExtraDistance : 0.0f;
    const float baseDistance = info != nullptr ? info->CarCameraDistance : 2.0f;
    // Added after the smoothing below, so it feeds into the next step's starting point. If nothing
    // else writes tpsDistance, the camera settles addedDistance / (2 * dt) beyond its target: 0.1
    // with a 0.02 s step ends up 2.5 further out.
    const float addedDistance = extra / 30.0f;
    ChaseCamera* camera = VehicleCameraMain.Get();
    if (camera != nullptr) {
        camera->tpsOffsetX = Mathf::Lerp(camera->tpsOffsetX, CamHeightRandom.x, dt * CamHeightSpeed);
        camera->tpsMaxZDistanceOffset = Mathf::Lerp(camera->tpsMaxZDistanceOffset, kCamMaxZOffset, kCamMaxZRate * dt);
        camera->tpsHeight = (info != nullptr ? info->CarCameraHeight : 0.0f) + extra / 6.0f;
        if (info != nullptr) camera->tpsPivot = info->CarCameraPivot;
    }

    if (car.Drifting()) {
        // BendAssist reads this on the next step. The floor takes over for high handling values:
        // 1.4 would bring the divisor to 0.
        BendForce = std::max(kBendDrift - kBendDriftPerHandling * CarHandlingUpgrade, kMinBendDivisor);
        if (camera != nullptr) {
            camera->tpsRotationDamping = Mathf::Lerp(camera->tpsRotationDamping, 2.0f, 0.5f * dt);
            camera->tpsTiltMaximum = Mathf::Lerp(camera->tpsTiltMaximum, 8.0f, dt);
            // In a drift the camera starts closer and backs off with speed. A base of 2 at 110
            // km/h aims for 1.1, and full boost makes that 2.5.
            camera->tpsDistance =
                Mathf::Lerp(camera->tpsDistance, v / 220.0f + (baseDistance - 1.4f) + 1.4f * boost, 2.0f * dt) +
                addedDistance;
            camera->tpsOffsetY = Mathf::Lerp(camera->tpsOffsetY, CamHeightRandom.y / 10.0f, dt);
        }
        if (hud) HudMotion(CamHeightRandom * kHudDriftShift, 12.0f * dt, boost, car.VelocityAngle(), dt);
        return;
    }
    // Also set when there is no camera, since the push depends on it; handling 1.2 would give -10
    // without the floor.
    BendForce = std::max(kBendGrip - kBendGripPerHandling * CarHandlingUpgrade, kMinBendDivisor);
    if (camera != nullptr) {
        camera->tpsRotationDamping = Mathf::Lerp(camera->tpsRotationDamping, 10.0f, 0.5f * dt);
        camera->tpsTiltMaximum = Mathf::Lerp(camera->tpsTiltMaximum, 0.0f, dt);
        // Here speed pulls the camera in, by 1 at 230 km/h, while full boost pushes it out by 2.2.
        camera->tpsDistance =
            Mathf::Lerp(camera->tpsDistance, baseDistance + 2.2f * boost - v / 230.0f, 2.0f * dt) + addedDistance;
    }
    // At 10 km/h or less without boost the shake stops, and camera height and HUD ease back to
    // rest.
    if (CamHeightSpeed > 0.1f) {
        const float rate = dt * (CamHeightSpeed + 3.0f * boost);
        if (camera != nullptr) camera->tpsOffsetY = Mathf::Lerp(camera->tpsOffsetY, CamHeightRandom.y, rate);
        if (hud) HudMotion(CamHeightRandom * kHudDriftShift, 8.0f * rate, boost, car.VelocityAngle(), dt);
    } else {
        if (camera != nullptr) camera->tpsOffsetY = Mathf::Lerp(camera->tpsOffsetY, 0.0f, dt);
        if (hud) HudMotion(Vector2(0.0f), dt, boost, car.VelocityAngle(), dt);
    }
}

void CarAssistant::HudMotion(const Vector2& target, float factor, float boost, float velocityAngle, float dt) {
    // Dereferenced unchecked: callers must have found both the interface and its panel, which is
    // what their hud flag stands for.
    Object& panel = *gameUiController->GameUiPanel;
    // The panel's place is taken once, before the first offset is applied; later on it would
    // already include the shake.
    if (!hudRestKnown_) {
        hudRest_ = panel.LocalPosition();
        hudRestKnown_ = true;
    }
    // The rest follows the canvas, which widens and narrows with the window.
    if (const RectTransform* rect = panel.GetComponent<RectTransform>()) {
        const Vector2 laid = rect->LayoutPosition();
        hudRest_ = {laid.x, laid.y, hudRest_.z};
    }
    // The offset is smoothed apart from the rest position, so a layout change moves the panel at
    // once and does not disturb the shake.
    hudOffset_ = {Mathf::Lerp(hudOffset_.x, target.x, factor), Mathf::Lerp(hudOffset_.y, target.y, factor),
                  Mathf::Lerp(hudOffset_.z, 0.0f, factor)};
    panel.SetLocalPosition(hudRest_ + hudOffset_);
    const Vector3 scale = panel.LocalScale();
    // Speed 220 shrinks the panel to 0.95, and full boost adds 0.1 to that.
    const float flat = 1.0f - Speed / kHudShrinkKmh + boost / 10.0f;
    panel.SetLocalScale({Mathf::Lerp(scale.x, flat, 8.0f * dt), Mathf::Lerp(scale.y, flat, 8.0f * dt),
                         Mathf::Lerp(scale.z, 1.0f, 8.0f * dt)});
    // A velocity angle of 240 turns the panel by 10 degrees; from 288 on the limit holds it at 12.
    panel.SetLocalEulerAngles({0.0f, Mathf::Clamp(velocityAngle / kHudYawDivisor, -kHudYawLimit, kHudYawLimit), 0.0f});
}

void CarAssistant::RollOverRecovery(Rigidbody& body, float dt) {
    const Vector3 angles = GameObject().LocalEulerAngles();
    // One level reading restarts the count, so the car must lie over without a break for more than
    // two seconds.
    if (!LyingOver(angles.z) && !LyingOver(angles.x)) {
        CrashTimer = 0.0f;
        return;
    }
    CrashTimer += dt;
    if (CrashTimer <= kRightingDelay) return;
    // Righted with its heading kept and rolling on forward; it gets no spin, so it lands flat.
    body.SetKinematic(true);
    // The turn is made while the body is kinematic, and the heading comes from the world angles,
    // although the check above uses local ones.
    GameObject().SetRotation(Euler(0.0f, GameObject().EulerAngles().y, 0.0f));
    body.SetKinematic(false);
    // Forward is read after the turn, so this is a level 1 m/s along the kept heading.
    body.SetVelocity(GameObject().Forward());
    body.SetAngularVelocity(Vector3(0.0f));
    CrashTimer = 0.0f;
}

// ---- frame steps ----

void CarAssistant::OnLateUpdate() {
    if (!CacheRuntimeReferences()) return;
    // Unless the controller rewrites it first, a handbrake set below reaches the next physics
    // step, where EngineAndBrakes treats it as braking and BendAssist holds its push.
    VehicleController& car = *VehicleControl;
    // An idle car is held, so it does not creep down a slope.
    if (car.Speed() < 1.0f && car.gasInput == 0.0f && car.brakeInput == 0.0f) car.handbrakeInput = 1.0f;
    GameUiController* ui = gameUiController.Get();
    // Without an interface the car counts as out on the road.
    if (ui == nullptr || !ui->IsPlayerInGarage) return;
    // The showroom car stands with straight wheels.
    car.handbrakeInput = 1.0f;
    for (WheelUnit* wheel : car.Wheels()) {
        if (wheel != nullptr && wheel->model) wheel->model->SetLocalRotation(Identity());
    }
}

void CarAssistant::OnUpdate() {
    // The controller is not looked up here, so nothing happens until OnStart or another step has
    // found it.
    if (!ShadowReferenceTransform || !VehicleControl) return;
    const bool grounded = IsWheelGrounded(WheelPosition::FrontLeft) && IsWheelGrounded(WheelPosition::FrontRight) &&
                          IsWheelGrounded(WheelPosition::RearLeft) && IsWheelGrounded(WheelPosition::RearRight);
    // One wheel in the air is enough to hide the object, and it is switched just when the state
    // changes.
    if (ShadowReferenceTransform->ActiveSelf() != grounded) ShadowReferenceTransform->SetActive(grounded);
}

}  // namespace skarveld
