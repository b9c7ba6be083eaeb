// Drift scoring and the drift-mode grip of the driving assistant.

#include <cmath>
#include <string>

#include "car/car_assistant.h"
#include "core/game_control.h"
#include "platform/scene/engine.h"
#include "platform/system/number_format.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_scene.h"
#include "platform/widgets/slider.h"
#include "platform/widgets/text.h"
#include "save/save_keys.h"
#include "save/save_manager.h"
#include "ui/character_voice_control.h"
#include "ui/game_ui_controller.h"

namespace skarveld {
namespace {

constexpr float kPointsPerSecond = 88.0f;
constexpr float kKmhPerPoint = 20.0f;     // km/h for one point a step
constexpr int kMultiplierStep = 166;      // points; the next multiplier needs 166·m²
constexpr int kMultiplierRemarkFrom = 4;  // the companion remarks on multipliers from here on
constexpr int kDriftVoiceLine = 15;
constexpr float kSliderRate = 4.0f;        // 1/s toward the continuation bar's value
constexpr float kContinuationTime = 1.5f;  // s a drift may pause and still go on
constexpr int kPointsPerCoin = 6;
constexpr int kPointsPerExperience = 16;
constexpr float kDriftGrip = 0.35f;   // sideways road stiffness in drift mode
constexpr float kNormalGrip = 1.52f;  // sideways road stiffness otherwise

void Show(const Ref<Object>& object, bool shown) {
    if (Object* o = object.Get(); o != nullptr && o->ActiveSelf() != shown) o->SetActive(shown);
}

/// Whole points with thousands grouped, halves to even ("n0"): 2.5 reads 2, 3.5 reads 4.
std::string PointsText(long long points) {
    std::string digits = std::to_string(points < 0 ? -points : points);
    std::string out;
    const std::string& separator = NumberFormat::GroupSeparator();
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
        out += digits[i];
    }
    return points < 0 ? "-" + out : out;
}

}  // namespace

void CarAssistant::DriftControl() {
    if (!gameUiController) return;
    const float dt = Time().deltaTime;
    if (VehicleControl->Drifting()) {
        DriftStep(dt);
    } else {
        DriftCoast(dt);
    }
}

void CarAssistant::DriftStep(float dt) {
    GameUiController& ui = *gameUiController;
    // The speed term counts per step, so faster step rates score a faster drift higher.
    DriftScore += kPointsPerSecond * dt + Speed / kKmhPerPoint;
    Show(ui.DriftSliderPanel, true);
    const auto points = static_cast<long long>(std::nearbyint(DriftScore));  // halves to even
    if (ui.DriftText && points != shownDriftPoints_) {
        shownDriftPoints_ = static_cast<int>(points);
        ui.DriftText->SetText(PointsText(points));
    }
    if (DriftScore > static_cast<float>(kMultiplierStep * DriftMultiplier * DriftMultiplier)) {
        ++DriftMultiplier;
        if (ui.DriftXText) {
            ui.DriftXText->SetText(std::to_string(DriftMultiplier) + "X");
            // Showing it again restarts its appear animation.
            Object& label = ui.DriftXText->GameObject();
            label.SetActive(false);
            label.SetActive(true);
        }
        if (DriftMultiplier >= kMultiplierRemarkFrom && characterVoiceControl)
            characterVoiceControl->PlayVoiceClip(kDriftVoiceLine);
    }
    DriftTimer = 1.0f;
    if (ui.DriftSlider) ui.DriftSlider->SetValue(Mathf::Lerp(ui.DriftSlider->Value(), 1.0f, kSliderRate * dt));
    TempDriftScore = 0;
    if (ui.CartoonEffects) ShowDriftEffects(true);
}

void CarAssistant::DriftCoast(float dt) {
    GameUiController& ui = *gameUiController;
    if (ui.CartoonEffects) ShowDriftEffects(false);
    if (DriftTimer > 0.0f) {
        DriftTimer -= dt / kContinuationTime;
        if (ui.DriftSlider)
            ui.DriftSlider->SetValue(Mathf::Lerp(ui.DriftSlider->Value(), DriftTimer, kSliderRate * dt));
        return;
    }
    if (TempDriftScore != 0) return;  // paid already, or no drift yet
    DriftPayout();
}

void CarAssistant::DriftPayout() {
    GameUiController& ui = *gameUiController;
    TempDriftScore = static_cast<int>(DriftScore * static_cast<float>(DriftMultiplier));
    DriftTotalScore += static_cast<float>(TempDriftScore);
    // Coins and experience come from the plain points; the multiplier only raises the mission total.
    const int points = static_cast<int>(DriftScore);
    const int coins = points / kPointsPerCoin;
    if (coins != 0) {
        const int total = SaveManager::GetInt(SaveKeys::kTotalCoin, 0) + coins;
        SaveManager::SetInt(SaveKeys::kTotalCoin, total);
        const int experience = points / kPointsPerExperience;  // whole experience points only
        SaveManager::SetFloat(SaveKeys::kXp,
                              SaveManager::GetFloat(SaveKeys::kXp, 0.0f) + static_cast<float>(experience));
        if (ui.TotalCoinTextInGame) ui.TotalCoinTextInGame->SetText(NumberFormat::Grouped(total));
        if (ui.LevelTextInGame) ui.LevelTextInGame->SetText(std::to_string(SaveManager::GetInt(SaveKeys::kLevel, 0)));
        if (GameControl* control = gameControl.Get()) {
            control->PopupGoldTimer = 1.0f;
            control->PopupEarnedCoinCount = coins;
        }
    }
    DriftScore = 0.0f;
    DriftMultiplier = 0;
    Show(ui.DriftSliderPanel, false);
    if (ui.DriftSlider) ui.DriftSlider->SetValue(0.0f);
    if (ui.DriftText) ui.DriftText->SetText("0");
    shownDriftPoints_ = 0;
}

void CarAssistant::ShowDriftEffects(bool drifting) {
    for (std::size_t i = 0; i < 2; ++i) {
        if (i < DriftParticle.size()) Show(DriftParticle[i], drifting);
        if (i < DriftParticleFinal.size()) Show(DriftParticleFinal[i], !drifting);
    }
}

void CarAssistant::DriftModeGrip(VehicleController& car) {
    car.counterSteering = !DriftMode;
    VehicleScene* scene = vehicleScene.Get();
    if (scene == nullptr || scene->Friction().Entries().empty()) return;
    // The table is shared by every wheel on the road, so drift mode loosens the road itself.
    scene->Friction().Entries().front().sidewaysStiffness = DriftMode ? kDriftGrip : kNormalGrip;
}

}  // namespace skarveld
