// The player car's contacts that other parts of the game answer: the mission's sea rule, the route and
// the near-miss achievement. Each has one place here and does nothing until its part joins the game.

#include "core/game_control.h"

namespace skarveld {

bool GameControl::SeaRespawnInMission() { return false; }
void GameControl::NavigationClose() {}
void GameControl::NearMissAchievement() {}

}  // namespace skarveld
