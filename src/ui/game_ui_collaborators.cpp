// The calls into the game's parts that are not in the scene yet: the mission point, the police, the season pass,
// adverts and the traffic. Each call has one place here, so that it is made where and when the
// switch or the button needs it and does nothing until its part joins the game.

#include "ui/game_ui_controller.h"

namespace skarveld {

// ---- mission point ----
void GameUiController::RaceStartCurrent() {}
void GameUiController::RaceFinishContinueCurrent() {}

// ---- police ----
bool GameUiController::PoliceCarActive() const { return false; }
void GameUiController::PoliceBustedNext() {}
bool GameUiController::PoliceStartChase() { return false; }

// ---- adverts and the season pass ----
void GameUiController::ShowDoubleCoinAdvert() {}
void GameUiController::PassCanvasOpen() {}

// ---- traffic: the zone's size and whether its cars show ----
void GameUiController::TrafficApply(int traffic) { (void)traffic; }

}  // namespace skarveld
