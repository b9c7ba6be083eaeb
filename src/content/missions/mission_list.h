#pragma once

namespace skarveld {

class GameUiController;
class Scene;

/// Fills the phone's mission page with one row for each mission point of the scene, in the order the
/// points come on, each row taking the player to its point.
void BuildMissionList(Scene& scene, GameUiController& ui);

}  // namespace skarveld
