#pragma once
/// The player's driving preferences: which device drives, which touch layout, the speed unit and
/// how the steering answers. Stored through the game's save store, under the layer's own keys.

#include <string>

namespace skarveld {

class VehicleGameHooks;

/// The device that drives the car. The values are stored, so they never change.
enum class ControllerType { Keyboard = 0, Mobile = 1, Gamepad = 2, Custom = 3 };

/// The layout of the on-screen driving buttons. The values are stored, so they never change.
enum class MobileControllerType { TouchScreen = 0, Gyro = 1, SteeringWheel = 2, Joystick = 3 };

enum class SpeedUnit { Kmh = 0, Mph = 1 };

constexpr float kKmhPerMph = 1.609344f;

struct VehicleSettings {
    ControllerType controllerType = ControllerType::Keyboard;
    MobileControllerType mobileControllerType = MobileControllerType::TouchScreen;
    SpeedUnit units = SpeedUnit::Kmh;
    /// How fast the steer input follows the keys or buttons, per second.
    float steeringSensitivity = 12.0f;
    /// The speed (km/h) at which the steering has narrowed to its high-speed angle.
    float highSpeedSteerAngleAtSpeed = 180.0f;
    /// Steer input per unit of device tilt (acceleration x in g).
    float gyroSensitivity = 2.5f;
    bool useSkidmarks = true;
    bool exhaustFlames = true;

    /// Reads every stored preference; a stored value out of range keeps the current one.
    void Load(const VehicleGameHooks& hooks);
    void Save(VehicleGameHooks& hooks) const;
};

}  // namespace skarveld
