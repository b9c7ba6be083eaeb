// The end of a mission: the verdict, the pay and the level, the result panel, the way back to the
// player's own car, the re-opening of the point, and the speed trap's payout.

#include <cmath>

#include "car/car_and_upgrades.h"
#include "car/car_assistant.h"
#include "core/game_control.h"
#include "garage/garage_controller.h"
#include "localization/localize_manager.h"
#include "missions/level_curve.h"
#include "missions/mission_modes.h"
#include "missions/mission_text.h"
#include "missions/navigation_debugger.h"
#include "missions/race_point.h"
#include "missions/result_panel.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/engine.h"
#include "platform/system/number_format.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/driving_buttons.h"
#include "platform/widgets/animation.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/image.h"
#include "platform/widgets/rect_transform.h"
#include "platform/widgets/slider.h"
#include "platform/widgets/text.h"
#include "save/save_keys.h"
#include "save/save_manager.h"
#include "ui/character_voice_control.h"
#include "ui/game_ui_controller.h"

namespace skarveld {

namespace {
constexpr float kCancelled = 10000.0f;      // the main value of a cancelled mission
constexpr float kFinishSteerStart = -0.5f;  // steering at the start of the finish handbrake turn
constexpr int kConsolationShare = 8;        // a failed mission pays this fraction of the reward
constexpr int kMaxLevelUpsPerFinish = 2;
constexpr float kReopenDelay = 6.0f;       // s after continuing before the point can be taken again
constexpr float kRadarReopenDelay = 3.0f;  // s between two speed-trap payouts
constexpr float kResultFadeRate = 0.5f;    // alpha per second of the result panel
constexpr float kContinueBarRate = 0.25f;  // fill per second: the continue bar empties in 4 s
constexpr int kRaceWonVoiceLine = 10;

void Show(const Ref<Object>& object, bool shown) {
    if (Object* target = object.Get(); target != nullptr && target->ActiveSelf() != shown) target->SetActive(shown);
}
void Write(const Ref<Text>& text, const std::string& value) {
    if (Text* target = text.Get()) target->SetText(value);
}

/// The speed trap's tiers, by the measured speed itself (not the figure shown).
struct SpeedTier {
    float above;  // km/h
    int divisor;  // of the reward
    const char* word;
    float onRaceAbove;  // km/h above which the payout holds `OnRace` for its 3 s
};
constexpr SpeedTier kSpeedTiers[] = {
    {190.0f, 3, "AWESOME SPEED", 0.0f},
    {160.0f, 2, "GREAT SPEED", 0.0f},
    {120.0f, 1, "GOOD SPEED", 0.0f},
    {-1.0f, 8, "BAD SPEED", 80.0f},
};
}  // namespace

void RacePoint::FinishedRace() {
    GameUiController& ui = *gameUiController;
    GameControl& control = *gameControl;
    LocalizeManager& words = LocalizeManager::Instance(GetEngine());
    const bool cancelled = ui.CancelMission;

    StartCountDown = false;
    FinishRace = true;
    Show(RacePointTransform, true);
    Show(control.ArrowNavigator, false);
    BrakeForFinish = true;
    if (ui.FinalPanelAlpha) ui.FinalPanelAlpha->SetAlpha(0.0f);
    CircuitLapCount = 0;
    AccepTimerChecker = 0.0f;
    if (navigationDebugger) navigationDebugger->NavigationClose();
    AcceptTimer = 0.0f;
    Show(ui.GameUiPanel, false);
    if (ui.GameCameraAnimator) ui.GameCameraAnimator->SetBool("RaceFinish", true);
    if (carAssistant && carAssistant->VehicleCameraMain) carAssistant->VehicleCameraMain->Snap();
    if (carAssistant && carAssistant->DriftMode) ui.DriftModeSwitch();

    if (RacePointMode == Mode::Drift && LeftTime != kCancelled && carAssistant) {
        // The drift in progress counts, with its multiplier.
        CarAssistant& assistant = *carAssistant;
        assistant.DriftTotalScore += assistant.DriftScore * static_cast<float>(assistant.DriftMultiplier);
        LeftTime = 2.0f * TargetValue - static_cast<float>(MissionText::Rounded(assistant.DriftTotalScore));
    }
    // The result panel's score line gives the final values, whatever the HUD showed last.
    if (!cancelled) {
        const bool held = RacePointMode == Mode::CopChase && CatchScore >= 100.0f;
        if (!held) UpdateActiveRaceUI();
    }

    const bool won = LeftTime < TargetValue;
    ResultPanel::ShowOutcome(ui, won ? ui.MissionCompleteColor : ui.MissionFailedColor,
                             words.Convert(won ? "MISSION COMPLETE" : "MISSION FAILED"));
    PayAndLevel(won, cancelled);

    Show(ui.FinalPanel, true);
    Write(ui.LevelText, MissionText::Plain(Level));
    if (ui.LevelSlider) {
        ui.LevelSlider->SetRange(MinXp, MaxXp);
        ui.LevelSlider->SetValue(CurrentXp);
    }
    Show(ui.RaceInfoPanel, false);
    ShowCheckpointGroup(false);
    LeftTime = 0.0f;
    Write(ui.TotalCoinTextInGame, NumberFormat::Grouped(SaveManager::GetInt(SaveKeys::kTotalCoin, 0)));
    Write(ui.LevelTextInGame, std::to_string(SaveManager::GetInt(SaveKeys::kLevel, 0)));
    ui.CancelMission = false;
    Show(ui.CancelMissionButton, false);
    Show(ui.ControllerPanel, false);
    FinishSteerTimer = kFinishSteerStart;
    if (RacePointMode == Mode::Sprint || RacePointMode == Mode::Circuit) RivalsDriveFree();
    Show(control.Helicopter, false);
    ModeFinishCleanUp();
    if (SaveManager::GetInt(SaveKeys::kSounds, 0) == 0) {
        if (AudioSystem* audio = GetEngine().System<AudioSystem>()) audio->SetVolume(1.0f);
    }
    ui.ActiveCameraMode = -1;
    ui.CameraChange();
    SaveManager::SaveToDisk();
}

void RacePoint::ModeFinishCleanUp() {
    if (const MissionModeRules& rules = Rules(); rules.finishCleanUp != nullptr) rules.finishCleanUp(*this);
}

void RacePoint::PayAndLevel(bool won, bool cancelled) {
    GameUiController& ui = *gameUiController;
    const float xpBefore = SaveManager::GetFloat(SaveKeys::kXp, 0.0f);
    int paid = 0;
    if (won) {
        paid = Reward;
        const std::string wonKey = SaveKeys::MissionResult(RaceId);
        if (SaveManager::GetInt(wonKey, 0) == 0) {
            SaveManager::SetInt(wonKey, 1);
            Show(MapIconIsNew, false);
        }
        SaveManager::SetInt(SaveKeys::kTotalWin, SaveManager::GetInt(SaveKeys::kTotalWin, 0) + 1);
        if (characterVoiceControl) characterVoiceControl->PlayVoiceClip(kRaceWonVoiceLine);
        ReportWin();
    } else {
        if (!cancelled) paid = Reward / kConsolationShare;
        SaveManager::SetInt(SaveKeys::kTotalLose, SaveManager::GetInt(SaveKeys::kTotalLose, 0) + 1);
    }
    Write(ui.FinalRewardText, "+" + std::to_string(paid));
    CurrentXp = xpBefore;
    if (!cancelled) {
        PayCoins(paid);
        CurrentXp = xpBefore + static_cast<float>(paid);
        SaveManager::SetFloat(SaveKeys::kXp, CurrentXp);
    }
    ResultPanel::OfferDoubleReward(ui, cancelled ? 0 : paid);
    // At most two level-ups at a finish; the season pass catches up the rest.
    const LevelCurve::Progress progress =
        LevelCurve::Climb(CurrentXp, SaveManager::GetInt(SaveKeys::kLevel, 0), kMaxLevelUpsPerFinish);
    const int levelBefore = SaveManager::GetInt(SaveKeys::kLevel, 0);
    // Counted up from the level before, never past the one reached, so the top int level cannot overflow.
    for (int level = levelBefore; level < progress.level;) {
        ++level;
        SaveManager::SetInt(SaveKeys::kLevel, level);
        SubmitLevel(level);
    }
    Level = static_cast<float>(progress.level);
    const int barLevel = progress.steps == kMaxLevelUpsPerFinish ? progress.level - 1 : progress.level;
    MinXp = LevelCurve::Floor(barLevel);
    MaxXp = LevelCurve::Threshold(barLevel);
    PassWidgets();
}

// ---- the result panel and the way back ----

void RacePoint::ResultPanelStep() {
    if (!RaceAccept || !FinishRace) return;
    GameUiController& ui = *gameUiController;
    FadeInWithCountdown(ui.FinalPanelAlpha.Get(), kResultFadeRate, ui.ContinueCountdownSlider.Get(), kContinueBarRate);
}

void RacePoint::RaceFinishContinue() {
    GameUiController& ui = *gameUiController;
    GameControl& control = *gameControl;
    if (Object* holder = GameObject().Parent(); holder != nullptr && Parent) {
        holder->SetParent(Parent.Get());
        Show(Parent, true);
    } else if (Parent) {
        Show(Parent, true);
    }
    control.CurrentRacePoint = nullptr;
    Schedule(&RacePoint::ReOpenPoint, kReopenDelay);
    // The race music ends here, and the radio plays on unless the player paused it.
    if (ui.GameMinVolumeAudioSources) ui.GameMinVolumeAudioSources->Pause();
    if (SaveManager::GetInt(SaveKeys::kMusicPlayer, 0) == static_cast<int>(SaveKeys::MusicPlayer::Plays))
        ui.MusicNext();
    BrakeForFinish = false;
    if (ui.GameCanvas) ui.GameCanvas->SetAlpha(1.0f);
    ShowDrivingControls();
    if (ui.MobileButtonsForBrake && ui.BrakeButtonPosition) {
        ui.MobileButtonsForBrake->OrgBrakeButtonPosSet(ui.BrakeButtonPosition->Position());
    }
    Show(control.ArrowNavigator, false);
    control.OnRace = false;
    Show(ui.DoubleCoinButtonUi, false);
    ui.LastEarnedReward = 0;
    Show(ui.GameUiPanel, true);
    for (const Ref<RectTransform>& icon : ui.MiniMapRacePoints) {
        if (icon) icon->GameObject().SetActive(true);
    }
    SwitchBackToOwnCar();
    if (TrainWayColliderClose && control.TrainWayCollider) control.TrainWayCollider->SetEnabled(true);
}

void RacePoint::ShowDrivingControls() {
    // The on-screen controls come back only for a player who drives by touch; the driving buttons
    // know the controller type. Shown outright they would cover the HUD of a keyboard player.
    GameUiController& ui = *gameUiController;
    if (DrivingButtons* buttons = ui.MobileButtonsForBrake.Get()) {
        buttons->CheckController();
    } else {
        Show(ui.ControllerPanel, true);
    }
}

void RacePoint::PayCoins(int amount) {
    // The garage keeps the wallet and its counters on screen.
    if (garageController) garageController->CoinAdd(amount);
}

void RacePoint::SwitchToMissionCar(int carCode) {
    if (!garageController || !carAndUpgrades) return;
    GarageController& garage = *garageController;
    garage.CarChange_Manual(carCode);
    SaveManager::SetInt(SaveKeys::kSelectedCar, garage.SelectedCarCode);
    // The garage builds only the cars of its list; the mission cars are built here. A body that is
    // already the one asked for is not built twice.
    if (carAndUpgrades->SelectedCarNo != garage.SelectedCarCode || !carAndUpgrades->SelectedCarInfo) {
        carAndUpgrades->OpenSelectedCar(garage.SelectedCarCode);
    }
    garage.AllUpgradesChecking();
}

void RacePoint::SwitchBackToOwnCar() {
    const MissionModeRules& rules = Rules();
    if (rules.finishCleanUp != nullptr) rules.finishCleanUp(*this);
    if (rules.backToTheCity != nullptr) {
        rules.backToTheCity(*this);
        return;
    }
    if (rules.missionCar < 0 && RacePointMode != Mode::CopChase) return;
    if (RacePointMode == Mode::CopChase && garageController) garageController->isPoliceModeOn = false;
    SwitchToMissionCar(SaveManager::GetInt(SaveKeys::kRealSelectedCar, 0));
}

void RacePoint::ReOpenPoint() { RaceAccept = false; }

// ---- the speed trap ----

void RacePoint::PaySpeedTrap() {
    GameUiController& ui = *gameUiController;
    GameControl& control = *gameControl;
    LocalizeManager& words = LocalizeManager::Instance(GetEngine());
    TempSpeedForRadar = CarSpeed();
    Show(ui.RaceInfoPanel, true);
    Write(ui.RaceInfoTop, words.Convert("YOUR SPEED"));
    Write(ui.RaceInfoMid, MissionText::ShownSpeed(TempSpeedForRadar));
    if (ui.FlashEffect) ui.FlashEffect->SetAlpha(1.0f);
    if (ui.DriftCompleteSlider) ui.DriftCompleteSlider->GameObject().SetActive(false);
    const SpeedTier* tier = &kSpeedTiers[std::size(kSpeedTiers) - 1];
    for (const SpeedTier& candidate : kSpeedTiers) {
        if (TempSpeedForRadar > candidate.above) {
            tier = &candidate;
            break;
        }
    }
    const int payment = Reward / tier->divisor;
    Write(ui.RaceInfoBottom, words.Convert(tier->word));
    if (TempSpeedForRadar > tier->onRaceAbove) control.OnRace = true;
    PayCoins(payment);
    CurrentXp = SaveManager::GetFloat(SaveKeys::kXp, 0.0f) + static_cast<float>(payment);
    SaveManager::SetFloat(SaveKeys::kXp, CurrentXp);
    control.PopupEarnedCoinCount = payment;
    Show(RacePointTransform, false);
    RadarUsed = true;
    RadarPaidCarInside = true;
    control.CurrentRacePoint = nullptr;
    Write(ui.TotalCoinTextInGame, NumberFormat::Grouped(SaveManager::GetInt(SaveKeys::kTotalCoin, 0)));
    Write(ui.LevelTextInGame, std::to_string(SaveManager::GetInt(SaveKeys::kLevel, 0)));
    control.PopupGoldTimer = 1.0f;
    Schedule(&RacePoint::RadarReopen, kRadarReopenDelay);
}

void RacePoint::RadarReopen() {
    GameUiController& ui = *gameUiController;
    RadarUsed = false;
    Show(RacePointTransform, true);
    Show(ui.RaceInfoPanel, false);
    AcceptTimer = 0.0f;
    AccepTimerChecker = 0.0f;
    if (ui.RaceAcceptSlider) ui.RaceAcceptSlider->GameObject().SetActive(false);
    gameControl->OnRace = false;
}

}  // namespace skarveld
