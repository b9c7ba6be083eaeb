// The performance page of the garage: five upgrades of levels 0 to 4 per car, each level at one price,
// each adding to the car's base value of that quantity. One mechanism over `kUpgrades`.

#include <string>

#include "garage/garage_controller.h"
#include "garage/shop_table.h"
#include "platform/widgets/image.h"
#include "platform/widgets/text.h"
#include "save/save_keys.h"
#include "save/save_manager.h"
#include "ui/character_voice_control.h"

namespace skarveld {

namespace {
constexpr int kVoiceBrowsingTuning = 5;

void Show(const Ref<Object>& object, bool shown) {
    if (Object* target = object.Get()) target->SetActive(shown);
}

/// The level pictures shown by the upgrade animation.
bool Celebrated(int level) { return level == 2 || level == 4; }
}  // namespace

// Returns a reference to the garage's own list, not a copy. The last return serves a value outside
// the enum and falls back to speed.
const std::vector<float>& GarageController::BaseValuesOf(UpgradeKind kind) const {
    switch (kind) {
        case UpgradeKind::Speed: return CarSpeed;
        case UpgradeKind::Brake: return CarBrake;
        case UpgradeKind::Handling: return CarHandling;
        case UpgradeKind::Nitro: return CarNitro;
        case UpgradeKind::Ecu: return CarEcu;
    }
    return CarSpeed;
}

// The level is read from the save on each call, so a purchase shows up as soon as its key is
// written. A car never upgraded is at level 0.
int GarageController::UpgradeLevel(UpgradeKind kind, int car) {
    return SaveManager::GetInt(SaveKeys::PerCar(kUpgrades[static_cast<int>(kind)], car), 0);
}

float GarageController::TunedValue(UpgradeKind kind, int car) const {
    const std::vector<float>& base = BaseValuesOf(kind);
    // A car code outside the list counts as base 0, leaving only the upgrades' share.
    const float own = car >= 0 && car < static_cast<int>(base.size()) ? base[car] : 0.0f;
    // Example: a base of 0.50 at level 3 gives 0.50 + 3 * 0.04 = 0.62.
    return own + kUpgradeLevelStep * static_cast<float>(UpgradeLevel(kind, car));
}

void GarageController::CarSetupButton() {
    Show(UpgradePanel, false);
    Show(CarSetupPanel, true);
    CameraPositionSet(CameraCarSetup.Get());
    GetCarStatsForCarSetup();
    ButtonClickSound();
    GarageTextChange(true, "TUNING");
    // Hides an animation left showing by an earlier purchase.
    Show(TuningUpgradeAnimation, false);
    if (characterVoiceControl) characterVoiceControl->PlayVoiceClip(kVoiceBrowsingTuning);
}

// Redraws all rows from the save for the selected car. At level 2, pips 0 to 2 are lit, the label
// reads "LVL3" and the button stays; at level 4 all five pips are lit, the label reads "LVL5" and
// the button goes.
void GarageController::GetCarStatsForCarSetup() {
    for (int row = 0; row < kUpgradeCount; ++row) {
        const UpgradeKind kind = static_cast<UpgradeKind>(row);
        UpgradeRow& widgets = UpgradeRows[row];
        const int level = UpgradeLevel(kind, SelectedCarCode);
        for (int pip = 0; pip < kUpgradeLevels; ++pip) Show(widgets.pips[pip], pip <= level);
        // Levels past the last pip still read as the last one.
        const int shownLevel = std::min(level, kUpgradeLevels - 1) + 1;
        // The lower bound covers a negative saved level, which would otherwise print a number
        // below 1.
        if (Text* label = widgets.levelText.Get()) label->SetText("LVL" + std::to_string(std::max(shownLevel, 1)));
        // This is where the level cap is kept: BuyUpgrade adds a level without comparing it to the
        // maximum and relies on the button being hidden at level 4.
        Show(widgets.button, level < kUpgradeMaxLevel);
        if (Image* bar = widgets.bar.Get()) bar->SetFillAmount(TunedValue(kind, SelectedCarCode));
    }
}

void GarageController::BuyUpgrade(UpgradeKind kind) {
    if (SaveManager::GetInt(SaveKeys::kTotalCoin, 0) < CarSetupUpgradePrice) {
        Show(NotEnoughCoinPanel, true);
        ButtonClickSound();
        return;
    }
    const std::string key = SaveKeys::PerCar(kUpgrades[static_cast<int>(kind)], SelectedCarCode);
    // The level being bought, one above the saved one; it also picks the picture below.
    const int level = SaveManager::GetInt(key, 0) + 1;
    SaveManager::SetInt(key, level);
    SaveManager::SetInt(SaveKeys::kTotalCoin, SaveManager::GetInt(SaveKeys::kTotalCoin, 0) - CarSetupUpgradePrice);
    CoinControl();
    // Must follow the save of the new level, because the rows are drawn from saved values.
    GetCarStatsForCarSetup();
    GarageTextChange(false, "UPGRADED");
    if (Celebrated(level)) {
        // Switched off first so that switching it on is a real change even if the animation from
        // the previous purchase is still showing.
        Show(TuningUpgradeAnimation, false);
        Show(TuningUpgradeAnimation, true);
        const std::vector<std::shared_ptr<Sprite>>& images = UpgradeRows[static_cast<int>(kind)].images;
        // The picture is indexed by the new level, so level 2 takes the third image. If the list
        // is too short, the previous picture stays.
        if (UpgradedPartImage && level < static_cast<int>(images.size())) UpgradedPartImage->SetSprite(images[level]);
    }
    MakeUpgradeAchievementEventFunc();
    ButtonClickSound();
}

void GarageController::SpeedUpgradeButton() { BuyUpgrade(UpgradeKind::Speed); }
void GarageController::BrakeUpgradeButton() { BuyUpgrade(UpgradeKind::Brake); }
void GarageController::HandlingUpgradeButton() { BuyUpgrade(UpgradeKind::Handling); }
void GarageController::NitroUpgradeButton() { BuyUpgrade(UpgradeKind::Nitro); }
void GarageController::EcuUpgradeButton() { BuyUpgrade(UpgradeKind::Ecu); }

}  // namespace skarveld
