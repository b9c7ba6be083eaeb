// The ten player settings as one mechanism over a table, and the pause panel.

#include <array>

#include "car/car_and_upgrades.h"
#include "core/pedestrian_sidewalk_control.h"
#include "garage/garage_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/render/material.h"
#include "platform/render/render_settings.h"
#include "platform/scene/engine.h"
#include "platform/vehicle/vehicle_scene.h"
#include "platform/widgets/image.h"
#include "save/save_keys.h"
#include "save/save_manager.h"
#include "ui/game_ui_controller.h"

namespace skarveld {

namespace {
// Rows of `SaveKeys::kSettings`.
enum SettingRow {
    // The values start at 0 and index both `SaveKeys::kSettings` and `kSettingButtons`, so the
    // order here must match the rows of both tables. A row inserted in the middle shifts every
    // later setting onto its neighbour's key and buttons.
    kQualityRow,
    kControlRow,
    kMusicRow,
    kSoundsRow,
    kDosedGasRow,
    kSensitivityRow,
    kBrightnessRow,
    kSmokeRow,
    kTrafficRow,
    kSpeedometerRow
};

/// The option buttons of a setting, and which button shows each stored value: for sensitivity,
/// brightness and traffic the stored 0 is the middle button.
struct SettingButtons {
    // A pointer to member, so that a constant table can name a button list before a controller
    // exists; `RecolourSetting` binds it to `this`.
    std::vector<Ref<Image>> GameUiController::*buttons;
    // The position is the stored value and the content is the button index, with -1 where a
    // two-way setting has no third value. For {1, 0, 2} a stored 0 marks button 1 and a stored 1
    // marks button 0.
    std::array<int, 3> buttonOfValue;
};

// The array takes its length from `kSettings`, so a surplus row does not compile. A row left out
// does compile, but leaves a null member pointer at the end.
const std::array<SettingButtons, SaveKeys::kSettings.size()> kSettingButtons = {{
    {&GameUiController::QualityButtons, {0, 1, 2}},
    {&GameUiController::ControlButtons, {0, 1, 2}},
    {&GameUiController::MusicButtons, {0, 1, -1}},
    {&GameUiController::SoundsButtons, {0, 1, -1}},
    {&GameUiController::DosedGasButtons, {0, 1, -1}},
    {&GameUiController::SensitivityButtons, {1, 0, 2}},
    {&GameUiController::BrightnessButtons, {1, 0, 2}},
    {&GameUiController::SmokeButtons, {0, 1, -1}},
    {&GameUiController::TrafficButtons, {1, 0, 2}},
    {&GameUiController::SpeedometerButtons, {0, 1, -1}},
}};

/// What a quality level sets: the width the 3D view is narrowed to (0: the native size), the frame
/// rate, glow and the level-of-detail bias.
struct QualityLevel {
    float targetWidth;  // px
    int frameRate;      // frames a second
    bool glow;
    float lodBias;
};
// Indexed by the stored quality value: a stored 0 gives a 1000 px wide view at 60 frames without
// glow.
constexpr std::array<QualityLevel, 3> kQualityLevels = {{
    {1000.0f, 60, false, 1.4f},
    {1600.0f, 60, true, 2.1f},
    {0.0f, 120, true, 2.5f},
}};

/// The steering answer by stored sensitivity value: medium, low, high.
struct SteeringFeel {
    float narrowAtSpeed;  // km/h at which steering reaches its high-speed angle
    float sensitivity;    // steer input per second
};
// Indexed by the stored value and not by the button order. A stored 0 is medium, 180 km/h and 12
// per second, although its button stands in the middle.
constexpr std::array<SteeringFeel, 3> kSteeringFeel = {{{180.0f, 12.0f}, {150.0f, 7.0f}, {250.0f, 15.0f}}};

// Indexed by the stored control value, so 0, 1 and 2 have to stay touch buttons, wheel and gyro in
// this order.
constexpr std::array<MobileControllerType, 3> kTouchLayouts = {
    MobileControllerType::TouchScreen, MobileControllerType::SteeringWheel, MobileControllerType::Gyro};

// Does nothing for an empty reference or for an object whose own flag already matches, so applying
// a setting again does not activate its object a second time.
void Show(const Ref<Object>& object, bool shown) {
    if (Object* target = object.Get(); target != nullptr && target->ActiveSelf() != shown) target->SetActive(shown);
}

// Does not check `setting`; the callers have to pass a valid row.
int OptionCount(int setting) { return SaveKeys::kSettings[static_cast<std::size_t>(setting)].optionCount; }
}  // namespace

// Each of these parameterless methods only fixes a row and a value. Saving, colouring and applying
// all happen in `SettingSelect`, so a change there reaches every option at once.
void GameUiController::LowQuality() { SettingSelect(kQualityRow, static_cast<int>(SaveKeys::Quality::Low)); }
void GameUiController::MediumQuality() { SettingSelect(kQualityRow, static_cast<int>(SaveKeys::Quality::Medium)); }
void GameUiController::HighQuality() { SettingSelect(kQualityRow, static_cast<int>(SaveKeys::Quality::High)); }
void GameUiController::ButtonsControl() { SettingSelect(kControlRow, static_cast<int>(SaveKeys::Control::Buttons)); }
void GameUiController::WheelControl() {
    SettingSelect(kControlRow, static_cast<int>(SaveKeys::Control::SteeringWheel));
}
void GameUiController::GyroControl() { SettingSelect(kControlRow, static_cast<int>(SaveKeys::Control::Tilt)); }
void GameUiController::MusicOn() { SettingSelect(kMusicRow, static_cast<int>(SaveKeys::Switch::On)); }
void GameUiController::MusicOff() { SettingSelect(kMusicRow, static_cast<int>(SaveKeys::Switch::Off)); }
void GameUiController::SoundsOn() { SettingSelect(kSoundsRow, static_cast<int>(SaveKeys::Switch::On)); }
void GameUiController::SoundsOff() { SettingSelect(kSoundsRow, static_cast<int>(SaveKeys::Switch::Off)); }
void GameUiController::DosedGasOn() { SettingSelect(kDosedGasRow, static_cast<int>(SaveKeys::Switch::On)); }
void GameUiController::DosedGasOff() { SettingSelect(kDosedGasRow, static_cast<int>(SaveKeys::Switch::Off)); }
void GameUiController::SensitivityLow() {
    SettingSelect(kSensitivityRow, static_cast<int>(SaveKeys::Sensitivity::Low));
}
void GameUiController::SensitivityMedium() {
    SettingSelect(kSensitivityRow, static_cast<int>(SaveKeys::Sensitivity::Medium));
}
void GameUiController::SensitivityHigh() {
    SettingSelect(kSensitivityRow, static_cast<int>(SaveKeys::Sensitivity::High));
}
void GameUiController::BrightnessLight() {
    SettingSelect(kBrightnessRow, static_cast<int>(SaveKeys::Brightness::Light));
}
void GameUiController::BrightnessNormal() {
    SettingSelect(kBrightnessRow, static_cast<int>(SaveKeys::Brightness::Normal));
}
void GameUiController::BrightnessDark() { SettingSelect(kBrightnessRow, static_cast<int>(SaveKeys::Brightness::Dark)); }
void GameUiController::SmokeDefault() { SettingSelect(kSmokeRow, static_cast<int>(SaveKeys::SmokeEffect::Cartoon)); }
void GameUiController::SmokeRealistic() {
    SettingSelect(kSmokeRow, static_cast<int>(SaveKeys::SmokeEffect::Realistic));
}
void GameUiController::TrafficNormal() { SettingSelect(kTrafficRow, static_cast<int>(SaveKeys::Traffic::Normal)); }
void GameUiController::TrafficOff() { SettingSelect(kTrafficRow, static_cast<int>(SaveKeys::Traffic::Off)); }
void GameUiController::TrafficMuch() { SettingSelect(kTrafficRow, static_cast<int>(SaveKeys::Traffic::Much)); }
void GameUiController::SpeedometerKmh() {
    SettingSelect(kSpeedometerRow, static_cast<int>(SaveKeys::Speedometer::Kmh));
}
void GameUiController::SpeedometerMph() {
    SettingSelect(kSpeedometerRow, static_cast<int>(SaveKeys::Speedometer::Mph));
}

// Both numbers are checked before anything is written, so a refused call leaves the save, the
// colours and the effect as they were. Saving comes before the effect because an effect may lead
// other code to read the stored value.
void GameUiController::SettingSelect(int setting, int value) {
    if (setting < 0 || setting >= static_cast<int>(SaveKeys::kSettings.size())) return;
    // This check also protects the three-entry tables that `ApplySettingEffect` indexes with the
    // value.
    if (value < 0 || value >= OptionCount(setting)) return;
    SaveManager::SetInt(SaveKeys::kSettings[static_cast<std::size_t>(setting)].key, value);
    RecolourSetting(setting, value);
    ApplySettingEffect(setting, value);
}

void GameUiController::ApplySavedSettings() {
    for (int setting = 0; setting < static_cast<int>(SaveKeys::kSettings.size()); ++setting) {
        // A key that was never saved reads as 0, the first option. Going through `SettingSelect`
        // writes the same value back, colours the buttons and applies the effect; a stored value
        // outside the table is dropped there.
        SettingSelect(setting, SaveManager::GetInt(SaveKeys::kSettings[static_cast<std::size_t>(setting)].key, 0));
    }
}

// Clears the whole row first and then marks one button, so the previously chosen button needs no
// tracking. A stored traffic value of 0 ends with button 1 marked.
void GameUiController::RecolourSetting(int setting, int value) {
    const SettingButtons& row = kSettingButtons[static_cast<std::size_t>(setting)];
    std::vector<Ref<Image>>& buttons = this->*row.buttons;
    for (const Ref<Image>& button : buttons) {
        if (button) button->SetColor(DeactiveSettingColor);
    }
    if (value < 0 || value >= OptionCount(setting)) return;  // a stored value outside the table stays unmarked
    int chosen = row.buttonOfValue[static_cast<std::size_t>(value)];
    // With -1 in the table, a list shorter than the table or an empty reference, the row simply
    // stays without a mark.
    if (chosen >= 0 && chosen < static_cast<int>(buttons.size()) && buttons[static_cast<std::size_t>(chosen)]) {
        buttons[static_cast<std::size_t>(chosen)]->SetColor(ActiveSettingColor);
    }
}

// Only the colours are refreshed; no effect is applied and nothing is saved. The raw stored values
// go straight to `RecolourSetting`, which is why that method has its own range check.
void GameUiController::RecolourQualityAndControl() {
    RecolourSetting(kQualityRow, SaveManager::GetInt(SaveKeys::kQuality, 0));
    RecolourSetting(kControlRow, SaveManager::GetInt(SaveKeys::kControl, 0));
}

// Expects a pair that `SettingSelect` has already checked: `index` goes into the tables unchecked,
// and a negative value would turn into a huge index.
void GameUiController::ApplySettingEffect(int setting, int value) {
    const auto index = static_cast<std::size_t>(value);
    switch (setting) {
        case kQualityRow:
            ApplyQuality(kQualityLevels[index].targetWidth, kQualityLevels[index].frameRate, kQualityLevels[index].glow,
                         kQualityLevels[index].lodBias);
            break;
        case kControlRow:
            if (vehicleScene) vehicleScene->SetMobileControllerType(kTouchLayouts[index]);
            break;
        case kMusicRow:
            for (const Ref<AudioSource>& source : MusicSources) {
                // Music is muted source by source, so this row leaves the audio system's volume to
                // the sounds row and the pause.
                if (source) source->mute = value == static_cast<int>(SaveKeys::Switch::Off);
            }
            break;
        case kSoundsRow:
            if (AudioSystem* audio = GetEngine().System<AudioSystem>()) {
                // This is the same volume that `PauseButton` drops to 0 and
                // `RestoreListenerVolume` raises to 1.
                audio->SetVolume(value == static_cast<int>(SaveKeys::Switch::On) ? 1.0f : 0.0f);
            }
            break;
        // The message carries no value; by now `SettingSelect` has saved it, so a receiver can
        // read it from there.
        case kDosedGasRow: GameObject().BroadcastMessage("CheckController"); break;
        case kSensitivityRow:
            if (vehicleScene) {
                vehicleScene->Settings().highSpeedSteerAngleAtSpeed = kSteeringFeel[index].narrowAtSpeed;
                vehicleScene->Settings().steeringSensitivity = kSteeringFeel[index].sensitivity;
            }
            break;
        case kBrightnessRow: {
            // The curves are laid out light, normal, dark: the button order.
            int curve = kSettingButtons[kBrightnessRow].buttonOfValue[index];
            // With fewer curves than options the current curve stays. No lower bound is needed,
            // because the brightness row holds no -1.
            if (GameCameraColor != nullptr && curve < static_cast<int>(BrightnessCurve.size())) {
                GameCameraColor->enabled = true;
                GameCameraColor->SetCurve(BrightnessCurve[static_cast<std::size_t>(curve)]);
            }
            break;
        }
        case kSmokeRow: {
            bool cartoon = value == static_cast<int>(SaveKeys::SmokeEffect::Cartoon);
            if (CarAndUpgrades* builder = carAndUpgrades.Get(); builder != nullptr && builder->SmokeMaterial) {
                builder->SmokeMaterial->SetTexture(
                    "_MainTex", cartoon ? builder->SmokeDefaultTexture : builder->SmokeRealisticTexture);
            }
            // Set outside the check above, so the flag follows the setting even when there is no
            // builder or smoke material.
            CartoonEffects = cartoon;
            break;
        }
        case kTrafficRow: {
            bool shown = value != static_cast<int>(SaveKeys::Traffic::Off);
            // Traffic gets the full value because it has three levels, while pedestrians are only
            // hidden for off and shown for both others.
            TrafficApply(value);
            if (pedestrianSidewalkControl) {
                Show(Ref<Object>(&pedestrianSidewalkControl->GameObject()), shown);
            }
            break;
        }
        case kSpeedometerRow:
            if (vehicleScene) {
                vehicleScene->SetUnits(value == static_cast<int>(SaveKeys::Speedometer::Mph) ? SpeedUnit::Mph
                                                                                             : SpeedUnit::Kmh);
            }
            break;
        default: break;
    }
}

// Sets the volume in both directions, whereas `RestoreListenerVolume` leaves it alone when sounds
// are off. Neither the save nor the buttons are touched.
void GameUiController::ApplySavedListenerVolume() {
    const bool on = SaveManager::GetInt(SaveKeys::kSounds, 0) == static_cast<int>(SaveKeys::Switch::On);
    if (AudioSystem* audio = GetEngine().System<AudioSystem>()) audio->SetVolume(on ? 1.0f : 0.0f);
}

void GameUiController::ApplyQuality(float targetWidth, int frameRate, bool glow, float lodBias) {
    const float width = GarageController::ResWidth;
    const float height = GarageController::ResHeight;
    // Without a recorded native size the resolution stays; it is only ever lowered, never raised.
    if (width >= 1.0f && SceneLook != nullptr) {
        // Goes back to the recorded native size, which undoes the narrowing of a lower level
        // chosen earlier.
        if (targetWidth <= 0.0f) {
            SceneLook->renderWidth = static_cast<int>(width);
            SceneLook->renderHeight = static_cast<int>(height);
        } else if (width > targetWidth) {
            // Keeps the aspect ratio by way of percentages. A native 2000 x 1000 narrowed to 1000
            // gives 1000 / 20 = 50 percent, and 50 * 10 = 500 px of height.
            NewHeight = (targetWidth / (width / 100.0f)) * (height / 100.0f);
            SceneLook->renderWidth = static_cast<int>(targetWidth);
            SceneLook->renderHeight = static_cast<int>(NewHeight);
        }
    }
    // Frame rate, glow and level of detail are applied even when no native size is known.
    GetEngine().Application().targetFrameRate = frameRate;
    for (GlowSettings* effect : GlowEffect) {
        if (effect != nullptr) effect->enabled = glow;
    }
    if (SceneLook != nullptr) SceneLook->lodBias = lodBias;
}

// Stops scaled time and silences the audio without touching the saved sounds setting, which
// `PauseResume` needs to decide whether the volume comes back.
void GameUiController::PauseButton() {
    GetEngine().Time().timeScale = 0.0f;
    if (AudioSystem* audio = GetEngine().System<AudioSystem>()) audio->SetVolume(0.0f);
    Show(GameUiPanel, false);
    Show(PausePanel, true);
    RecolourQualityAndControl();
    PlayClick();  // after the volume went to 0: the pause is silent
}

void GameUiController::PauseResume() {
    GetEngine().Time().timeScale = 1.0f;
    // Before the click at the end, so that the click is heard. If the stored setting is off, the
    // volume stays at 0.
    RestoreListenerVolume();
    Show(PausePanel, false);
    Show(GameUiPanel, true);
    PlayClick();
}

}  // namespace skarveld
