#include "platform/vehicle/vehicle_controller.h"

#include <cmath>

#include "platform/input/input_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/scene/engine.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle_scene.h"
#include "platform/vehicle/wheel_unit.h"

namespace skarveld {
namespace {

constexpr float kMetresPerSecondToKmh = 3.6f;
// A slide counts as a drift from this angle between heading and travel, and
// ends below the lower one, so that the flag does not flicker at the edge.
// Ordinary cornering stays well under both.
constexpr float kDriftStartAngle = 12.0f;       // degrees
constexpr float kDriftEndAngle = 6.0f;          // degrees
constexpr float kDriftMinimumSpeed = 20.0f;     // km/h
constexpr float kCounterSteerFromAngle = 4.0f;  // degrees of slide before the assist steers
// How fast the assist turns the nose toward the travel once both axles slide, per second of slide angle.
constexpr float kAlignRate = 6.0f;  // 1/s
// How fast the yaw follows the keys in drift mode.
constexpr float kSlideSteerResponse = 4.0f;           // 1/s
constexpr float kDefaultSteeringSensitivity = 12.0f;  // 1/s without a vehicle scene
constexpr float kDefaultHighSpeedAtSpeed = 180.0f;    // km/h without a vehicle scene
// Below this speed the handbrake holds all four wheels, as a parking brake does: the rear wheels alone
// let the free front wheels creep down a slope.
constexpr float kParkingSpeed = 5.0f;  // km/h

}  // namespace

void VehicleController::OnAwake() {
    body_ = GetComponent<Rigidbody>();
    RefreshWheels();
}

void VehicleController::OnStart() {
    SetTyreForceHeight();
    if (vehicleScene) {
        exhaustFlames = vehicleScene->Settings().exhaustFlames;
        if (vehicleScene->ActivePlayerVehicle() == nullptr) vehicleScene->RegisterPlayerVehicle(this);
    }
}

void VehicleController::OnDestroy() {
    if (vehicleScene && vehicleScene->ActivePlayerVehicle() == this) vehicleScene->RegisterPlayerVehicle(nullptr);
}

void VehicleController::RefreshWheels() {
    wheels_ = GameObject().GetComponentsInChildren<WheelUnit>(true);
    // Refitted wheels hang and measure differently: a tyre force height left from the old wheels
    // pitches the car under drive and takes load off the driven wheels.
    SetTyreForceHeight();
}

WheelUnit* VehicleController::Wheel(WheelPosition position) const {
    for (WheelUnit* wheel : wheels_) {
        if (wheel->position == position) return wheel;
    }
    return nullptr;
}

void VehicleController::SetTyreForceHeight() {
    // The tyres push at the height of the centre of mass, so that no corner can
    // roll the car over.
    if (body_ == nullptr) return;
    Vector3 centre = body_->CenterOfMass();
    for (WheelUnit* unit : wheels_) {
        WheelCollider* wheel = unit->Collider();
        if (wheel == nullptr) continue;
        Vector3 hang = GameObject().InverseTransformPoint(unit->GameObject().Position()) + wheel->Center();
        float drop = wheel->SuspensionDistance() * (1.0f - wheel->SuspensionSpring().targetPosition);
        wheel->SetForceAppPointDistance(std::max(0.0f, centre.y - hang.y + drop + wheel->Radius()));
    }
}

void VehicleController::FeedKeyboard(const KeyboardReading& keys) {
    if (hooks && hooks->ReadyPanelShown()) return;
    ApplyDeviceInputs(FromKeyboard(keys, nitro_.Amount()));
}

void VehicleController::FeedGamepad(const GamepadReading& pad) {
    if (hooks && hooks->ReadyPanelShown()) return;
    DriverInputs previous{gasInput, brakeInput, steerInput, handbrakeInput, boostInput};
    if (!pad.connected) return;
    ApplyDeviceInputs(FromGamepad(pad, nitro_.Amount(), previous));
}

void VehicleController::OnUpdate() {
    InputSystem* input = GetEngine().System<InputSystem>();
    if (!readDevices || input == nullptr) return;
    // Only the car the player drives listens; touch drives it through the on-screen buttons.
    if (vehicleScene && vehicleScene->ActivePlayerVehicle() != this) return;
    ControllerType type = vehicleScene ? vehicleScene->Settings().controllerType : ControllerType::Keyboard;
    if (type == ControllerType::Keyboard) FeedKeyboard(ReadKeyboard(*input));
    if (type == ControllerType::Gamepad) FeedGamepad(ReadGamepad(*input));
}

void VehicleController::ApplyDeviceInputs(const DriverInputs& in) {
    gasInput = in.gas;
    brakeInput = in.brake;
    steerInput = in.steer;
    handbrakeInput = in.handbrake;
    boostInput = in.boost;
    if (hooks) hooks->AfterBoostInput();
}

void VehicleController::OnFixedUpdate() {
    if (body_ == nullptr) return;
    float dt = Time().deltaTime;
    gasInput = Mathf::Clamp01(gasInput);
    brakeInput = Mathf::Clamp01(brakeInput);
    handbrakeInput = Mathf::Clamp01(handbrakeInput);
    steerInput = Mathf::Clamp(steerInput, -1.0f, 1.0f);

    MeasureMotion();
    DetectDrift();
    // An empty bottle lets go of the boost, so that nothing keeps pushing on it.
    float boost = nitro_.Step(dt, boostInput);
    if (boost <= 0.0f) boostInput = 0.0f;
    drivetrain_.Step(dt, engineRunning ? forwardSpeed_ : 0.0f, gasInput, brakeInput);
    ApplyDrive(boost);
    ApplyDrag();
    ApplySteering(dt);
    AlignWithTravel(dt);
    SteerTheSlide(dt);
    ApplyGrip();
}

void VehicleController::MeasureMotion() {
    Object& car = GameObject();
    Vector3 velocity = body_->Velocity();
    Vector3 forward = car.Forward();
    forwardSpeed_ = Dot(velocity, forward) * kMetresPerSecondToKmh;
    speed_ = Magnitude(velocity) * kMetresPerSecondToKmh;

    Vector3 flat = ProjectOnPlane(velocity, car.Up());
    slipAngle_ = Magnitude(flat) > 1.0f ? SignedAngle(forward, flat, car.Up()) : 0.0f;
    float yawRate = Dot(body_->AngularVelocity(), car.Up()) * Mathf::Rad2Deg;
    velocityAngle_ = yawRate * Mathf::Clamp(Dot(velocity, forward), -1.0f, 1.0f);
}

void VehicleController::DetectDrift() {
    bool rearGrounded = false;
    for (WheelUnit* wheel : wheels_) rearGrounded |= !wheel->IsFront() && wheel->IsGrounded();
    float slide = std::fabs(slipAngle_);
    bool moving = forwardSpeed_ > kDriftMinimumSpeed && rearGrounded;
    if (!moving) {
        drifting_ = false;
    } else if (drifting_) {
        drifting_ = slide > kDriftEndAngle;
    } else {
        drifting_ = slide > kDriftStartAngle;
    }
}

void VehicleController::ApplyDrive(float boost) {
    float throttle = engineRunning ? drivetrain_.Throttle(gasInput, brakeInput) : 0.0f;
    float torque = drivetrain_.WheelTorque(throttle) * (1.0f + boostTorque * boost);
    float pedal = drivetrain_.BrakePedal(gasInput, brakeInput);
    // The brake pedal acts only against the travel: at a standstill it selects
    // reverse instead.
    bool againstTravel = forwardSpeed_ * static_cast<float>(drivetrain_.Direction()) > 0.5f;
    float brake = againstTravel ? pedal * maxBrakeTorque : 0.0f;

    bool parking = handbrakeInput > 0.0f && throttle <= 0.0f && std::fabs(forwardSpeed_) < kParkingSpeed;
    int driven = 0;
    for (WheelUnit* wheel : wheels_) driven += wheel->drives ? 1 : 0;
    for (WheelUnit* unit : wheels_) {
        WheelCollider* wheel = unit->Collider();
        if (wheel == nullptr) continue;
        float share = unit->drives && driven > 0 ? torque / static_cast<float>(driven) : 0.0f;
        wheel->SetMotorTorque(TractionLimit(*wheel, share));
        float hand = unit->handbrakeActs || parking ? handbrakeInput * handbrakeTorque : 0.0f;
        wheel->SetBrakeTorque(brake + hand);
    }
}

float VehicleController::TractionLimit(const WheelCollider& wheel, float torque) const {
    // A tyre asked for more than it holds spins and passes on only its sliding grip, so the drive is
    // kept at what the tyre held in the last step: full throttle is then the quickest way off the line.
    WheelHit hit;
    if (!tractionControl || !wheel.GetGroundHit(hit)) return torque;
    const WheelFrictionCurve& grip = wheel.ForwardFriction();
    float limit = hit.force * grip.stiffness * grip.extremumValue * wheel.Radius();
    return Mathf::Clamp(torque, -limit, limit);
}

void VehicleController::ApplyDrag() {
    Vector3 velocity = body_->Velocity();
    Vector3 drag = -velocity * (Magnitude(velocity) * std::max(0.0f, aeroDrag));
    if (IsFinite(drag)) body_->AddForce(drag, ForceMode::Force);
}

void VehicleController::ApplySteering(float dt) {
    float sensitivity = vehicleScene ? vehicleScene->Settings().steeringSensitivity : kDefaultSteeringSensitivity;
    float narrowAt = vehicleScene ? vehicleScene->Settings().highSpeedSteerAngleAtSpeed : kDefaultHighSpeedAtSpeed;
    float lock = Mathf::Lerp(steerAngle, highSpeedSteerAngle, narrowAt > 0.0f ? speed_ / narrowAt : 1.0f);
    float target = steerInput * lock;
    // The assist points the front wheels along the travel in a slide, which
    // catches the tail.
    // A pulled handbrake asks for the slide, so the assist waits until it is let go.
    if (counterSteering && handbrakeInput <= 0.0f && forwardSpeed_ > kDriftMinimumSpeed &&
        std::fabs(slipAngle_) > kCounterSteerFromAngle) {
        target += slipAngle_ * counterSteerFactor;
    }
    target = Mathf::Clamp(target, -steerAngle, steerAngle);
    wheelSteer_ = Mathf::Lerp(wheelSteer_, target, sensitivity * dt);
    for (WheelUnit* unit : wheels_) {
        if (WheelCollider* wheel = unit->Collider(); wheel != nullptr)
            wheel->SetSteerAngle(unit->steers ? wheelSteer_ : 0.0f);
    }
}

void VehicleController::AlignWithTravel(float dt) {
    // With both axles sliding the steering cannot turn the car, and the game's bend push carries the
    // travel round faster than the nose: the car would crab, or with the tail out spin. The assist
    // turns the nose after the travel instead; drift mode, which switches the assist off, keeps the slide.
    float excess = std::fabs(slipAngle_) - kCounterSteerFromAngle;
    if (!counterSteering || handbrakeInput > 0.0f || forwardSpeed_ <= kDriftMinimumSpeed || excess <= 0.0f) return;
    float turn = Mathf::Sign(slipAngle_) * excess * Mathf::Deg2Rad * kAlignRate * dt;
    body_->AddTorque(GameObject().Up() * turn, ForceMode::VelocityChange);
}

float VehicleController::PowerSlideGrip(const WheelCollider& wheel) const {
    // In drift mode a tyre that passes on drive has less left to hold sideways: full power on the driven
    // wheels lets the tail step out, so that the gas holds a drift and lifting it ends one. Outside it
    // the rear keeps its grip and the car stays steady under full power.
    WheelHit hit;
    if (counterSteering || wheel.MotorTorque() == 0.0f || !wheel.GetGroundHit(hit)) return 1.0f;
    const WheelFrictionCurve& grip = wheel.ForwardFriction();
    float limit = hit.force * grip.stiffness * grip.extremumValue * wheel.Radius();
    float used = limit > 0.0f ? Mathf::Clamp01(std::fabs(wheel.MotorTorque()) / limit) : 1.0f;
    return 1.0f - powerSlide * used * used;
}

void VehicleController::SteerTheSlide(float dt) {
    // In drift mode the road holds so little that the front tyres alone could not swing the car: the
    // steer input sets the rate of turn instead, so the keys throw the tail out, hold the angle and,
    // steered along the travel, straighten the car again.
    bool rearGrounded = false;
    for (WheelUnit* wheel : wheels_) rearGrounded |= !wheel->IsFront() && wheel->IsGrounded();
    if (counterSteering || forwardSpeed_ <= kDriftMinimumSpeed || !rearGrounded) return;
    Vector3 up = GameObject().Up();
    float yawRate = Dot(body_->AngularVelocity(), up);
    float wanted = steerInput * slideTurnRate * Mathf::Deg2Rad;
    float change = (wanted - yawRate) * Mathf::Clamp01(kSlideSteerResponse * dt);
    body_->AddTorque(up * change, ForceMode::VelocityChange);
}

void VehicleController::ApplyGrip() {
    const GroundFrictionTable* table = vehicleScene ? &vehicleScene->Friction() : nullptr;
    bool skidmarks = !vehicleScene || vehicleScene->Settings().useSkidmarks;
    float handbrakeGrip = Mathf::Lerp(1.0f, handbrakeSidewaysGrip, handbrakeInput);
    for (WheelUnit* unit : wheels_) {
        WheelCollider* wheel = unit->Collider();
        if (wheel == nullptr) continue;
        const GroundFriction* ground = nullptr;
        WheelHit hit;
        if (table != nullptr) {
            bool onGround = wheel->GetGroundHit(hit) && hit.collider != nullptr;
            ground = table->Find(onGround ? std::string_view(hit.collider->GameObject().Tag()) : std::string_view());
        }
        float across = (unit->handbrakeActs ? handbrakeGrip : 1.0f) * PowerSlideGrip(*wheel);
        unit->ApplyGroundFriction(ground, across);
        unit->UpdateEffects(skidmarks);
    }
}

void VehicleController::OnCollisionEnter(const Collision& collision) {
    if (!vehicleScene) return;
    if (ChaseCamera* camera = vehicleScene->ActivePlayerCamera(); camera != nullptr && camera->Target() == this) {
        camera->OnVehicleCrash(Magnitude(collision.relativeVelocity));
    }
}

}  // namespace skarveld
