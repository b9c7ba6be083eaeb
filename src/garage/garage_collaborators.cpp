// The garage's calls into the game services: rewarded adverts, the free-coin reward and the
// achievements.

#include "garage/garage_controller.h"
#include "services/achievement_manager.h"
#include "services/ad_manager.h"
#include "services/earn_car_control.h"
#include "services/play_services_control.h"

namespace skarveld {

namespace {
constexpr float kUpgradeAchievementPercentPerStep = 0.5f * 100.0f;  // two bought parts complete it
}  // namespace

void GarageController::ShowRewarded(std::function<void()> reward) {
    if (adManager) adManager->ShowRewarded(std::move(reward));
}

void GarageController::PayFreeCoinsAdvert() {
    if (earnCarControl) earnCarControl->ShowCoinAdvert(kFreeCoinReward);
}

void GarageController::UnlockAchievement(std::string_view name) {
    if (playServicesControl && achievementManager) {
        playServicesControl->UnlockAchievement(achievementManager->GetAchievementID(name));
    }
}

void GarageController::ReportUpgradeAchievement(int bought) {
    if (playServicesControl && achievementManager) {
        playServicesControl->IncrementAchievement(achievementManager->GetAchievementID("Make 2 Upgrades"), 1,
                                                  static_cast<float>(bought) * kUpgradeAchievementPercentPerStep);
    }
}

}  // namespace skarveld
