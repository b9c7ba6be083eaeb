/*
 * Answers the vehicle layer's calls from the game's own state. Scene components are tested at each
 * call, and one that is absent turns the call into a no-op, false or an empty optional, so the
 * vehicle layer needs no checks of its own. Questions about the body go to the selected car's data
 * sheet, while preferences pass straight to the save store.
 */
#include "car/car_vehicle_hooks.h"

#include "car/car_and_upgrades.h"
#include "car/car_info.h"
#include "car/exhaust_control.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle_scene.h"
#include "platform/widgets/animation.h"
#include "save/save_keys.h"
#include "save/save_manager.h"
#include "ui/character_voice_control.h"
#include "ui/game_ui_controller.h"

namespace skarveld {
namespace {

constexpr int kCrashVoiceLine = 2;
constexpr int kPlainGas = static_cast<int>(SaveKeys::Switch::Off);  // dosed gas off: the plain button

}  // namespace

void CarVehicleHooks::CameraCrash(std::string_view trigger) {
    ChaseCamera* camera = vehicleScene ? vehicleScene->ActivePlayerCamera() : nullptr;
    if (camera == nullptr) return;
    if (Animator* animator = camera->GetComponent<Animator>()) animator->SetTrigger(std::string(trigger));
}

void CarVehicleHooks::CrashVoiceLine() {
    if (characterVoiceControl) characterVoiceControl->PlayVoiceClip(kCrashVoiceLine);
}

bool CarVehicleHooks::ReadyPanelShown() const {
    return gameUiController && gameUiController->RaceReadyPanel && gameUiController->RaceReadyPanel->ActiveSelf();
}

void CarVehicleHooks::AfterBoostInput() {
    if (gameUiController) gameUiController->NitroButon();
}

// The same constant is the fallback and the value compared, so a save without this key reads as
// the plain button.
bool CarVehicleHooks::PlainGasButton() const {
    return SaveManager::GetInt(SaveKeys::kDosedGas, kPlainGas) == kPlainGas;
}

// Empty only when no car body is selected. A body whose scale was left at its default still
// returns a value, the zero vector.
std::optional<Vector3> CarVehicleHooks::ChassisColliderScale() const {
    CarInfo* info = carAndUpgrades ? carAndUpgrades->SelectedCarInfo.Get() : nullptr;
    if (info == nullptr) return std::nullopt;
    return info->CarColliderScale;
}

bool CarVehicleHooks::HasCarBody() const { return carAndUpgrades && carAndUpgrades->SelectedCarInfo; }

// False also covers having no body at all; HasCarBody tells the two cases apart.
bool CarVehicleHooks::BodyIsMotorcycle() const {
    CarInfo* info = carAndUpgrades ? carAndUpgrades->SelectedCarInfo.Get() : nullptr;
    return info != nullptr && info->isMotorcycle;
}

void CarVehicleHooks::SetExhaustActive(bool active) {
    if (exhaustControl) exhaustControl->ExhaustActive = active;
}

int CarVehicleHooks::GetPreference(const std::string& key, int fallback) const {
    return SaveManager::GetInt(key, fallback);
}

void CarVehicleHooks::SetPreference(const std::string& key, int value) { SaveManager::SetInt(key, value); }

}  // namespace skarveld
