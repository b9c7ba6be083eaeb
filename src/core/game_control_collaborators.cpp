// The near-miss achievement: each near miss is one step of "10 Near Miss".

#include "core/game_control.h"
#include "services/achievement_manager.h"
#include "services/play_services_control.h"

namespace skarveld {

namespace {
constexpr float kNearMissesForAchievement = 10.0f;
}  // namespace

void GameControl::NearMissAchievement() {
    if (playServicesControl && achievementManager) {
        playServicesControl->IncrementAchievement(
            achievementManager->GetAchievementID("10 Near Miss"), 1,
            static_cast<float>(nearmissCount) / kNearMissesForAchievement * 100.0f);
    }
}

}  // namespace skarveld
