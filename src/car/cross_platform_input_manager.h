#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/vehicle/vehicle_settings.h"

namespace skarveld {

class InputSystem;
class VehicleScene;

/// Follows the device the player touched last (the screen or mouse, a gamepad, the keyboard) and
/// switches the vehicle layer's controller type to it, so the on-screen driving buttons show only
/// for touch and the keys or the pad drive at once.
class CrossPlatformInputManager final : public Component {
public:
    /// Engine key codes of the 20 joystick buttons, 0 to 19.
    static constexpr int kFirstJoystickButton = 330;
    static constexpr int kJoystickButtonCount = 20;
    /// Deflection (0..1) of a pad control that counts as the player using the pad.
    static constexpr float kPadActuationThreshold = 0.1f;

    /// Runs before the ordinary components, so everything else sees this frame's controller type.
    int ExecutionOrder() const override { return -100; }

    /// The device that this frame's input points to; nothing when no device spoke up.
    static std::optional<ControllerType> TargetType(const InputSystem& input);

    Injected<VehicleScene> vehicleScene{this};
    std::vector<int> joystickButtons;  ///< Filled at start with the 20 joystick button codes.
    std::vector<std::string> axisNamesToTest;
    float DEADZONE = 0.0f;

private:
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace skarveld
