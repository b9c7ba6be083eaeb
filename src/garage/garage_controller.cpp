// The garage's life cycle, the coin display, browsing the catalogue, the car card and the purchase.

#include "garage/garage_controller.h"

#include <algorithm>

#include "car/car_and_upgrades.h"
#include "car/car_assistant.h"
#include "car/car_info.h"
#include "localization/localize_manager.h"
#include "localization/ui_fill_dropdown.h"
#include "platform/audio/audio_source.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/engine.h"
#include "platform/system/number_format.h"
#include "platform/widgets/image.h"
#include "platform/widgets/text.h"
#include "platform/widgets/widget_system.h"
#include "save/save_keys.h"
#include "save/save_manager.h"
#include "ui/character_voice_control.h"
#include "ui/game_ui_controller.h"

namespace skarveld {

namespace {
// Keeps the car on show, the save store and the garage's widgets in step. A change of car sets the
// selected code first, then opens that car, puts its saved parts back on it and redraws the card,
// because each later step reads the selected code. Two saved choices matter: kRealSelectedCar is
// the player's own car and kSelectedCar the one in use, which police mode replaces for a while.
// Coins live in the store alone, so the display is refreshed after a write. Buying saves the
// result at once and leaves the presentation to be undone by a scheduled call.
constexpr int kVoiceBrowsingCars = 7;
constexpr int kVoiceCarBought = 8;

// An unset or vanished object is skipped, so callers pass optional widgets without checking them.
void Show(const Ref<Object>& object, bool shown) {
    if (Object* target = object.Get()) target->SetActive(shown);
}

/// A per-car int of the save store, 0 when absent.
int CarValue(std::string_view part, int car) { return SaveManager::GetInt(SaveKeys::PerCar(part, car), 0); }

// The key is absent, and so reads as 0, until NewCarAnimationClose writes 1 at the end of the
// first car's presentation.
bool IntroductionDone() { return SaveManager::GetInt(SaveKeys::kFirstOpen, 0) == 1; }

// Looks a car code up in a catalogue table. A negative code, or one at or past the table's end,
// yields the fallback, so tables may be shorter than the range of car codes. With 10 entries, code
// 9 is read and code 10 falls back.
template <class T>
T TableValue(const std::vector<T>& table, int code, const T& fallback) {
    if (code < 0 || code >= static_cast<int>(table.size())) return fallback;
    return table[static_cast<std::size_t>(code)];
}
}  // namespace

// An absent status reads as 0, not owned; CarBuyButton writes 1.
bool GarageController::Owned(int carCode) { return SaveManager::GetInt(SaveKeys::CarStatus(carCode), 0) != 0; }

void GarageController::OnAwake() {
    // The save keeper has loaded the store by now, so these see the player's data.
    if (!SaveManager::HasKey<int>(SaveKeys::kFirstOpen)) FirstOpen();
    if (!SaveManager::HasKey<int>(SaveKeys::kSecondOpen)) SecoundOpen();
    if (!SaveManager::HasKey<int>(SaveKeys::kThirdOpen)) ThirthOpen();
}

void GarageController::OnStart() {
    // A police car is stored in kSelectedCar only, so copying the player's own choice over it
    // drops a police car left there by an earlier session.
    SaveManager::SetInt(SaveKeys::kSelectedCar, SaveManager::GetInt(SaveKeys::kRealSelectedCar, 0));
    CarChange_Manual(SaveManager::GetInt(SaveKeys::kSelectedCar, 0));
    CoinControl();
    // For a listed car CarChange_Manual has done this already. For a code that is not in CarList
    // it returns early, and this call and the stats refresh below are what fill the screen.
    AllUpgradesChecking();
    // The size is static and outlives this controller; a value below 1 means that it has not been
    // recorded yet.
    if (ResWidth < 1.0f) {
        if (WidgetSystem* widgets = GetEngine().System<WidgetSystem>()) {
            ResWidth = static_cast<float>(widgets->WindowWidth());
            ResHeight = static_cast<float>(widgets->WindowHeight());
        }
    }
    GetCarStatsForGarage();
}

void GarageController::OnUpdate() {
    const float dt = GetEngine().Time().deltaTime;
    CameraStep(dt);
    // CarChange only tests whether the timer is above 0, so counting stops soon after it passes -1
    // instead of running on.
    if (CarChangeTimer > -1.0f) CarChangeTimer -= dt;
    TestDriveStep(dt);
}

// ---- coins ----

void GarageController::CoinAdd(int AddedCoin) {
    // The balance is read afresh and has no floor: a negative amount takes coins away and can
    // leave the total below zero.
    SaveManager::SetInt(SaveKeys::kTotalCoin, SaveManager::GetInt(SaveKeys::kTotalCoin, 0) + AddedCoin);
    CoinControl();
}

// Writes one formatted balance to both displays, the garage's and the one in the running game.
// Code that changes kTotalCoin directly has to call this afterwards, as CarBuyButton does.
void GarageController::CoinControl() {
    const std::string coins = NumberFormat::Grouped(SaveManager::GetInt(SaveKeys::kTotalCoin, 0));
    if (CoinText) CoinText->SetText(coins);
    if (GameUiController* ui = gameUiController.Get(); ui != nullptr && ui->TotalCoinTextInGame) {
        ui->TotalCoinTextInGame->SetText(coins);
    }
}

// ---- browsing ----

void GarageController::CarChange_Manual(int CarIndex) {
    // Set before the lookup on purpose of the callers: a code missing from CarList still becomes
    // the selected car, while CarListCode and the opened car stay as they were. PoliceModeOn and
    // PoliceModeOff rely on this and open the car themselves.
    SelectedCarCode = CarIndex;
    const auto found = std::find(CarList.begin(), CarList.end(), CarIndex);
    if (found == CarList.end()) return;
    CarListCode = static_cast<int>(found - CarList.begin());
    if (carAndUpgrades) carAndUpgrades->OpenSelectedCar(SelectedCarCode);
    AllUpgradesChecking();
    GetCarStatsForGarage();
    if (carAndUpgrades) carAndUpgrades->PlateOpen();
}

// Steps through CarList by position, not by car code, and wraps at both ends. With 5 cars, left
// from position 0 goes to 4 and right from position 4 goes to 0.
void GarageController::CarChange(bool Left) {
    // Presses within the cooldown are dropped, not queued. The empty check protects the indexing
    // below, where a count of 0 would leave no valid position.
    if (CarChangeTimer > 0.0f || CarList.empty()) return;
    CarChangeTimer = kCarChangeCooldown;
    const int count = static_cast<int>(CarList.size());
    CarListCode =
        Left ? (CarListCode <= 0 ? count - 1 : CarListCode - 1) : (CarListCode + 1 >= count ? 0 : CarListCode + 1);
    SelectedCarCode = CarList[static_cast<std::size_t>(CarListCode)];
    if (carAndUpgrades) carAndUpgrades->OpenSelectedCar(SelectedCarCode);
    // The voice line is for cars the player could still buy, and stays silent until the
    // introduction is over.
    if (!Owned(SelectedCarCode) && IntroductionDone() && characterVoiceControl) {
        characterVoiceControl->PlayVoiceClip(kVoiceBrowsingCars);
    }
    GetCarStatsForGarage();
    AllUpgradesChecking();
    if (carAndUpgrades) carAndUpgrades->PlateOpen();
    ButtonClickSound();
    GarageTextChange(!Owned(SelectedCarCode), Owned(SelectedCarCode) ? "BUYED" : "STORE");
    RelocalizeTexts();
}

// Puts the saved look of the selected car back on it through the same selections that preview
// parts on the shop pages, so a preview that was not bought is replaced. Absent keys read as 0,
// which selects item 0 of a part. The tuning refresh comes last.
void GarageController::AllUpgradesChecking() {
    const int car = SelectedCarCode;
    if (carAndUpgrades) carAndUpgrades->SelectedCarNo = car;
    // Paint and skin exclude each other: a nonzero kPaintOrSkin applies the saved skin, zero the
    // saved colour.
    if (CarValue(SaveKeys::kPaintOrSkin, car) != 0) {
        SkinSelect(CarValue(SaveKeys::kSkin, car));
    } else {
        ColorSelect(CarValue(SaveKeys::kPaint, car));
    }
    WheelSelect(CarValue(SaveKeys::kWheel, car));
    CamberSelect(CarValue(SaveKeys::kCamber, car));
    SpoilerSelect(CarValue(SaveKeys::kSpoiler, car));
    NeonSelect(CarValue(SaveKeys::kNeon, car));
    WindowSelect(CarValue(SaveKeys::kWindow, car));
    SmokeSelect(CarValue(SaveKeys::kSmoke, car));
    if (carAndUpgrades) carAndUpgrades->PlateOpen();
    if (carAssistant) carAssistant->TuningRefresh();
}

// ---- the car card ----

void GarageController::ShowCardButtons(bool buy, bool use, bool selected) {
    Show(GarageBuyButton, buy);
    Show(GarageUseButton, use);
    Show(GarageSelectedButton, selected);
}

// Redraws the card for SelectedCarCode: buttons, title, price, name and the three bars. It has to
// run after a change of the selected car, and after a change of ownership or test drive state that
// the card should show.
void GarageController::GetCarStatsForGarage() {
    const int car = SelectedCarCode;
    const bool owned = Owned(car);
    const bool inUse = SaveManager::GetInt(SaveKeys::kSelectedCar, 0) == car;
    if (owned) {
        ShowCardButtons(false, !inUse, inUse);
        GarageTextChange(false, "BUYED");
    } else {
        ShowCardButtons(true, false, false);
        GarageTextChange(true, "STORE");
    }
    // A test drive overrides the buttons chosen above. The test car and owned cars offer use, the
    // others offer buy, and the selected mark stays hidden even for the car in use.
    if (isTestDriveActive) {
        const bool drivable = owned || SaveManager::GetInt(SaveKeys::kTestDriveCarId, 0) == car;
        ShowCardButtons(!drivable, drivable, false);
    }
    // CarBuyButton charges this value, so a caller that gives a car away must set the price to 0
    // after this method has run, or the table's price comes back.
    SelectedCarPrice = TableValue(CarPrice, car, 0);
    if (CarPriceText) CarPriceText->SetText(NumberFormat::Grouped(SelectedCarPrice));
    if (GarageCarName) GarageCarName->SetText(TableValue(CarName, car, std::string()));
    const auto bar = [&](const Ref<Image>& image, const std::vector<float>& base, std::string_view level) {
        // The fill is the base value plus 0.04 per bought level: a base of 0.5 at level 3 gives
        // 0.5 + 0.12 = 0.62.
        if (image) image->SetFillAmount(TableValue(base, car, 0.0f) + kBarPerUpgradeLevel * CarValue(level, car));
    };
    bar(GarageCarSpeed, CarSpeed, SaveKeys::kSpeedLevel);
    bar(GarageCarBrake, CarBrake, SaveKeys::kBrakeLevel);
    bar(GarageCarHanling, CarHandling, SaveKeys::kHandlingLevel);
}

// The white and green titles stand in for each other: the parent of the unused one is hidden
// before the chosen one appears. NewText is a key handed to the localization manager, so callers
// pass "STORE", not a translated word.
void GarageController::GarageTextChange(bool isWhite, std::string_view NewText) {
    const Ref<TextMesh>& chosen = isWhite ? GarageTitleText_White : GarageTitleText_Green;
    const Ref<TextMesh>& other = isWhite ? GarageTitleText_Green : GarageTitleText_White;
    if (TextMesh* hidden = other.Get()) {
        if (Object* parent = hidden->GameObject().Parent()) parent->SetActive(false);
    }
    if (TextMesh* title = chosen.Get()) {
        // Hidden and shown again at once, so that the title's appearance plays again.
        if (Object* parent = title->GameObject().Parent()) {
            parent->SetActive(false);
            parent->SetActive(true);
        }
        title->SetText(LocalizeManager::Instance(GetEngine()).Convert(std::string(NewText)));
    }
}

void GarageController::RebuildScreen() {
    GameUiController* ui = gameUiController.Get();
    // The list is limited to owned cars only when the toggle exists and is on; without the
    // interface the full list is built.
    CreateCarImagesUI(ui != nullptr && ui->isOwnedCarListedToggle && ui->isOwnedCarListedToggle->IsOn());
    GetCarStatsForGarage();
    AllUpgradesChecking();
    // Has to follow the card refresh, which leaves the green "BUYED" title up when the shown car
    // is owned.
    GarageTextChange(true, "STORE");
    CoinControl();
    Show(ShopPanel, false);
    // A pose that is already set is kept, so rebuilding does not pull the camera away from it.
    if (!CameraTarget()) CameraPositionSet(CameraMainMenu.Get());
}

// ---- purchase and choice ----

void GarageController::CarBuyButton() {
    // A gift costs nothing, so a wallet below zero (pedestrian penalties) must not refuse it.
    if (SelectedCarPrice > 0 && SaveManager::GetInt(SaveKeys::kTotalCoin, 0) < SelectedCarPrice) {
        // Nothing has been saved at this point, so a refusal leaves the store untouched. The test
        // is strict: 2000 coins are enough for a price of 2000 and leave 0.
        Show(NotEnoughCoinPanel, true);
        ButtonClickSound();
        return;
    }
    // Both choices are written, so the new car is in use now and is also the one that OnStart and
    // PoliceModeOff return to.
    SaveManager::SetInt(SaveKeys::kSelectedCar, SelectedCarCode);
    SaveManager::SetInt(SaveKeys::kRealSelectedCar, SelectedCarCode);
    SaveManager::SetInt(SaveKeys::CarStatus(SelectedCarCode), 1);
    SaveManager::SetInt(SaveKeys::kTotalCoin, SaveManager::GetInt(SaveKeys::kTotalCoin, 0) - SelectedCarPrice);
    CoinControl();
    // The buttons are set directly because a test drive may still be flagged here, and
    // GetCarStatsForGarage would then offer use instead of the selected mark.
    ShowCardButtons(false, false, true);
    GarageTextChange(false, "BUYED");

    Show(NewCarCamera, true);
    if (GameUiController* ui = gameUiController.Get()) Show(ui->MenuCamera, false);
    Show(MainMenuPanel, false);
    Show(ShopButtonMenu, false);
    for (const Ref<Object>* smoke : {&SmokeEffectForGarageRight, &SmokeEffectForGarageLeft}) {
        if (Object* effect = smoke->Get()) {
            effect->SetActive(true);
            effect->SetLocalEulerAngles(Vector3(0.0f));
        }
    }
    // The camera, menu and smoke changes above last until this call undoes them 6 seconds later.
    Schedule(&GarageController::NewCarAnimationClose, kNewCarPresentation);
    EndTestDriveNow();
    // The introduction's first car does not count, since its marker is written only when the
    // presentation closes.
    if (IntroductionDone()) UnlockAchievement("Buy 1 Car");
    ButtonClickSound();
}

void GarageController::NewCarAnimationClose() {
    Show(NewCarCamera, false);
    if (GameUiController* ui = gameUiController.Get()) Show(ui->MenuCamera, true);
    Show(MainMenuPanel, true);
    Show(ShopButtonMenu, true);
    if (!SaveManager::HasKey<int>(SaveKeys::kFirstOpen)) {
        // The introduction's first car: straight out into the city, where the companion goes on talking.
        BackToMenuFromGarageButton();
        if (GameUiController* ui = gameUiController.Get()) ui->OpenGame();
        if (carAndUpgrades) carAndUpgrades->CarReflectionMapChange();
        ContinueIntroductionDialogue();
        // From here on OnAwake skips FirstOpen, which would otherwise reset the coins and looks at
        // the next start.
        SaveManager::SetInt(SaveKeys::kFirstOpen, 1);
    }
    Show(SmokeEffectForGarageRight, false);
    Show(SmokeEffectForGarageLeft, false);
    if (characterVoiceControl) characterVoiceControl->PlayVoiceClip(kVoiceCarBought);
}

void GarageController::CarUseButton() {
    const int testCar = SaveManager::GetInt(SaveKeys::kTestDriveCarId, 0);
    // Leaves before anything is saved, so a car that is merely being tested never becomes the
    // stored choice.
    if (!Owned(SelectedCarCode) && isTestDriveActive) return;
    // Tells BackToMenuFromGarageButton to show the chosen car instead of the test car while the
    // drive's time runs on.
    if (SelectedCarCode != testCar && testDriveButton) isTestDriveActiveButSelectDifferentCar = true;
    SaveManager::SetInt(SaveKeys::kSelectedCar, SelectedCarCode);
    SaveManager::SetInt(SaveKeys::kRealSelectedCar, SelectedCarCode);
    // TestDriveStep ends a drive only while kSelectedCar equals this key, and then returns to the
    // car stored here, so both must move together.
    SaveManager::SetInt(SaveKeys::kBeforeTestDriveCarId, SelectedCarCode);
    ButtonClickSound();
    GarageTextChange(true, "STORE");
    if (!SpecialCarShown()) SaveManager::SetInt(SaveKeys::kLastNormalCar, SelectedCarCode);
    if (SelectedCarCode != testCar) ShowCardButtons(false, false, true);
}

// Judges the car that CarAndUpgrades has open, not SelectedCarCode, so the car must be opened
// first. With no car information the answer is no.
bool GarageController::SpecialCarShown() const {
    if (!carAndUpgrades) return false;
    const CarInfo* info = carAndUpgrades->SelectedCarInfo.Get();
    return info != nullptr && info->isSpecialCar;
}

// Puts the player in a random police car. The flag also keeps TestDriveStep from ending a test
// drive meanwhile.
void GarageController::PoliceModeOn() {
    isPoliceModeOn = true;
    CarChange_Manual(GetEngine().Rand().Range(kFirstPoliceCar, kLastPoliceCar + 1));
    // kRealSelectedCar is left alone, because PoliceModeOff reads the player's own car back from
    // it.
    SaveManager::SetInt(SaveKeys::kSelectedCar, SelectedCarCode);
    // Needed for a police car that CarList does not offer, which CarChange_Manual selects without
    // opening.
    if (carAndUpgrades) carAndUpgrades->OpenSelectedCar(SelectedCarCode);
    AllUpgradesChecking();
}

void GarageController::PoliceModeOff() {
    CarChange_Manual(SaveManager::GetInt(SaveKeys::kRealSelectedCar, 0));
    SaveManager::SetInt(SaveKeys::kSelectedCar, SelectedCarCode);
    if (carAndUpgrades) carAndUpgrades->OpenSelectedCar(SelectedCarCode);
    AllUpgradesChecking();
    // Cleared last, once the player's car is back in the store and on show.
    isPoliceModeOn = false;
}

void GarageController::ButtonClickSound() {
    if (GarageMainAudioSources && ButtonClick) GarageMainAudioSources->PlayOneShot(ButtonClick);
}

void GarageController::RelocalizeTexts() {
    if (GameUiController* ui = gameUiController.Get(); ui != nullptr && ui->LanguageScript) {
        ui->LanguageScript->ChangeTextLanguage();
    }
}

// ---- the interface's calls into the garage ----

void GameUiController::GarageRebuildScreen() {
    if (garageController) garageController->RebuildScreen();
}

void GameUiController::GarageHideTestDriveButton() {
    if (GarageController* garage = garageController.Get()) Show(garage->testDriveButton, false);
}

}  // namespace skarveld
