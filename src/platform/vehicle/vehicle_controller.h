#pragma once
/// The player's car: it turns the five driving inputs into wheel torques, brakes and steering on
/// four wheel units (two for a motorcycle), runs the engine and gearbox and the nitro bottle, and
/// reports the speed, RPM, drift and velocity angle that the game's rules read.

#include <vector>

#include "platform/scene/component.h"
#include "platform/vehicle/driver_input.h"
#include "platform/vehicle/drivetrain.h"
#include "platform/vehicle/nitro_reserve.h"
#include "platform/vehicle/vehicle_game_hooks.h"

namespace skarveld {

class Rigidbody;
class WheelCollider;
class VehicleScene;
class WheelUnit;
enum class WheelPosition;

class VehicleController final : public Component {
public:
    // ---- inputs, written by the devices or by the game ----
    float gasInput = 0.0f;        ///< 0..1
    float brakeInput = 0.0f;      ///< 0..1
    float steerInput = 0.0f;      ///< -1..1
    float handbrakeInput = 0.0f;  ///< 0..1
    float boostInput = 0.0f;      ///< 0..1

    // ---- tuning ----
    float maxBrakeTorque = 2600.0f;    ///< N·m on each wheel at full brake
    float handbrakeTorque = 6000.0f;   ///< N·m on each handbrake wheel
    float steerAngle = 38.0f;          ///< degrees of full lock at walking pace
    float highSpeedSteerAngle = 9.0f;  ///< degrees of full lock at the high-speed steering speed
    /// The share of sideways grip that the handbrake wheels keep while the handbrake is pulled: a locked
    /// tyre slides across as easily as along, so the tail steps out.
    float handbrakeSidewaysGrip = 0.25f;
    /// A torque boost of the drivetrain while the nitro burns (0.3 is 30 % more).
    float boostTorque = 0.3f;
    /// N per (m/s)² against the travel. With the game's own linear damping it sets the top speed:
    /// about 200 km/h for a base car, near 280 for the best one.
    float aeroDrag = 1.2f;
    /// The share of sideways grip that a driven tyre gives up at full drive while the counter-steering
    /// assist is off (drift mode).
    float powerSlide = 0.5f;
    /// Degrees a second of turn at full steer in drift mode.
    float slideTurnRate = 80.0f;
    /// Keeps the drive within the grip of the driven tyres.
    bool tractionControl = true;
    bool counterSteering = true;
    /// Degrees of front-wheel angle toward the travel per degree of slide.
    float counterSteerFactor = 0.6f;
    bool exhaustFlames = true;
    bool engineRunning = true;

    // ---- state ----
    /// km/h, never negative.
    float Speed() const { return speed_; }
    /// km/h along the car's forward axis, negative rolling backwards.
    float ForwardSpeed() const { return forwardSpeed_; }
    float EngineRpm() const { return drivetrain_.EngineRpm(); }
    float MaxEngineRpm() const { return drivetrain_.maxEngineRpm; }
    float MaxSpeed() const { return drivetrain_.maxSpeed; }
    int Gear() const { return drivetrain_.Gear(); }
    /// +1 forward, -1 reverse.
    int Direction() const { return drivetrain_.Direction(); }
    bool ChangingGear() const { return drivetrain_.ChangingGear(); }
    /// True in a slide with the tail out, as after a handbrake turn; not in ordinary cornering.
    bool Drifting() const { return drifting_; }
    /// Degrees between the heading and the travel on the ground, positive with the travel right.
    float SlipAngle() const { return slipAngle_; }
    /// The yaw rate (degrees a second) times the forward speed clamped to ±1 m/s, so its sign
    /// follows the direction of travel.
    float VelocityAngle() const { return velocityAngle_; }
    float NitroAmount() const { return nitro_.Amount(); }
    NitroReserve& Nitro() { return nitro_; }

    // ---- tuning that the game writes every step ----
    float EngineTorque() const { return drivetrain_.engineTorque; }
    void SetEngineTorque(float torque) { drivetrain_.engineTorque = torque; }
    float FinalDriveRatio() const { return drivetrain_.finalDriveRatio; }
    void SetFinalDriveRatio(float ratio) { drivetrain_.finalDriveRatio = ratio; }
    Drivetrain& GetDrivetrain() { return drivetrain_; }

    // ---- parts ----
    /// A point on the car where the hood view sits; the game moves it to fit each body. Without one
    /// the chase camera uses its own offset.
    Ref<Object> hoodCameraAnchor;
    Rigidbody* Body() const { return body_; }
    const std::vector<WheelUnit*>& Wheels() const { return wheels_; }
    /// The wheel unit at a place, or nullptr.
    WheelUnit* Wheel(WheelPosition position) const;
    /// Finds the wheel units under the car again (after wheels are fitted or removed).
    void RefreshWheels();

    // ---- devices ----
    /// The player's car reads the keyboard or the gamepad (as the controller type says) every frame;
    /// off, only the game and the on-screen buttons drive it.
    bool readDevices = true;
    /// One frame of the keyboard; ignored while the ready panel shows.
    void FeedKeyboard(const KeyboardReading& keys);
    /// One frame of the gamepad; ignored while the ready panel shows.
    void FeedGamepad(const GamepadReading& pad);

    /// Called by the physics layer on a collision of the car.
    void OnCollisionEnter(const Collision& collision) override;

private:
    void OnAwake() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnFixedUpdate() override;
    void OnUpdate() override;

    void MeasureMotion();
    void DetectDrift();
    void ApplyDrive(float boost);
    void ApplyDrag();
    float TractionLimit(const WheelCollider& wheel, float torque) const;
    void ApplySteering(float dt);
    void AlignWithTravel(float dt);
    void SteerTheSlide(float dt);
    void ApplyGrip();
    float PowerSlideGrip(const WheelCollider& wheel) const;
    void ApplyDeviceInputs(const DriverInputs& in);
    void SetTyreForceHeight();

    Injected<VehicleGameHooks> hooks{this};
    Injected<VehicleScene> vehicleScene{this};

    Drivetrain drivetrain_;
    NitroReserve nitro_;
    Rigidbody* body_ = nullptr;
    std::vector<WheelUnit*> wheels_;

    float speed_ = 0.0f;
    float forwardSpeed_ = 0.0f;
    float slipAngle_ = 0.0f;
    float velocityAngle_ = 0.0f;
    float wheelSteer_ = 0.0f;  ///< Degrees the front wheels point now.
    bool drifting_ = false;
};

}  // namespace skarveld
