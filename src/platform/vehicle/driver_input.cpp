#include "platform/vehicle/driver_input.h"

#include "platform/math/math.h"
#include "platform/vehicle/nitro_reserve.h"

namespace skarveld {

DriverInputs FromKeyboard(const KeyboardReading& keys, float nitroReserve) {
    DriverInputs in;
    in.gas = Mathf::Clamp01(keys.vertical + (keys.boostHeld ? 1.0f : 0.0f));
    in.brake = Mathf::Clamp01(-keys.vertical);
    in.handbrake = keys.handbrakeHeld ? 1.0f : 0.0f;
    in.steer = Mathf::Clamp(keys.horizontal, -1.0f, 1.0f);
    in.boost = keys.boostHeld && nitroReserve > NitroReserve::kMinimumToBoost ? 1.0f : 0.0f;
    return in;
}

DriverInputs FromGamepad(const GamepadReading& pad, float nitroReserve, const DriverInputs& previous) {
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
