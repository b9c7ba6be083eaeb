#pragma once

namespace skarveld {

class Scene;

/// Adds the player's device handling to the game scene: the switch that makes the driving controls
/// follow the device in use and the touch input of the orbit camera.
void AddTouchControls(Scene& scene);

}  // namespace skarveld
