// The customization menu's pages and the selections that put one item of a part on the car.

#include "car/car_and_upgrades.h"
#include "garage/garage_controller.h"
#include "save/save_keys.h"
#include "save/save_manager.h"

namespace skarveld {

void GarageController::OpenPartPage(const Ref<Object>& page, const Ref<Object>& pose, std::string_view title) {
    // Mission cars keep the look the mission gave them.
    if (SpecialCarShown()) return;
    if (Object* menu = UpgradePanel.Get()) menu->SetActive(false);
    if (Object* shown = page.Get()) shown->SetActive(true);
    CameraPositionSet(pose.Get());
    ButtonClickSound();
    GarageTextChange(true, title);
    RelocalizeTexts();
}

void GarageController::CarSetupButton() { OpenPartPage(CarSetupPanel, CameraCarSetup, "TUNING"); }
void GarageController::PaintButton() { OpenPartPage(PaintPanel, CameraPaint, "PAINT"); }
void GarageController::SkinButton() { OpenPartPage(SkinPanel, CameraPaint, "SKIN"); }
void GarageController::WheelButton() { OpenPartPage(WheelPanel, CameraWheel, "WHEEL"); }
void GarageController::CamberButton() { OpenPartPage(CamberPanel, CameraCamber, "CAMBER"); }
void GarageController::SpoilerButton() { OpenPartPage(SpoilerPanel, CameraSpoiler, "SPOILER"); }
void GarageController::NeonButton() { OpenPartPage(NeonPanel, CameraNeon, "NEON"); }
void GarageController::PlateButton() { OpenPartPage(PlatePanel, CameraPlate, "PLATE"); }
void GarageController::WindowButton() { OpenPartPage(WindowPanel, CameraWindow, "WINDOW"); }
void GarageController::SmokeButton() { OpenPartPage(SmokePanel, CameraSmoke, "SMOKE"); }

void GarageController::ColorSelect(int index) {
    SelectedColorIndex = index;
    if (carAndUpgrades) carAndUpgrades->BodyPaint(index);
    GarageTextChange(true, "PAINT");
}

void GarageController::SkinSelect(int index) {
    SelectedSkinIndex = index;
    if (carAndUpgrades) carAndUpgrades->SkinSet(index);
    GarageTextChange(true, "SKIN");
}

void GarageController::WheelSelect(int index) {
    SelectedWheelIndex = index;
    if (carAndUpgrades) {
        carAndUpgrades->WheelOpen(index);
        carAndUpgrades->WheelPaint(SaveManager::GetInt(SaveKeys::WheelPaint(SelectedCarCode), 0));
    }
    GarageTextChange(true, "WHEEL");
}

void GarageController::CamberSelect(int index) {
    SelectedCamberIndex = index;
    if (carAndUpgrades) carAndUpgrades->CamberSet(index);
    GarageTextChange(true, "CAMBER");
}

void GarageController::SpoilerSelect(int index) {
    SelectedSpoilerIndex = index;
    if (carAndUpgrades) {
        carAndUpgrades->SpoilerOpen(index);
        carAndUpgrades->SpoilerPaint(SaveManager::GetInt(SaveKeys::SpoilerPaint(SelectedCarCode), 0));
    }
    GarageTextChange(true, "SPOILER");
}

void GarageController::NeonSelect(int index) {
    SelectedNeonIndex = index;
    if (carAndUpgrades) carAndUpgrades->NeonOpen(index);
    GarageTextChange(true, "NEON");
}

void GarageController::WindowSelect(int index) {
    SelectedWindowIndex = index;
    if (carAndUpgrades) carAndUpgrades->WindowPaint(index);
    GarageTextChange(true, "WINDOW");
}

void GarageController::SmokeSelect(int index) {
    SelectedSmokeIndex = index;
    if (carAndUpgrades) carAndUpgrades->SmokePaint(index);
    GarageTextChange(true, "SMOKE");
}

}  // namespace skarveld
