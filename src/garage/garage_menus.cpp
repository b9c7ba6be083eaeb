// The garage's pages and the way between them, the shop panel, the rewarded test drive and the camera
// that orbits on the main menu and glides to a fixed pose on every other page.

#include "car/car_and_upgrades.h"
#include "car/car_info.h"
#include "garage/garage_controller.h"
#include "platform/render/renderer.h"
#include "platform/scene/engine.h"
#include "platform/vehicle/free_look_camera.h"
#include "save/save_keys.h"
#include "save/save_manager.h"
#include "ui/game_ui_controller.h"

namespace skarveld {

namespace {
// Moves the player between the garage's pages by showing one panel, hiding the others and naming a
// camera pose; the handlers only set the target, and CameraStep does the moving frame by frame.
// Pages that show a car reload the saved choice and parts, so browsing and previews do not leak
// from one page into the next. A test drive starts once its advert is earned and is counted down
// by TestDriveStep, while a purchase ends it early through EndTestDriveNow. The test car has its
// own save key, so the car in use stays stored throughout.
constexpr float kCameraGlideRate = 4.0f;  // 1/s, share of the remaining way covered per second
constexpr float kCityFogStart = 100.0f;   // m
constexpr float kCityFogEnd = 600.0f;     // m

void Show(const Ref<Object>& object, bool shown) {
    if (Object* target = object.Get()) target->SetActive(shown);
}

// An unset widget counts as hidden, so ShopButton passes over pages that the scene does not have.
bool Shown(const Ref<Object>& object) {
    const Object* target = object.Get();
    return target != nullptr && target->ActiveSelf();
}
}  // namespace

// ---- test drive ----

void GarageController::TestDriveButton() {
    // Hidden before the advert opens, so a second press cannot ask for another one; TestDriveStep
    // shows it again when the drive runs out.
    Show(testDriveButton, false);
    ShowRewarded([this] { StartTestDrive(); });
}

// Runs as the advert's reward. The flag and both car keys must be set before
// BackToMenuFromGarageButton, which uses them to decide which car to put on show.
void GarageController::StartTestDrive() {
    isTestDriveActive = true;
    testDriveDurationCurrent = testDriveDurationRaw;
    // kSelectedCar itself does not change here. This copy is what TestDriveStep compares it with
    // and returns to.
    SaveManager::SetInt(SaveKeys::kBeforeTestDriveCarId, SaveManager::GetInt(SaveKeys::kSelectedCar, 0));
    SaveManager::SetInt(SaveKeys::kTestDriveCarId, SelectedCarCode);
    if (carAndUpgrades) carAndUpgrades->OpenSelectedCar(SelectedCarCode);
    GetCarStatsForGarage();
    AllUpgradesChecking();
    if (carAndUpgrades) carAndUpgrades->PlateOpen();
    BackToMenuFromGarageButton();
    if (GameUiController* ui = gameUiController.Get()) ui->OpenGame();
}

// Used by the purchase: unlike the end in TestDriveStep, it puts no earlier car back, so the car
// just bought stays selected, and the test drive button stays hidden.
void GarageController::EndTestDriveNow() {
    isTestDriveActive = false;
    isTestDriveActiveButSelectDifferentCar = false;
    testDriveDurationCurrent = 0.0f;
    Show(testDriveButton, false);
}

void GarageController::TestDriveStep(float dt) {
    if (!isTestDriveActive) return;
    // Keeps falling below zero while the end is held back. With 0.01 s left, a step of 0.02 gives
    // -0.01, and the drive ends in that same frame unless a mission car is in use.
    testDriveDurationCurrent -= dt;
    const int before = SaveManager::GetInt(SaveKeys::kBeforeTestDriveCarId, 0);
    // A mission car in use holds the end back until the mission has given the player's car back.
    if (testDriveDurationCurrent > 0.0f || isPoliceModeOn || SaveManager::GetInt(SaveKeys::kSelectedCar, 0) != before) {
        return;
    }
    // Cleared before the refreshes below, since GetCarStatsForGarage picks other buttons while a
    // test drive is active.
    isTestDriveActive = false;
    isTestDriveActiveButSelectDifferentCar = false;
    testDriveDurationCurrent = 0.0f;
    Show(testDriveButton, true);
    SaveManager::SetInt(SaveKeys::kSelectedCar, before);
    if (carAndUpgrades) carAndUpgrades->OpenSelectedCar(before);
    // Has to precede the two refreshes, which both work on the selected code.
    SelectedCarCode = before;
    AllUpgradesChecking();
    GetCarStatsForGarage();
}

// ---- menus ----

void GarageController::GarageButton() {
    Show(MainMenuPanel, false);
    Show(GaragePanel, true);
    GetCarStatsForGarage();
    ButtonClickSound();
}

void GarageController::BackToMenuFromGarageButton() {
    if (GameUiController* ui = gameUiController.Get()) ui->IsPlayerInGarage = false;
    Show(MainMenuPanel, true);
    Show(GaragePanel, false);
    // Marks that no list is built, matching the removal of its slots below.
    tempCarListType = -1;
    DestroyCarListImages();
    // During a test drive the test car is shown, unless the player has since chosen another car
    // with CarUseButton; in the other cases it is the car in use.
    const bool showTestCar = isTestDriveActive && !isTestDriveActiveButSelectDifferentCar;
    CarChange_Manual(SaveManager::GetInt(showTestCar ? SaveKeys::kTestDriveCarId : SaveKeys::kSelectedCar, 0));
    if (carAndUpgrades) carAndUpgrades->OpenSelectedCar(SelectedCarCode);
    AllUpgradesChecking();
    ButtonClickSound();
    GarageTextChange(true, "STORE");
    // Puts the city's fog back: the colour comes from FogColor, the distances are fixed at 100 m
    // and 600 m.
    if (Renderer* renderer = GetEngine().System<Renderer>()) {
        FogSettings& fog = renderer->Settings().fog;
        fog.color = FogColor;
        fog.startDistance = kCityFogStart;
        fog.endDistance = kCityFogEnd;
    }
}

void GarageController::UpgradeButton() {
    Show(MainMenuPanel, false);
    Show(UpgradePanel, true);
    // The menu dresses the car in use, not the one last browsed.
    CarChange_Manual(SaveManager::GetInt(SaveKeys::kSelectedCar, 0));
    if (carAndUpgrades) carAndUpgrades->OpenSelectedCar(SelectedCarCode);
    AllUpgradesChecking();
    CameraPositionSet(CameraUpgrade.Get());
    ButtonClickSound();
    GarageTextChange(true, "MODIFY");
    // Asked only after the car has been opened, because the answer comes from the car on show. A
    // special car shows the lock marks, an ordinary one hides them.
    const bool special = SpecialCarShown();
    for (const Ref<Object>& lock : UpgradeLockImages) Show(lock, special);
    RelocalizeTexts();
}

void GarageController::BackToMenuFromUpgradeButton() {
    Show(MainMenuPanel, true);
    Show(UpgradePanel, false);
    CameraPositionSet(CameraMainMenu.Get());
    GetCarStatsForGarage();
    ButtonClickSound();
    GarageTextChange(true, "STORE");
}

// Returns from whichever part page is open by hiding all ten, so the pages need no way back of
// their own.
void GarageController::BackToUpgradeButton() {
    Show(UpgradePanel, true);
    for (const Ref<Object>* page : {&CarSetupPanel, &PaintPanel, &SkinPanel, &WheelPanel, &CamberPanel, &SpoilerPanel,
                                    &NeonPanel, &PlatePanel, &WindowPanel, &SmokePanel}) {
        Show(*page, false);
    }
    CameraPositionSet(CameraUpgrade.Get());
    // Drops any preview that was not bought and refreshes the car's tuning.
    AllUpgradesChecking();
    ButtonClickSound();
    GarageTextChange(true, "MODIFY");
    Show(SmokeEffectForGarageRight, false);
    Show(SmokeEffectForGarageLeft, false);
}

void GarageController::ShopButton() {
    // A second press would find the pages already hidden and lose the one to return to.
    if (Shown(ShopPanel)) return;
    const Ref<Object>* pages[] = {&UpgradePanel, &CarSetupPanel, &PaintPanel,   &SkinPanel,
                                  &WheelPanel,   &CamberPanel,   &SpoilerPanel, &NeonPanel,
                                  &PlatePanel,   &WindowPanel,   &SmokePanel,   &MainMenuPanel};
    // The first visible page in the list becomes the one to restore. GaragePanel is not in the
    // list, so opening the shop over the car list leaves this empty, and closing it then shows no
    // page again.
    lastActivePanel = Ref<Object>();
    for (const Ref<Object>* page : pages) {
        if (Shown(*page)) {
            lastActivePanel = *page;
            break;
        }
    }
    Show(ShopPanel, true);
    for (const Ref<Object>* page : pages) Show(*page, false);
    CameraPositionSet(CameraMainMenu.Get());
    ButtonClickSound();
    RelocalizeTexts();
}

void GarageController::BackToMenuFromShopButton() {
    CoinControl();
    Show(ShopPanel, false);
    ButtonClickSound();
    Show(lastActivePanel, true);
}

void GarageController::GoToStoreButton() {
    Show(NotEnoughCoinPanel, false);
    ShopButton();
    ButtonClickSound();
}

void GarageController::FreeCoinButton() { PayFreeCoinsAdvert(); }

void GarageController::FreeCoinRewardedComplete() { Show(NotEnoughCoinPanel, false); }

void GarageController::StartGame() { Show(LoadingPanelGarage, true); }

void GarageController::OpenUrl(const std::string& URL) { (void)URL; }

// ---- garage camera ----

void GarageController::CameraPositionSet(Object* NewPosition) { TargetTransform = NewPosition; }

// May be called repeatedly during one drag. Only the first call stores the page's pose; a later
// one would store the free-orbit pose and lose the way back.
void GarageController::GarageCameraDrag() {
    if (!DragSwitch) {
        TempCamTarget = TargetTransform;
        DragSwitch = true;
    }
    TargetTransform = CameraMainMenu;
}

void GarageController::GarageCameraDragEnd() {
    // Without a drag there is no stored pose to return to, so the current target must stay.
    if (!DragSwitch) return;
    DragSwitch = false;
    TargetTransform = TempCamTarget;
}

// With no target the camera stays where it is. On the main menu pose the free-look camera is in
// charge, and on other poses this method glides the main camera itself.
void GarageController::CameraStep(float dt) {
    Object* target = TargetTransform.Get();
    if (target == nullptr) return;
    const bool freeOrbit = target == CameraMainMenu.Get();
    // The free-look camera is switched only when the kind of pose changes, not each frame. It must
    // be off during a glide, or both would steer the view.
    if (freeOrbit != lastFreeLookEnabledState) {
        lastFreeLookEnabledState = freeOrbit;
        if (FreeLookCamera* orbit = CameraFreeLook.Get()) orbit->SetEnabled(freeOrbit);
    }
    Object* camera = MainCamera.Get();
    if (freeOrbit || camera == nullptr) return;
    // Covers a share of the remaining way, so the glide slows as it nears the pose. A frame of
    // 0.02 s covers 8 percent; from 0.25 s upward the clamp gives 1 and the camera lands exactly,
    // without overshooting.
    const float step = Mathf::Clamp01(kCameraGlideRate * dt);
    camera->SetPosition(Lerp(camera->Position(), target->Position(), step));
    camera->SetRotation(Slerp(camera->Rotation(), target->Rotation(), step));
}

}  // namespace skarveld
