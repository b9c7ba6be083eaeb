// The buttons of the mission panels: ready, continue with the police-chase rule, cancel, double
// coins, and the small closers.

#include "core/game_control.h"
#include "missions/race_point.h"
#include "platform/audio/audio_source.h"
#include "platform/widgets/animation.h"
#include "ui/game_ui_controller.h"

namespace skarveld {

namespace {
constexpr float kPoliceChaseAfter = 250.0f;  // s since the last police event before a chase starts

void Show(const Ref<Object>& object, bool shown) {
    if (Object* target = object.Get(); target != nullptr && target->ActiveSelf() != shown) target->SetActive(shown);
}
}  // namespace

void GameUiController::RaceStartCurrent() { gameControl->CurrentRacePoint->RaceStart(); }

void GameUiController::RaceFinishContinueCurrent() { gameControl->CurrentRacePoint->RaceFinishContinue(); }

void GameUiController::RaceReadyButton() {
    if (gameControl && gameControl->CurrentRacePoint) RaceStartCurrent();
    PlayClick();
}

void GameUiController::RaceFinishContinueButton() {
    if (gameControl && gameControl->CurrentRacePoint) RaceFinishContinueCurrent();
    if (PoliceCarActive()) PoliceBustedNext();
    // The bust result is dismissed here, so its fade must not run on into a later result panel.
    PoliceBusted = false;
    Show(FinalPanel, false);
    if (gameControl) Show(gameControl->RacePointParent, true);
    PlayClick();
    if (gameControl && gameControl->LastPoliceTimer > kPoliceChaseAfter && !PoliceCarActive() && PoliceStartChase()) {
        Show(gameControl->RacePointParent, false);
        if (GameMainAudioSources && PoliceActivateSound) GameMainAudioSources->PlayOneShot(PoliceActivateSound);
        Show(gameControl->Helicopter, true);
        gameControl->LastPoliceTimer = 0.0f;
    }
    if (GameCameraAnimator) GameCameraAnimator->SetBool("RaceFinish", false);
}

void GameUiController::CancelActiveMission() {
    Show(CancelMissionButton, false);
    CancelMission = true;
    PhoneClose();
}

void GameUiController::DoubleCoinButton() { ShowDoubleCoinAdvert(); }

void GameUiController::OfflinePanelClose() { Show(OfflinePanel, false); }

void GameUiController::FlyRecordClose() { Show(FlyRecordPanel, false); }

void GameUiController::OpenGamePass() { PassCanvasOpen(); }

}  // namespace skarveld
