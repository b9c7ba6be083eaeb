// The calls into the traffic zone.

#include "core/traffic_control.h"
#include "ui/game_ui_controller.h"

namespace skarveld {

// ---- traffic: the zone's size and whether its cars show ----
void GameUiController::TrafficApply(int traffic) {
    if (trafficControl) trafficControl->TrafficSettingApply(traffic);
}

}  // namespace skarveld
