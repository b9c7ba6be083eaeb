#pragma once
/// Every key of the save store, and the meaning of its values: the game's save format.
///
/// A save written by one build must be read by the next, and saves travel between devices, so a key
/// text never changes once shipped. Every rule spells its keys through this header alone.
///
/// Forms: a per-car key is its literal followed directly by the car code, a per-item key by the item
/// or step index, a pass key by the level (1 to 24); numbers are decimal without leading zeros or
/// separators. Ownership keys append the car code and then the item index with nothing between, so
/// car 1 item 12 and car 11 item 2 share one flag; the format keeps that.
///
/// Types: "XP" and "FLY DISTANCE" are floats, "PLATE", "PLAYER NAME" and "OwnerName" are texts, and
/// every other key is an int. Flags are ints with 1 meaning yes. Readers pass 0, 0.0 or "" as the
/// default; an absent key is never created by a read.

#include <array>
#include <string>
#include <string_view>

namespace skarveld::SaveKeys {

// ---- progress and statistics ----
inline constexpr std::string_view kTotalCoin = "TOTAL COIN";          ///< int, the wallet; may fall below 0.
inline constexpr std::string_view kXp = "XP";                         ///< float, experience points.
inline constexpr std::string_view kLevel = "LEVEL";                   ///< int, the level derived from "XP".
inline constexpr std::string_view kTotalWin = "TOTAL WIN";            ///< int, missions won.
inline constexpr std::string_view kTotalLose = "TOTAL LOSE";          ///< int, missions failed or cancelled.
inline constexpr std::string_view kNearMissCount = "NEARMISS COUNT";  ///< int, near misses ever made.
inline constexpr std::string_view kFlyDistance = "FLY DISTANCE";      ///< float, longest jump (m); only raised.
// Boxes of each kind collected toward the next set payout; reset to 0 when the set is paid.
inline constexpr std::string_view kSilverBoxCount = "SilverBoxCount";
inline constexpr std::string_view kGoldBoxCount = "GoldBoxCount";
inline constexpr std::string_view kDiamondBoxCount = "DiamondBoxCount";
/// int, customization parts and performance levels bought with coins.
inline constexpr std::string_view kBoughtUpgradeCount = "BUYED UPGRADE COUNT";
/// text, the game-services name of the account that owns this save; "" after a game reset.
inline constexpr std::string_view kOwnerName = "OwnerName";

/// int under the mission point's race id alone: 1 once that mission has been won.
inline std::string MissionResult(int raceId) { return std::to_string(raceId); }

// ---- cars ----
inline constexpr std::string_view kCarStatus = "CAR STATUS ";     // the one literal that ends with a blank
inline constexpr std::string_view kSelectedCar = "SELECTED CAR";  ///< int, the car driven now (mission cars too).
inline constexpr std::string_view kRealSelectedCar = "REAL SELECTED CAR";  ///< int, the player's own choice.
/// int, the last chosen car that is not a mission car; pass items go to it.
inline constexpr std::string_view kLastNormalCar = "LAST NORMAL CAR";
inline constexpr std::string_view kTestDriveCarId = "TEST DRIVE CAR ID";  ///< int, the car under test drive.
/// int, the car to return to after the test drive.
inline constexpr std::string_view kBeforeTestDriveCarId = "BEFORE TEST DRIVE CAR ID";
inline constexpr std::string_view kEarnCar = "EARN CAR";

/// int, 1 when car n is owned.
inline std::string CarStatus(int car) { return std::string(kCarStatus) + std::to_string(car); }

/// The states of an earn-a-car step; the step one past the last set to `Open` marks the chain done.
enum class EarnCarStep { Locked = 0, Open = 1, Done = 2 };
/// int, an `EarnCarStep`.
inline std::string EarnCar(int step) { return std::string(kEarnCar) + std::to_string(step); }

// ---- customization, one value per car: the chosen index ----
inline constexpr std::string_view kPaint = "PAINT";                   ///< palette index of the body paint
inline constexpr std::string_view kSkin = "SKIN";                     ///< skin index
inline constexpr std::string_view kPaintOrSkin = "PAINT 0 - SKIN 1";  ///< a `BodyLook`
inline constexpr std::string_view kWheel = "WHEEL";                   ///< wheel model index
inline constexpr std::string_view kWheelPaint = "WHEEL PAINT";        ///< palette index of the wheel paint
inline constexpr std::string_view kCamber = "CAMBER";                 ///< camber preset 0 to 8
inline constexpr std::string_view kSpoiler = "SPOILER";               ///< 0 none, i the spoiler model i - 1
inline constexpr std::string_view kSpoilerPaint = "SPOILER PAINT";    ///< palette index of the spoiler paint
inline constexpr std::string_view kNeon = "NEON";                     ///< neon light index
inline constexpr std::string_view kWindow = "WINDOW";                 ///< palette index of the window tint
inline constexpr std::string_view kSmoke = "SMOKE";                   ///< palette index of the tyre smoke

/// Whether a car body shows its paint or its skin.
enum class BodyLook { Paint = 0, Skin = 1 };

// Bought performance level of a car, 0 to 4.
inline constexpr std::string_view kSpeedLevel = "CAR SPEED LEVEL";
inline constexpr std::string_view kBrakeLevel = "CAR BRAKE LEVEL";
inline constexpr std::string_view kHandlingLevel = "CAR HANDLING LEVEL";
inline constexpr std::string_view kNitroLevel = "CAR NITRO LEVEL";
inline constexpr std::string_view kEcuLevel = "CAR ECU LEVEL";

inline constexpr std::array<std::string_view, 11> kCustomizationParts = {
    kPaint, kSkin, kPaintOrSkin, kWheel, kWheelPaint, kCamber, kSpoiler, kSpoilerPaint, kNeon, kWindow, kSmoke};
inline constexpr std::array<std::string_view, 5> kPerformanceParts = {kSpeedLevel, kBrakeLevel, kHandlingLevel,
                                                                      kNitroLevel, kEcuLevel};
/// The parts that are owned item by item (wheel paint and spoiler paint are free).
inline constexpr std::array<std::string_view, 8> kOwnedParts = {kPaint,   kSkin, kWheel,  kCamber,
                                                                kSpoiler, kNeon, kWindow, kSmoke};
/// The parts whose items the season pass unlocks for every car.
inline constexpr std::array<std::string_view, 4> kPassLockedParts = {kSkin, kSmoke, kSpoiler, kWheel};

/// int, the value of a per-car part (one of `kCustomizationParts` or `kPerformanceParts`) for car n.
inline std::string PerCar(std::string_view part, int car) { return std::string(part) + std::to_string(car); }
inline std::string Paint(int car) { return PerCar(kPaint, car); }
inline std::string Skin(int car) { return PerCar(kSkin, car); }
inline std::string PaintOrSkin(int car) { return PerCar(kPaintOrSkin, car); }
inline std::string Wheel(int car) { return PerCar(kWheel, car); }
inline std::string WheelPaint(int car) { return PerCar(kWheelPaint, car); }
inline std::string Camber(int car) { return PerCar(kCamber, car); }
inline std::string Spoiler(int car) { return PerCar(kSpoiler, car); }
inline std::string SpoilerPaint(int car) { return PerCar(kSpoilerPaint, car); }
inline std::string Neon(int car) { return PerCar(kNeon, car); }
inline std::string Window(int car) { return PerCar(kWindow, car); }
inline std::string Smoke(int car) { return PerCar(kSmoke, car); }
inline std::string SpeedLevel(int car) { return PerCar(kSpeedLevel, car); }
inline std::string BrakeLevel(int car) { return PerCar(kBrakeLevel, car); }
inline std::string HandlingLevel(int car) { return PerCar(kHandlingLevel, car); }
inline std::string NitroLevel(int car) { return PerCar(kNitroLevel, car); }
inline std::string EcuLevel(int car) { return PerCar(kEcuLevel, car); }

inline constexpr std::string_view kBoughtPrefix = "BUYED ";
inline constexpr std::string_view kPassLockPrefix = "PASS LOCK ";

/// int, 1 when item i of a part (one of `kOwnedParts`) is owned for car n.
inline std::string Bought(std::string_view part, int car, int item) {
    return std::string(kBoughtPrefix) + std::string(part) + std::to_string(car) + std::to_string(item);
}
/// int, 1 when the season pass has unlocked item i of a part (one of `kPassLockedParts`) for every car.
inline std::string PassLock(std::string_view part, int item) {
    return std::string(kPassLockPrefix) + std::string(part) + std::to_string(item);
}

/// text, the licence-plate text, one for all cars.
inline constexpr std::string_view kPlate = "PLATE";

// ---- wallpapers and season pass ----
inline constexpr std::string_view kWallpaper = "WALLPAPER";
/// int, the phone wallpaper in use.
inline constexpr std::string_view kSelectedWallpaper = "SELECTED WALLPAPER";
inline constexpr std::string_view kGamePassFree = "GAME PASS - FREE";
inline constexpr std::string_view kGamePassGold = "GAME PASS - GOLD";

/// int, 1 when phone wallpaper i is unlocked.
inline std::string Wallpaper(int index) { return std::string(kWallpaper) + std::to_string(index); }

/// The state of one reward of the season pass.
enum class PassReward { Locked = 0, Reached = 1, Collected = 2 };
/// int, the `PassReward` of a level (1 to 24) on the free track.
inline std::string GamePassFree(int level) { return std::string(kGamePassFree) + std::to_string(level); }
/// int, the `PassReward` of a level (1 to 24) on the gold track.
inline std::string GamePassGold(int level) { return std::string(kGamePassGold) + std::to_string(level); }

// ---- settings: each an int, the index of the chosen option ----
inline constexpr std::string_view kQuality = "QUALITY";
inline constexpr std::string_view kControl = "CONTROL";
inline constexpr std::string_view kMusic = "MUSIC";
inline constexpr std::string_view kSounds = "SOUNDS";
inline constexpr std::string_view kDosedGas = "DOSED GAS";
inline constexpr std::string_view kSensitivity = "SENSITIVITY";
inline constexpr std::string_view kBrightness = "BRIGHTNESS";
inline constexpr std::string_view kSmokeEffect = "SMOKE EFFECT";
inline constexpr std::string_view kTraffic = "TRAFFIC";
inline constexpr std::string_view kSpeedometer = "SPEEDOMETER";

enum class Quality { Low = 0, Medium = 1, High = 2 };
enum class Control { Buttons = 0, SteeringWheel = 1, Tilt = 2 };
/// Music, sounds and dosed gas alike.
enum class Switch { On = 0, Off = 1 };
enum class Sensitivity { Medium = 0, Low = 1, High = 2 };
enum class Brightness { Normal = 0, Light = 1, Dark = 2 };
enum class SmokeEffect { Cartoon = 0, Realistic = 1 };
enum class Traffic { Normal = 0, Off = 1, Much = 2 };
enum class Speedometer { Kmh = 0, Mph = 1 };

/// One setting: its key, how many options it offers, and the option a first run writes.
struct Setting {
    std::string_view key;
    int optionCount;
    int firstRunValue;  ///< Below 0: a first run writes nothing, and option 0 applies.
};

inline constexpr int kNoFirstRunValue = -1;

inline constexpr std::array<Setting, 10> kSettings = {{
    {kQuality, 3, static_cast<int>(Quality::Medium)},
    {kControl, 3, static_cast<int>(Control::Buttons)},
    {kMusic, 2, kNoFirstRunValue},
    {kSounds, 2, kNoFirstRunValue},
    {kDosedGas, 2, static_cast<int>(Switch::Off)},
    {kSensitivity, 3, kNoFirstRunValue},
    {kBrightness, 3, kNoFirstRunValue},
    {kSmokeEffect, 2, kNoFirstRunValue},
    {kTraffic, 3, kNoFirstRunValue},
    {kSpeedometer, 2, kNoFirstRunValue},
}};

// ---- other player choices and flow ----
/// int, a `MusicPlayer`: whether the player has paused the radio.
inline constexpr std::string_view kMusicPlayer = "Music Player";
enum class MusicPlayer { Plays = 0, PausedByPlayer = 1 };
inline constexpr std::string_view kPlayerName = "PLAYER NAME";  ///< text, the profile name typed by the player.
/// int, the entry chosen in the language drop-down; absent until the player picks one.
inline constexpr std::string_view kSelectedLanguage = "Selected Language";
/// int, present once the introduction has given the first car.
inline constexpr std::string_view kFirstOpen = "FIRST OPEN 1";
// int, 1 once the defaults of the second and third content versions have been written.
inline constexpr std::string_view kSecondOpen = "SECOUND OPEN";
inline constexpr std::string_view kThirdOpen = "THIRTH OPEN";
/// int, the current companion dialogue (0 is the introduction).
inline constexpr std::string_view kDialogue = "DIALOGUE";
inline constexpr std::string_view kDialogueIsComplete = "DIALOGUE IS COMPLETE";
/// int, game-scene starts counted toward the rating prompt.
inline constexpr std::string_view kRateCount = "RATE COUNT";
/// int, checks counted toward the cross-promotion panel.
inline constexpr std::string_view kClickedPromotionAds = "CLICKED PROMOTION ADS";
/// The value of both counters once the player followed the link; counters above 9 no longer count.
inline constexpr int kCounterDone = 100;

/// int, 1 once dialogue i has been read.
inline std::string DialogueIsComplete(int index) { return std::string(kDialogueIsComplete) + std::to_string(index); }

}  // namespace skarveld::SaveKeys
