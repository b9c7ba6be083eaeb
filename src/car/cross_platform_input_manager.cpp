#include "car/cross_platform_input_manager.h"

#include "platform/input/input_system.h"
#include "platform/vehicle/vehicle_scene.h"

namespace skarveld {

std::optional<ControllerType> CrossPlatformInputManager::TargetType(const InputSystem& input) {
    const bool mouseDown = input.MousePressed(MouseButton::Left);
    if (mouseDown || !input.Touches().empty()) return ControllerType::Mobile;
    if (input.PadActuation() > kPadActuationThreshold) return ControllerType::Gamepad;
    // A pad button held while a key goes down means the pad is still the device in hand. The input
    // layer counts the pad's buttons as the joystick buttons.
    if (input.AnyKeyPressed() && !input.AnyPadButtonHeld()) return ControllerType::Keyboard;
    return std::nullopt;
}

void CrossPlatformInputManager::OnStart() {
    joystickButtons.clear();
    for (int i = 0; i < kJoystickButtonCount; ++i) joystickButtons.push_back(kFirstJoystickButton + i);
}

void CrossPlatformInputManager::OnUpdate() {
    const InputSystem* input = GetEngine().System<InputSystem>();
    if (input == nullptr) return;
    const std::optional<ControllerType> target = TargetType(*input);
    if (target && *target != vehicleScene->Settings().controllerType) vehicleScene->SetControllerType(*target);
}

}  // namespace skarveld
