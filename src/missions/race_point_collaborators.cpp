// The mission point's calls into other parts of the game: traffic, and those that join the scene
// later: the police chase, the race rivals, the offender, the game services and the season pass.
// Each call is made where the mission needs it and does nothing until its part is there.

#include "core/traffic_control.h"
#include "missions/race_point.h"
#include "platform/scene/object.h"
#include "save/save_keys.h"
#include "save/save_manager.h"

namespace skarveld {

// ---- traffic: off while the mission is prepared, back and reset at its start, unless the player
// switched it off in the settings ----
void RacePoint::HideTraffic(bool hidden) {
    if (!trafficControl) return;
    if (Object* cars = trafficControl->AllTrafficCarsParent.Get(); cars != nullptr && cars->ActiveSelf() == hidden) {
        cars->SetActive(!hidden);
    }
}
void RacePoint::ResetTraffic() {
    if (!trafficControl) return;
    if (SaveManager::GetInt(SaveKeys::kTraffic, 0) == static_cast<int>(SaveKeys::Traffic::Off)) return;
    HideTraffic(false);
    trafficControl->ResetAllTrafficCars();
}

// ---- police ----
void RacePoint::EndPoliceChase() {}

// ---- race rivals ----
void RacePoint::PlaceRivals() {}
void RacePoint::ReleaseRivals() {}
void RacePoint::RivalsCatchUp() {}
void RacePoint::RivalsDriveFree() {}

// ---- the cop chase's offender ----
void RacePoint::OffenderEscortStart() {}
void RacePoint::OffenderEscapeStart() {}
bool RacePoint::OffenderCaught() const { return false; }
void RacePoint::HideOffender() {}

// ---- game services and the season pass ----
void RacePoint::ReportWin() {}
void RacePoint::SubmitLevel(int level) { (void)level; }
void RacePoint::PassWidgets() {}

}  // namespace skarveld
