/*
 * Feeds the free-look cameras from the first touch, or from the input system's own axes when
 * nothing touches the screen. The start step installs the hook that calls GetAxis; each update
 * resets the timer while a touch is down and turns recentering on after kRecenterDelay seconds
 * without one.
 */
#include "car/touch_orbit_camera_input.h"

#include <string>

#include "platform/input/input_system.h"
#include "platform/scene/engine.h"
#include "platform/system/log.h"
#include "platform/vehicle/free_look_camera.h"

namespace skarveld {

void TouchOrbitCameraInput::OnStart() {
    Ref<TouchOrbitCameraInput> self = this;
    // One hook serves every orbit camera; once this input is gone the cameras read nothing.
    FreeLookCamera::SetInputAxisHook([self](std::string_view axis) { return self ? self->GetAxis(axis) : 0.0f; });
}

float TouchOrbitCameraInput::GetAxis(std::string_view axis) const {
    const InputSystem* input = GetEngine().System<InputSystem>();
    const bool x = axis == "Mouse X";
    if (!x && axis != "Mouse Y") {
        Log::Error("Input <{}> not recognyzed.", std::string(axis));
        return 0.0f;
    }
    if (input == nullptr) return 0.0f;
    if (input->Touches().empty()) return input->Axis(axis);
    // At the default sensitivity of 10, a 25 pixel drag reads 2.5 with a contact value of 1 and 0
    // with a contact value of 0.
    const Vector2 delta = input->Touches().front().deltaPosition;
    return x ? delta.x / TouchSensitivity_x * DragAreaContactValue
             : delta.y / TouchSensitivity_y * DragAreaContactValue;
}

void TouchOrbitCameraInput::OnUpdate() {
    const InputSystem* input = GetEngine().System<InputSystem>();
    if (input != nullptr && !input->Touches().empty()) {
        SetRecentering(false);
        Timer = 0.0f;
        return;
    }
    if (Timer < kRecenterDelay) Timer += Time().deltaTime;
    if (Timer >= kRecenterDelay) SetRecentering(true);
}

// Updates end here, so a touch that had switched recentering off must not leave it off.
void TouchOrbitCameraInput::OnDisable() { SetRecentering(true); }

void TouchOrbitCameraInput::SetRecentering(bool on) {
    if (OrbitCamera) OrbitCamera->recentering = on;
}

}  // namespace skarveld
