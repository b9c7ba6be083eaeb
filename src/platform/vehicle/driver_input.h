#pragma once
/// The five driving inputs and how keyboard and gamepad readings turn into them.

namespace skarveld {

class InputSystem;

struct DriverInputs {
    float gas = 0.0f;        ///< 0..1
    float brake = 0.0f;      ///< 0..1
    float steer = 0.0f;      ///< -1 (left) .. 1 (right)
    float handbrake = 0.0f;  ///< 0..1
    float boost = 0.0f;      ///< 0..1
};

/// One frame of the keyboard, already turned into axes by the input layer.
struct KeyboardReading {
    float vertical = 0.0f;    ///< -1..1, up and down arrows or W and S
    float horizontal = 0.0f;  ///< -1..1, left and right arrows or A and D
    bool boostHeld = false;
    bool handbrakeHeld = false;
};

/// One frame of the current gamepad.
struct GamepadReading {
    bool connected = false;
    float rightTrigger = 0.0f;
    float leftTrigger = 0.0f;
    float leftStickX = 0.0f;
    bool eastPressed = false;   ///< handbrake
    bool southPressed = false;  ///< boost
};

/// This frame's keyboard: the "Vertical" and "Horizontal" axes (arrows or WASD), space for the handbrake
/// and either shift for the nitro.
KeyboardReading ReadKeyboard(const InputSystem& input);
/// This frame's current gamepad: triggers for gas and brake, the left stick to steer, the east button
/// for the handbrake and the south button for the nitro.
GamepadReading ReadGamepad(const InputSystem& input);

/// The inputs from the keyboard; boost needs a reserve above the boosting minimum. The boost key
/// also presses the gas, so that a boost from a standstill moves the car.
DriverInputs FromKeyboard(const KeyboardReading& keys, float nitroReserve);
/// The inputs from a gamepad; without a connected pad the previous inputs stay as they are.
DriverInputs FromGamepad(const GamepadReading& pad, float nitroReserve, const DriverInputs& previous);

}  // namespace skarveld
