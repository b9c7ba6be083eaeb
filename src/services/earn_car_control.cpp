/*
 * Runs a chain of advert steps whose states live in the save store, and pays the coin adverts. A
 * click on an open step requests a rewarded advert; its callback saves the new states, redraws the
 * buttons and, after the last step, schedules the free car. Coins take the same route through the
 * garage wallet. Each advert callback holds a Ref and looks the component up again, so a reward
 * that arrives after the component is gone is dropped.
 */
#include "services/earn_car_control.h"

#include "core/exp_box_control.h"
#include "garage/garage_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/system/log.h"
#include "platform/system/number_format.h"
#include "platform/widgets/text.h"
#include "save/save_keys.h"
#include "save/save_manager.h"
#include "services/ad_manager.h"
#include "ui/game_ui_controller.h"

namespace skarveld {

namespace {
int StepState(int step) { return SaveManager::Load<int>(SaveKeys::EarnCar(step), 0); }
void SetStepState(int step, SaveKeys::EarnCarStep state) {
    SaveManager::SaveValue<int>(SaveKeys::EarnCar(step), static_cast<int>(state));
}
void Show(const Ref<Object>& object, bool shown) {
    if (Object* live = object.Get()) live->SetActive(shown);
}
}  // namespace

void EarnCarControl::OnStart() {
    // Written only when no state is saved yet, so the progress of earlier launches is kept.
    if (!SaveManager::HasKey<int>(SaveKeys::EarnCar(0))) SetStepState(0, SaveKeys::EarnCarStep::Open);
    // The slot one past the last step is the finished mark. With 5 steps, numbered 0 to 4, slot 5
    // is read here, and EarnCarComplete opens it when step 4 is watched.
    if (StepState(StepCount()) == static_cast<int>(SaveKeys::EarnCarStep::Open)) Show(EarnCar_GarageButton, false);
}

void EarnCarControl::EarnCarCanvasCanvasOpen() {
    Show(earnCarPanel, true);
    EarnCarButtonChecker();
    if (gameUiController) {
        if (AudioSource* source = gameUiController->GameMainAudioSources.Get())
            source->PlayOneShot(gameUiController->ButtonClckSounds);
    }
    SetCameraRigShown(false);
}

void EarnCarControl::EarnCarCanvasCanvasClose() {
    Show(earnCarPanel, false);
    if (gameUiController) {
        if (AudioSource* source = gameUiController->GameMainAudioSources.Get())
            source->PlayOneShot(gameUiController->ButtonClckSounds);
    }
    SetCameraRigShown(true);
}

// The rig is chosen anew at each call, so opening and closing the panel must see the same
// IsPlayerInGarage, or one rig would stay hidden.
void EarnCarControl::SetCameraRigShown(bool shown) {
    if (!gameUiController) return;
    Show(gameUiController->IsPlayerInGarage ? gameUiController->MenuCamera : gameUiController->GameCameraParent, shown);
}

void EarnCarControl::EarnCarButtonChecker() {
    for (int step = 0; step < StepCount(); ++step) {
        int state = StepState(step);
        // An unknown saved state leaves this step's buttons as they are.
        if (state < 0 || state > 2) continue;
        Show(EarnCarButton_Lock[step], state == static_cast<int>(SaveKeys::EarnCarStep::Locked));
        // The lock list sets the number of steps; the other two lists may be shorter.
        if (step < static_cast<int>(EarnCarButton_Unlock.size()))
            Show(EarnCarButton_Unlock[step], state == static_cast<int>(SaveKeys::EarnCarStep::Open));
        if (step < static_cast<int>(EarnCarButton_Complete.size()))
            Show(EarnCarButton_Complete[step], state == static_cast<int>(SaveKeys::EarnCarStep::Done));
    }
}

void EarnCarControl::EarnCarButtonClick(Object& buttonSiblingIndex) {
    TempStatus = buttonSiblingIndex.SiblingIndex();
    if (StepState(TempStatus) != static_cast<int>(SaveKeys::EarnCarStep::Open)) return;
    if (!adManager) return;
    // The callback gets its own copy, because another click can change TempStatus before the
    // advert ends.
    int step = TempStatus;
    Ref<EarnCarControl> self = this;
    adManager->ShowRewarded([self, step] {
        if (EarnCarControl* live = self.Get()) live->EarnCarComplete(step);
    });
}

void EarnCarControl::ShowCoinAdvert(int coins) {
    // A payout of zero asks for no advert, which is also what stops a second doubling after
    // PayCoins has cleared LastEarnedReward.
    if (!adManager || coins <= 0) return;
    Ref<EarnCarControl> self = this;
    adManager->ShowRewarded([self, coins] {
        if (EarnCarControl* live = self.Get()) live->PayCoins(coins);
    });
}

void EarnCarControl::PayCoins(int coins) {
    // Through the wallet, so that the garage's and the city's coin texts both follow.
    if (garageController) {
        garageController->CoinAdd(coins);
        Show(garageController->NotEnoughCoinPanel, false);
    } else {
        // Without a garage the saved total is raised directly: 500 saved and 200 paid gives 700.
        SaveManager::SaveValue<int>(SaveKeys::kTotalCoin, SaveManager::Load<int>(SaveKeys::kTotalCoin, 0) + coins);
    }
    if (!gameUiController) return;
    Show(gameUiController->DoubleCoinButtonUi, false);
    // Runs for every coin advert, so any such payment also uses up the pending double-coin offer.
    gameUiController->LastEarnedReward = 0;
}

void EarnCarControl::EarnCarComplete(int step) {
    bool last = step + 1 == StepCount();
    if (!last) SetStepState(step, SaveKeys::EarnCarStep::Done);
    // After a middle step this opens the next button. After the last one it writes slot
    // StepCount(), which no button shows and OnStart reads as finished.
    SetStepState(step + 1, SaveKeys::EarnCarStep::Open);
    if (last) Schedule(&EarnCarControl::EarnedCarBuyAnimation, kEarnedCarDelay);
    EarnCarButtonChecker();
    if (gameUiController) {
        if (AudioSource* source = gameUiController->GameMainAudioSources.Get())
            source->PlayOneShot(gameUiController->UpgradeSound);
    }
}

void EarnCarControl::EarnedCarBuyAnimation() {
    // Closing comes first, so the camera to restore is picked before OpenGarage can change where
    // the player is.
    EarnCarCanvasCanvasClose();
    if (gameUiController) {
        gameUiController->PhoneRewardsButtonBack();
        gameUiController->PhoneCloseButton();
        gameUiController->OpenGarage();  // refused during a mission or chase; the gift is given all the same
    }
    Show(EarnCar_GarageButton, false);
    GarageController* garage = garageController.Get();
    if (garage == nullptr) return;
    // Position 38 needs a list of at least 39 cars; a shorter one is logged and gives nothing.
    if (kEarnedCarPosition >= static_cast<int>(garage->CarList.size())) {
        Log::Error("the catalogue has no car at position {} to give for the finished chain", kEarnedCarPosition);
        return;
    }
    // The gift is the car at its catalogue position, shown directly: a browsing step here could be
    // swallowed by the catalogue's cool-down and give whichever car the garage showed.
    garage->CarChange_Manual(garage->CarList[static_cast<std::size_t>(kEarnedCarPosition)]);
    // Set after the car change, which could overwrite an earlier value, and before CarBuyButton,
    // so that the purchase sees a price of zero.
    garage->SelectedCarPrice = 0;
    SaveManager::SaveValue<int>(SaveKeys::kLastNormalCar, garage->SelectedCarCode);
    garage->CarBuyButton();
}

}  // namespace skarveld

namespace skarveld {

// The result panel's double-coin button: an advert that pays the last mission payout once more.
void GameUiController::ShowDoubleCoinAdvert() {
    // The amount is fixed when the advert is requested, so a later change of LastEarnedReward does
    // not alter what it pays.
    if (earnCarControl) earnCarControl->ShowCoinAdvert(LastEarnedReward);
}

// The box sets' advert multiplier: the advert pays the boxes that asked for it, and only them.
void ExpBoxControl::ShowSetAdvert() {
    if (!adManager) return;
    Ref<ExpBoxControl> self = this;
    adManager->ShowRewarded([self] {
        ExpBoxControl* live = self.Get();
        if (live == nullptr) return;
        // Cleared before the payout, so code run from BoxRewardedComplete already sees the
        // invitation as over.
        live->RewardedAdInvited_ExpBox = false;
        live->BoxRewardedComplete();
    });
}

}  // namespace skarveld
