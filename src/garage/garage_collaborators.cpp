// The garage's calls into parts that are not in the scene yet: rewarded adverts, the free-coin reward,
// achievements and the companion's dialogue on the phone. Each does nothing until its part joins.

#include "garage/garage_controller.h"

namespace skarveld {

void GarageController::ShowRewarded(std::function<void()> reward) { (void)reward; }
void GarageController::PayFreeCoinsAdvert() {}
void GarageController::UnlockAchievement(std::string_view name) { (void)name; }
void GarageController::ContinueIntroductionDialogue() {}

}  // namespace skarveld
