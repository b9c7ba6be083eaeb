#include "content/player_car/touch_controls.h"

#include "car/cross_platform_input_manager.h"
#include "car/touch_orbit_camera_input.h"
#include "platform/scene/scene.h"

namespace skarveld {

void AddTouchControls(Scene& scene) {
    scene.CreateObject("CrossPlatformInputManager").AddComponent<CrossPlatformInputManager>();
    // The flight's two sticks come with the player's helicopter; the driving pads with the HUD.
    // The garage's drag area turns its touch input on while the player drags over it.
    scene.CreateObject("TouchOrbitCameraInput").AddComponent<TouchOrbitCameraInput>();
}

}  // namespace skarveld
