// The calls into the game's parts that are not in the scene yet: the police and the traffic. Each call
// has one place here, so that it is made where and when the switch or the button needs it and does
// nothing until its part joins the game.

#include "ui/game_ui_controller.h"

namespace skarveld {

// ---- police ----
bool GameUiController::PoliceCarActive() const { return false; }
void GameUiController::PoliceBustedNext() {}
bool GameUiController::PoliceStartChase() { return false; }

// ---- traffic: the zone's size and whether its cars show ----
void GameUiController::TrafficApply(int traffic) { (void)traffic; }

}  // namespace skarveld
