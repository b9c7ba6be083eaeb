#pragma once
/// The on-screen driving controls for touch play, in three layouts: buttons, a steering wheel, or
/// tilting the device. They feed the active player vehicle each frame and show only while touch
/// drives it. The widgets report their presses here; this component owns what the presses mean.

#include "platform/scene/component.h"
#include "platform/vehicle/vehicle_game_hooks.h"
#include "platform/vehicle/vehicle_settings.h"

namespace skarveld {

class VehicleScene;

enum class DrivingButton {
    Gas,          ///< plain gas
    GradualGas,   ///< gas that follows how far the finger pushes
    GasAndNitro,  ///< gas, and nitro once pressed all the way
    Brake,
    Left,
    Right,
    Handbrake,
    Nitro,
    WheelNitro,  ///< the nitro button of the steering-wheel layout
    Count
};

/// The figure the speedometer shows for a speed (km/h): the game's figure is 1.34 times the body
/// speed, in km/h or turned into mph.
int SpeedometerFigure(float speedKmh, SpeedUnit units);

class DrivingButtons final : public Component {
public:
    static constexpr float kGameSpeedFactor = 1.34f;
    /// Degrees the steering wheel turns for full lock.
    static constexpr float kWheelLock = 135.0f;

    // ---- scene data ----
    Ref<Object> root;           ///< Everything shown for touch play.
    Ref<Object> buttonsLayout;  ///< The left and right buttons.
    Ref<Object> steeringWheelLayout;
    Ref<Object> gasButton;
    Ref<Object> gradualGasButton;
    Ref<Object> gasAndNitroButton;
    Ref<Object> brakeButton;
    Ref<Object> leftButton;

    /// How far a button is pressed, 0..1, from the widget under the finger.
    void SetPress(DrivingButton button, float amount);
    float Press(DrivingButton button) const;
    /// The steering wheel's turn in degrees, positive to the right.
    void SetSteeringWheelAngle(float degrees) { wheelAngle_ = degrees; }
    /// The device's acceleration along x, in g, from the tilt sensor.
    void SetTilt(float accelerationX) { tilt_ = accelerationX; }

    /// Stores the brake button's home; moves the button there unless the tilt layout has it aside.
    void OrgBrakeButtonPosSet(const Vector3& position);
    const Vector3& BrakeHome() const { return brakeHome_; }
    /// Shows or hides the controls for the controller type and picks the gas button.
    void CheckController();

private:
    void OnAwake() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnUpdate() override;

    Injected<VehicleGameHooks> hooks{this};
    Injected<VehicleScene> vehicleScene{this};
    float press_[static_cast<int>(DrivingButton::Count)] = {};
    float wheelAngle_ = 0.0f;
    float tilt_ = 0.0f;
    Vector3 brakeHome_{};
    int listener_ = 0;
};

}  // namespace skarveld
