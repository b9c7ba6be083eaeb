// The calls into the police, which joins the game with the chase, and into the traffic zone.

#include "core/traffic_control.h"
#include "ui/game_ui_controller.h"

namespace skarveld {

// ---- police ----
bool GameUiController::PoliceCarActive() const { return false; }
void GameUiController::PoliceBustedNext() {}
bool GameUiController::PoliceStartChase() { return false; }

// ---- traffic: the zone's size and whether its cars show ----
void GameUiController::TrafficApply(int traffic) {
    if (trafficControl) trafficControl->TrafficSettingApply(traffic);
}

}  // namespace skarveld
