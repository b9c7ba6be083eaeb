// What a fresh save holds before the player has chosen anything: the cars' looks, the starting coins,
// the plate and three settings; and, once each, what two later versions added.

#include "garage/first_run_looks.h"
#include "garage/garage_controller.h"
#include "save/save_keys.h"
#include "save/save_manager.h"

namespace skarveld {

namespace {
constexpr int kStartingCoins = 4400;
constexpr std::string_view kDefaultPlate = "SKARVELD";
constexpr int kFirstFreeWallpapers = 2;
}  // namespace

// No marker: until the introduction has given the first car, every start writes all of this again.
void GarageController::FirstOpen() {
    WriteFirstRunLooks(FirstOpenLooks());
    SaveManager::SetInt(SaveKeys::kTotalCoin, kStartingCoins);
    SaveManager::SetString(SaveKeys::kPlate, kDefaultPlate);
    for (const SaveKeys::Setting& setting : SaveKeys::kSettings) {
        if (setting.firstRunValue >= 0) SaveManager::SetInt(setting.key, setting.firstRunValue);
    }
}

void GarageController::SecoundOpen() {
    WriteFirstRunLooks(SecondOpenLooks());
    for (int wallpaper = 0; wallpaper < kFirstFreeWallpapers; ++wallpaper) {
        SaveManager::SetInt(SaveKeys::Wallpaper(wallpaper), 1);
    }
    SaveManager::SetInt(SaveKeys::kSelectedWallpaper, 0);
    SaveManager::SetInt(SaveKeys::kSecondOpen, 1);
}

void GarageController::ThirthOpen() {
    WriteFirstRunLooks(ThirdOpenLooks());
    SaveManager::SetInt(SaveKeys::kThirdOpen, 1);
}

}  // namespace skarveld
