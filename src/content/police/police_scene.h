#pragma once

namespace skarveld {

class GameControl;
class GameUiController;
class Object;
class Scene;

/// Builds what chases and races the player: the police car and its HUD, the pursuit helicopter, the
/// race rivals and their start slots, the cop chase's offender and the helicopter that the player flies.
void BuildPursuit(Scene& scene, GameUiController& ui, GameControl& control, Object& playerCar);

}  // namespace skarveld
