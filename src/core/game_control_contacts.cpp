// The player car's contacts by the other object's tag, the near-miss window and the coin popup.

#include <string>

#include "car/car_assistant.h"
#include "core/game_control.h"
#include "core/traffic_control.h"
#include "missions/navigation_debugger.h"
#include "missions/race_point.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/scene/engine.h"
#include "platform/system/number_format.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/text.h"
#include "save/save_keys.h"
#include "save/save_manager.h"
#include "ui/game_ui_controller.h"

namespace skarveld {

namespace {
// Scale runs linearly with the time left: 2 s gives 2 * 0.125 + 0.75 = 1.0, and 0 s gives 0.75.
constexpr float kComboScaleBase = 0.75f;   // the label's scale as its window closes
constexpr float kComboScalePerS = 0.125f;  // and what each second left adds
constexpr float kComboAlphaPerS = 8.0f;    // the label fades only in its last eighth of a second
constexpr float kPopupScalePerS = 0.1f;    // the popup grows by a tenth at its start
constexpr float kPopupAlphaPerS = 10.0f;

// Tolerates an empty reference and calls SetActive only on a real change, so the per-frame steps
// can call it freely.
void Show(const Ref<Object>& object, bool shown) {
    if (Object* target = object.Get(); target != nullptr && target->ActiveSelf() != shown) target->SetActive(shown);
}

void SetText(const Ref<Text>& text, const std::string& value) {
    if (Text* target = text.Get()) target->SetText(value);
}

void Scale(Object* object, float scale) {
    if (object != nullptr) object->SetLocalScale({scale, scale, scale});
}

void PlayOnce(GameUiController& ui, const ClipRef& clip) {
    if (ui.GameMainAudioSources && clip) ui.GameMainAudioSources->PlayOneShot(clip);
}
}  // namespace

// The first matching tag decides, and an object with none of these tags is ignored. The branches
// test their own collaborators, so a missing one makes that contact do nothing.
void GameControl::OnTriggerEnter(Collider& other) {
    Object& object = other.GameObject();
    if (object.CompareTag("BrokenObject")) {
        PropContact(other);
    } else if (object.CompareTag("CheckPoint")) {
        // A gate counts once: passing it switches its collider off, and the car may touch it with
        // more than one collider in the same step.
        if (other.Enabled() && CurrentRacePoint) CurrentRacePoint->NextCheckpoint();
    } else if (object.CompareTag("ComboTrigger")) {
        // Both limits are strict. LastCrashTimer starts at zero, so no window opens in the first
        // second of play either, just as after a crash.
        if (CarSpeed() > kComboSpeed && LastCrashTimer > kCrashCooldown) {
            ComboTimer = kComboWindow;
            ComboActive = true;
            // The label of an earlier near miss is hidden until this pass is paid. ComboCount
            // stays as it is, so a pass begun inside a running window continues the series.
            ShowComboLabel(false);
        }
    } else if (object.CompareTag("Sea")) {
        SeaRespawn();
    } else if (object.CompareTag("Garage")) {
        if (gameUiController) {
            gameUiController->OpenGarage();
            // Only a route that leads to the garage ends on arrival; navigation to another target
            // stays open while the garage is visited.
            const Object* target = gameUiController->TempNavigationTarget.Get();
            if (target != nullptr && target == GaragePoint.Get() && navigationDebugger)
                navigationDebugger->NavigationClose();
        }
    } else if (object.CompareTag("Sidewalk")) {
        SidewalkContact(object);
    } else if (object.CompareTag("ExpBox")) {
        BoxContact(other);
    }
}

void GameControl::OnTriggerExit(Collider& other) {
    // Entering the trigger only opens the window; the payout comes on leaving it, and only if the
    // window hasn't run out or been closed by a crash meanwhile.
    if (other.GameObject().CompareTag("ComboTrigger") && ComboActive) ComboComplete();
}

void GameControl::OnCollisionEnter(const Collision& collision) {
    Object& other = collision.GameObject();
    if (other.CompareTag("TrafficCar")) {
        // The open window closes in the next frame, and none opens for a second.
        ComboTimer = 0.0f;
        LastCrashTimer = 0.0f;
    } else if (other.CompareTag("Pedestrian")) {
        const VehicleController* car = Vehicle();
        const bool knockDown = car != nullptr && car->Speed() > kKnockDownSpeed;
        // PedestrianContact must stay the first operand: it has to run at low speed too, where it
        // stops the walker. The penalty needs both a real pedestrian and more than 6 km/h, so a
        // touch at 4 km/h costs nothing.
        if (PedestrianContact(other, knockDown) && knockDown) PedestrianPenalty();
    }
}

void GameControl::OnCollisionExit(const Collision& collision) {
    Object& other = collision.GameObject();
    if (other.CompareTag("Pedestrian")) PedestrianLeft(other);
}

bool GameControl::SeaRespawnInMission() {
    using Mode = RacePoint::Mode;
    RacePoint* point = CurrentRacePoint.Get();
    // False hands the choice of place back to SeaRespawn, which also covers free roam, where no
    // mission point is set.
    if (point == nullptr) return false;
    // In these modes the mission goes on wherever the car is: it comes back on a road instead.
    switch (point->RacePointMode) {
        case Mode::TimeLeft:
        case Mode::PassNear:
        case Mode::Radar:
        case Mode::Speed:
        case Mode::DriftFree:
        case Mode::Helicopter: return false;
        default: point->RespawnToCheckpoint(); return true;
    }
}

// Tries three places in order: the mission's checkpoint, a random waypoint of the traffic zone,
// then the active sidewalk. With none of them the car isn't moved. Empty references are dropped
// first, so the random index always lands on an existing object.
void GameControl::SeaRespawn() {
    if (SeaRespawnInMission()) return;
    std::vector<Ref<Object>> waypoints;
    if (TrafficControl* zone = trafficControl.Get())
        for (const Ref<Object>& waypoint : zone->ActiveWaypointList)
            if (waypoint) waypoints.push_back(waypoint);
    if (!waypoints.empty()) {
        SpawnPlayer(
            *waypoints[static_cast<std::size_t>(GetEngine().Rand().Range(0, static_cast<int>(waypoints.size())))]);
    } else if (Object* sidewalk = ActiveSidewalk()) {
        SpawnPlayer(*sidewalk);
    }
}

// Runs from OnUpdate. The timer is tested before it is reduced, so a window that runs out in this
// frame is closed in the next one. LastCrashTimer has to advance before the early return, since it
// counts with or without a window.
void GameControl::ComboControl() {
    LastCrashTimer += Time().deltaTime;
    if (ComboTimer <= 0.0f) {
        // Only the series count restarts, so the next near miss shows "1x" again; nearmissCount
        // and TotalPassedCar keep their values.
        ComboCount = 0;
        ComboActive = false;
        ShowComboLabel(false);
        return;
    }
    ComboTimer -= Time().deltaTime;
    if (!gameUiController) return;
    if (Text* label = gameUiController->ComboText.Get())
        Scale(label->GameObject().Parent(), ComboTimer * kComboScalePerS + kComboScaleBase);
    if (CanvasGroup* fade = gameUiController->ComboAlpha.Get()) fade->SetAlpha(ComboTimer * kComboAlphaPerS);
}

void GameControl::ComboComplete() {
    if (VehicleController* car = Vehicle()) {
        const float reserve = car->NitroAmount();
        // Below full, 22 is added to the reserve; at or above full, it is set to exactly kFull.
        car->Nitro().SetAmount(reserve < NitroReserve::kFull ? reserve + kNearMissNitro : NitroReserve::kFull);
    }
    // The saved number is the source, so the count carries on across sessions. It must be updated
    // before NearMissAchievement, which turns the member into a percentage: a count of 4 gives 40.
    nearmissCount = SaveManager::GetInt(SaveKeys::kNearMissCount, 0) + 1;
    SaveManager::SetInt(SaveKeys::kNearMissCount, nearmissCount);
    NearMissAchievement();
    ++ComboCount;
    ++TotalPassedCar;
    PopupGoldTimer = 1.0f;
    PopupEarnedCoinCount = kNearMissCoins;
    SaveManager::SetInt(SaveKeys::kTotalCoin, SaveManager::GetInt(SaveKeys::kTotalCoin, 0) + kNearMissCoins);
    SaveManager::SetFloat(SaveKeys::kXp, SaveManager::GetFloat(SaveKeys::kXp, 0.0f) + kNearMissCoins);
    // Coins and experience are already saved here, so the payout stands even without a UI; what
    // follows is only display and sound.
    if (!gameUiController) return;
    GameUiController& ui = *gameUiController;
    SetText(ui.ComboText, std::to_string(ComboCount) + "x");
    ShowComboLabel(true);
    SetText(ui.TotalCoinTextInGame, NumberFormat::Grouped(SaveManager::GetInt(SaveKeys::kTotalCoin, 0)));
    SetText(ui.LevelTextInGame, std::to_string(SaveManager::GetInt(SaveKeys::kLevel, 0)));
    PlayOnce(ui, ui.PassNearSound);
}

void GameControl::ShowComboLabel(bool shown) {
    if (gameUiController) Show(gameUiController->ComboTextParent, shown);
}

// Counts one popup down from 1 s. The scale shrinks from 1.1 to 1.0, and the alpha value drops
// below 1 only in the last tenth of a second: 0.05 s left gives 0.5.
void GameControl::CoinPopupStep() {
    GameUiController* ui = gameUiController.Get();
    if (PopupGoldTimer <= 0.0f) {
        if (ui != nullptr) Show(ui->PopupCoinTextParent, false);
        // Both amounts are cleared together when the popup ends. A loss takes precedence over a
        // gain below, so one left here would hide later earnings.
        PopupEarnedCoinCount = 0;
        PopupLoseCoinCount = 0;
        return;
    }
    PopupGoldTimer -= Time().deltaTime;
    if (ui == nullptr) return;
    // A loss written in the same second as a gain is the one the player sees.
    if (PopupLoseCoinCount < 0) {
        // The other text is emptied in each case, or an amount from the previous popup would still
        // stand beside the new one.
        SetText(ui->PopupCoinText, "");
        SetText(ui->PopupLoseCoinText, std::to_string(PopupLoseCoinCount));
    } else if (PopupEarnedCoinCount > 0) {
        SetText(ui->PopupCoinText, "+" + std::to_string(PopupEarnedCoinCount));
        SetText(ui->PopupLoseCoinText, "");
    }
    Show(ui->PopupCoinTextParent, true);
    // The target is looked up once in OnStart as the parent of the coin text; if it wasn't found,
    // Scale skips it and the popup keeps its size.
    Scale(popupCoinScaleTarget.Get(), PopupGoldTimer * kPopupScalePerS + 1.0f);
    if (CanvasGroup* fade = ui->PopupCoinAlpha.Get()) fade->SetAlpha(PopupGoldTimer * kPopupAlphaPerS);
}

}  // namespace skarveld
