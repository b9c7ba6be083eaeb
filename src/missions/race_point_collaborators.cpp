// The mission point's calls into other parts of the game: traffic, the game services and the season
// pass.

#include "core/traffic_control.h"
#include "garage/game_pass_control.h"
#include "missions/mission_text.h"
#include "missions/race_point.h"
#include "platform/scene/object.h"
#include "platform/widgets/text.h"
#include "save/save_keys.h"
#include "save/save_manager.h"
#include "services/achievement_manager.h"
#include "services/play_services_control.h"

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

// ---- game services and the season pass ----
void RacePoint::ReportWin() {
    if (playServicesControl && achievementManager) {
        playServicesControl->UnlockAchievement(achievementManager->GetAchievementID("Win 1 Race"));
    }
}

void RacePoint::SubmitLevel(int level) {
    if (playServicesControl) {
        playServicesControl->SubmitScore(level, playServicesControl->leaderboardID_PlayerLevel_Android, "");
    }
}

void RacePoint::PassWidgets() {
    if (!gamePassControl) return;
    GamePassControl& pass = *gamePassControl;
    if (Text* level = pass.FinishLevelText.Get()) level->SetText("Lv. " + MissionText::Plain(Level));
    if (Text* experience = pass.FinishExpText.Get()) {
        experience->SetText(MissionText::Plain(CurrentXp) + "/" + MissionText::Plain(MaxXp));
    }
    // Every player has the gold track.
    if (Object* gold = pass.FinishGoldPass.Get()) gold->SetActive(true);
    if (Object* silver = pass.FinishSilverPass.Get()) silver->SetActive(false);
}

}  // namespace skarveld
