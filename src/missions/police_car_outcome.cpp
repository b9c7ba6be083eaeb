// How a police chase ends: the escape with its reward, the bust with its result panel and the
// pulled-over player car, and the continue after a bust.

#include <string>

#include "car/car_assistant.h"
#include "core/game_control.h"
#include "localization/localize_manager.h"
#include "missions/helicopter_control.h"
#include "missions/level_curve.h"
#include "missions/police_car_control.h"
#include "missions/result_panel.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/engine.h"
#include "platform/system/number_format.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/widgets/animation.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/image.h"
#include "platform/widgets/slider.h"
#include "platform/widgets/text.h"
#include "save/save_keys.h"
#include "save/save_manager.h"
#include "services/achievement_manager.h"
#include "services/play_services_control.h"
#include "ui/character_voice_control.h"
#include "ui/game_ui_controller.h"

namespace skarveld {

namespace {
constexpr float kWarningShown = 4.0f;     // s the escape warning stays up
// The steering grows from here by 1 per second up to kBustSteerEnd, so the swing takes 1.5 s.
constexpr float kBustSteerStart = -0.5f;  // the pulled-over car's steering right after a bust
constexpr float kBustSteerEnd = 1.0f;
constexpr int kVoiceEscaped = 12;

// A missing object is skipped, and SetActive is called only when the object's own flag would
// change.
void Show(const Ref<Object>& object, bool shown) {
    if (Object* target = object.Get(); target != nullptr && target->ActiveSelf() != shown) target->SetActive(shown);
}

void SetText(const Ref<Text>& text, const std::string& value) {
    if (Text* target = text.Get()) target->SetText(value);
}

/// Pays coins and as much experience, as the chase's rewards do.
void PayReward(int amount) {
    SaveManager::SetInt(SaveKeys::kTotalCoin, SaveManager::GetInt(SaveKeys::kTotalCoin, 0) + amount);
    SaveManager::SetFloat(SaveKeys::kXp, SaveManager::GetFloat(SaveKeys::kXp, 0.0f) + static_cast<float>(amount));
}

// Reads the saved totals back, so a reward must be paid before this call to appear in the texts.
void RefreshWallet(GameUiController& ui) {
    SetText(ui.TotalCoinTextInGame, NumberFormat::Grouped(SaveManager::GetInt(SaveKeys::kTotalCoin, 0)));
    SetText(ui.LevelTextInGame, std::to_string(SaveManager::GetInt(SaveKeys::kLevel, 0)));
}
}  // namespace

// Ends the chase first, then pays and shows the result. The controllers are tested separately, so
// a missing one skips its own steps and leaves the rest running.
void PoliceCarControl::Escaped() {
    PoliceActivating(false);
    GameUiController* ui = gameUiController.Get();
    if (gameControl) Show(gameControl->RacePointParent, true);
    if (ui != nullptr && ui->GameMainAudioSources && ui->PoliceActivateSound)
        ui->GameMainAudioSources->PlayOneShot(ui->PoliceActivateSound);
    PayReward(kEscapeReward);
    if (ui != nullptr) RefreshWallet(*ui);
    if (GameControl* control = gameControl.Get()) {
        control->LastPoliceTimer = 0.0f;
        control->PopupGoldTimer = 1.0f;
        control->PopupEarnedCoinCount = kEscapeReward;
        Show(control->HelicopterTargetImage, false);
        // Only the flag is set and the object stays shown, whereas a bust hides the helicopter at
        // once.
        if (Object* helicopter = control->Helicopter.Get())
            if (auto* pursuit = helicopter->GetComponent<HelicopterControl>()) pursuit->HelicopterDeactivate = true;
    }
    SetFinalDrive(kBaseFinalDrive);
    if (ui != nullptr) {
        Show(ui->PoliceWarning, true);
        if (policeWarningPanelImage) policeWarningPanelImage->SetColor(ui->PoliceGreen);
        if (ui->PoliceWarningIcon) ui->PoliceWarningIcon->SetColor(ui->PoliceGreen);
        SetText(ui->PoliceWarningText, LocalizeManager::Instance(GetEngine()).Convert("ESCAPED"));
    }
    // The warning is opened and turned green above, so this call only has to close it 4 s later.
    Schedule(&PoliceCarControl::ClosePoliceWarning, kWarningShown);
    if (characterVoiceControl) characterVoiceControl->PlayVoiceClip(kVoiceEscaped);
    if (playServicesControl && achievementManager)
        playServicesControl->UnlockAchievement(achievementManager->GetAchievementID("1 Escape From The Police"));
}

// Shows the result but does not switch the chase off: PoliceActivating(false) comes when the
// player continues, in PoliceBustedNextButton. Until then BustedPlayer makes OnLateUpdate hold the
// car.
void PoliceCarControl::Busted() {
    BustedPlayer = true;
    FinishSteerTimer = kBustSteerStart;
    // Paid before the panel is filled, because the experience bar and the wallet texts below read
    // the saved values.
    PayReward(kBustReward);
    if (GameUiController* ui = gameUiController.Get()) {
        LocalizeManager& words = LocalizeManager::Instance(GetEngine());
        // The panel starts transparent, so that it does not flash up at full strength before its
        // fade begins.
        if (ui->FinalPanelAlpha) ui->FinalPanelAlpha->SetAlpha(0.0f);
        ui->PoliceBusted = true;
        ResultPanel::ShowOutcome(*ui, ui->MissionFailedColor, words.Convert("BUSTED"));
        SetText(ui->FinalRewardText, "+" + std::to_string(kBustReward));
        ResultPanel::OfferDoubleReward(*ui, 0);  // a bust's reward is not doubled
        Show(ui->FinalPanel, true);
        const int level = SaveManager::GetInt(SaveKeys::kLevel, 0);
        SetText(ui->LevelText, std::to_string(level));
        if (Slider* bar = ui->LevelSlider.Get()) {
            // The bar covers just the current level, from Floor to Threshold, so the value set
            // next is the total experience and not the part earned within the level.
            bar->SetRange(LevelCurve::Floor(level), LevelCurve::Threshold(level));
            bar->SetValue(SaveManager::GetFloat(SaveKeys::kXp, 0.0f));
        }
        Show(ui->RaceInfoPanel, false);
        RefreshWallet(*ui);
        SetText(ui->FinalMissionScoreText, words.Convert("YOU MUST BE FASTER"));
        Show(ui->GameUiPanel, false);
        if (ui->GameCameraAnimator) ui->GameCameraAnimator->SetBool("RaceFinish", true);
    }
    SetFinalDrive(kBaseFinalDrive);
    if (GameControl* control = gameControl.Get()) {
        Show(control->HelicopterTargetImage, false);
        Show(control->Helicopter, false);
    }
}

// Runs after the frame's ordinary updates, so that these inputs replace what the driver gave. The
// steering starts at -0.5, passes 0 after 0.5 s and reaches 1.0 after 1.5 s, where the minimum
// stops it.
void PoliceCarControl::OnLateUpdate() {
    if (!BustedPlayer) return;
    if (VehicleController* car = PlayerCar()) {
        car->handbrakeInput = 1.0f;
        car->gasInput = 0.0f;
        car->steerInput = FinishSteerTimer;
    }
    if (FinishSteerTimer < kBustSteerEnd)
        FinishSteerTimer = std::min(FinishSteerTimer + Time().deltaTime, kBustSteerEnd);
}

// Clearing BustedPlayer gives the car's inputs back to the driver, and only now is the chase that
// Busted left running switched off. Both timers restart from 0, so time spent before the continue
// does not count towards them.
void PoliceCarControl::PoliceBustedNextButton() {
    BustedPlayer = false;
    TargetHealth = 0.0f;
    PoliceActivating(false);
    if (GameControl* control = gameControl.Get()) {
        control->LastMissionTimer = 0.0f;
        control->LastPoliceTimer = 0.0f;
    }
    BackOrjColor();
    if (GameUiController* ui = gameUiController.Get()) {
        // The bust result is dismissed here, so its fade must not run on into a later result panel.
        ui->PoliceBusted = false;
        Show(ui->GameUiPanel, true);
    }
}

}  // namespace skarveld
