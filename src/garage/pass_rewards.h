#pragma once

#include <array>
#include <string_view>

namespace skarveld {

/// What one reward of the season pass hands out.
enum class PassPrizeKind { Nothing, Coins, Wallpapers, Car, Wheel, Spoiler, Smoke, Skin };

/// One reward of the season pass: its kind and its numbers (the coin amount, the car code, the part
/// item, or up to four wallpaper indices).
struct PassPrize {
    PassPrizeKind kind = PassPrizeKind::Nothing;
    std::array<int, 4> values{};
    int count = 0;  ///< how many of `values` count

    int Value() const { return values[0]; }
};

namespace PassRewards {

inline constexpr int kLevelCount = 24;

constexpr PassPrize Nothing() { return {}; }
constexpr PassPrize Coins(int amount) { return {PassPrizeKind::Coins, {amount}, 1}; }
constexpr PassPrize Car(int code) { return {PassPrizeKind::Car, {code}, 1}; }
constexpr PassPrize Wheel(int item) { return {PassPrizeKind::Wheel, {item}, 1}; }
constexpr PassPrize Spoiler(int item) { return {PassPrizeKind::Spoiler, {item}, 1}; }
constexpr PassPrize Smoke(int item) { return {PassPrizeKind::Smoke, {item}, 1}; }
constexpr PassPrize Skin(int item) { return {PassPrizeKind::Skin, {item}, 1}; }
constexpr PassPrize Wallpaper(int index) { return {PassPrizeKind::Wallpapers, {index}, 1}; }
constexpr PassPrize Wallpapers(int a, int b, int c, int d) { return {PassPrizeKind::Wallpapers, {a, b, c, d}, 4}; }

/// The free track, level 1 first.
inline constexpr std::array<PassPrize, kLevelCount> kFree = {
    Coins(5000), Nothing(), Wallpaper(2), Coins(5000),  Nothing(),    Car(10),   Nothing(),    Coins(5000),
    Nothing(),   Car(17),   Nothing(),    Wallpaper(3), Smoke(10),    Nothing(), Car(11),      Coins(5000),
    Nothing(),   Car(8),    Wallpaper(4), Nothing(),    Coins(10000), Nothing(), Coins(20000), Car(39),
};

/// The gold track, level 1 first.
inline constexpr std::array<PassPrize, kLevelCount> kGold = {
    Coins(10000),
    Wallpapers(2, 3, 4, 5),
    Wheel(55),
    Coins(15000),
    Wheel(59),
    Car(28),
    Spoiler(25),
    Coins(15000),
    Smoke(10),
    Car(31),
    Wallpapers(6, 7, 8, 9),
    Car(34),
    Skin(16),
    Wheel(56),
    Car(29),
    Spoiler(23),
    Wheel(57),
    Car(30),
    Wallpapers(10, 11, 12, 13),
    Spoiler(26),
    Wheel(58),
    Spoiler(24),
    Car(27),
    Car(39),
};

/// The reward of a track at a level 1..24; nothing outside that range.
constexpr PassPrize Of(bool freeTrack, int level) {
    if (level < 1 || level > kLevelCount) return Nothing();
    return freeTrack ? kFree[level - 1] : kGold[level - 1];
}

}  // namespace PassRewards

}  // namespace skarveld
