/*
 * Turns device state into driving inputs in two stages: the Read functions copy the input system's
 * state into plain readings, and the From functions map a reading to clamped pedals and steering
 * without touching the input system. Both mappings compare the nitro reserve with the same
 * minimum, so neither device can boost on less.
 */
#include "platform/vehicle/driver_input.h"

#include "platform/input/input_system.h"
#include "platform/math/math.h"
#include "platform/vehicle/nitro_reserve.h"

namespace skarveld {

KeyboardReading ReadKeyboard(const InputSystem& input) {
    KeyboardReading keys;
    if (input.TextInputActive()) return keys;  // the keys are typing into a field
    keys.vertical = input.Axis("Vertical");
    keys.horizontal = input.Axis("Horizontal");
    keys.boostHeld = input.KeyHeld(Key::LeftShift) || input.KeyHeld(Key::RightShift);
    keys.handbrakeHeld = input.KeyHeld(Key::Space);
    return keys;
}

GamepadReading ReadGamepad(const InputSystem& input) {
    GamepadReading pad;
    pad.connected = input.PadConnected();
    if (!pad.connected) return pad;
    pad.rightTrigger = input.PadValue(PadAxis::RightTrigger);
    pad.leftTrigger = input.PadValue(PadAxis::LeftTrigger);
    pad.leftStickX = input.PadValue(PadAxis::LeftX);
    pad.eastPressed = input.PadHeld(PadButton::East);
    pad.southPressed = input.PadHeld(PadButton::South);
    return pad;
}

DriverInputs FromKeyboard(const KeyboardReading& keys, float nitroReserve) {
    DriverInputs in;
    // Boost adds a full unit before the clamp, so it offsets a reverse key: vertical -1 with boost
    // held gives gas 0 and brake 1, while vertical 0 gives gas 1.
    in.gas = Mathf::Clamp01(keys.vertical + (keys.boostHeld ? 1.0f : 0.0f));
    in.brake = Mathf::Clamp01(-keys.vertical);
    in.handbrake = keys.handbrakeHeld ? 1.0f : 0.0f;
    in.steer = Mathf::Clamp(keys.horizontal, -1.0f, 1.0f);
    in.boost = keys.boostHeld && nitroReserve > NitroReserve::kMinimumToBoost ? 1.0f : 0.0f;
    return in;
}

DriverInputs FromGamepad(const GamepadReading& pad, float nitroReserve, const DriverInputs& previous) {
    // The caller's last inputs come back unchanged, so a pad that drops out does not zero them.
    if (!pad.connected) return previous;
    DriverInputs in;
    in.gas = Mathf::Clamp01(pad.rightTrigger);
    in.brake = Mathf::Clamp01(pad.leftTrigger);
    in.steer = Mathf::Clamp(pad.leftStickX, -1.0f, 1.0f);
    in.handbrake = pad.eastPressed ? 1.0f : 0.0f;
    in.boost = pad.southPressed && nitroReserve > NitroReserve::kMinimumToBoost ? 1.0f : 0.0f;
    return in;
}

}  // namespace skarveld
