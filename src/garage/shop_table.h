#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/scene/ref.h"
#include "save/save_keys.h"

namespace skarveld {

class Image;
class Object;
class Sprite;
class Text;

/// The eight customization shops of the garage, in the order of their rows in `kShops`.
enum class ShopKind { Paint, Skin, Wheel, Camber, Spoiler, Neon, Window, Smoke };
inline constexpr int kShopCount = 8;

/// A price in coins with the text the price label shows.
struct ShopPrice {
    int coins = 0;
    std::string_view text;
};

/// The rules of one shop: its save keys, words and prices. A price of 0 coins keeps the scene's
/// price of that shop.
struct ShopRule {
    ShopKind kind;
    std::string_view part;          ///< the per-car key family of the installed item
    std::string_view pageWord;      ///< white title of the page and of a selection
    std::string_view selectedWord;  ///< white title after a selection
    ShopPrice price;                ///< list price; 0 coins keeps the scene's price
    ShopPrice specialPrice;         ///< price of the special swatches, if the shop has any
    ShopPrice passPrice;            ///< price of a season-pass item once the pass has unlocked it
    bool greenAfterBuy;             ///< the purchase reports in the green title
    std::string_view boughtWord;    ///< title after buying
    bool hasPassItems;              ///< some swatches are season-pass items, locked until unlocked
};

inline constexpr std::array<ShopRule, kShopCount> kShops = {{
    {ShopKind::Paint, SaveKeys::kPaint, "PAINT", "PAINTED", {}, {}, {}, true, "PAINTED", false},
    {ShopKind::Skin, SaveKeys::kSkin, "SKIN", "SKIN", {6000, "6.000"}, {}, {22000, "22.000"}, true, "PAINTED", true},
    {ShopKind::Wheel,
     SaveKeys::kWheel,
     "WHEEL",
     "WHEEL",
     {4500, "4.500"},
     {15000, "15.000"},
     {20000, "20.000"},
     false,
     "BUYED",
     true},
    {ShopKind::Camber, SaveKeys::kCamber, "CAMBER", "CAMBER", {}, {}, {}, true, "BUYED", false},
    {ShopKind::Spoiler,
     SaveKeys::kSpoiler,
     "SPOILER",
     "SPOILER",
     {6000, "6.000"},
     {},
     {22000, "22.000"},
     true,
     "BUYED",
     true},
    {ShopKind::Neon, SaveKeys::kNeon, "NEON", "NEON", {}, {}, {}, true, "BUYED", false},
    {ShopKind::Window, SaveKeys::kWindow, "WINDOW", "WINDOW", {}, {}, {}, true, "BUYED", false},
    {ShopKind::Smoke, SaveKeys::kSmoke, "SMOKE", "SMOKE", {7000, "7.000"}, {}, {23000, "23.000"}, true, "BUYED", true},
}};

constexpr const ShopRule& RuleOf(ShopKind kind) { return kShops[static_cast<int>(kind)]; }

/// The widgets of one part page: swatch i shows item i.
struct ShopPage {
    std::vector<Ref<Object>> swatches;
    std::vector<Ref<Object>> passSwatches;     ///< the swatches that are season-pass items
    std::vector<Ref<Object>> specialSwatches;  ///< the swatches of the special price
    Ref<Object> tick;                          ///< marks the installed item
    Ref<Object> buyButton;
    Ref<Object> lockedButton;  ///< stands in for the buy button over a pass item not yet unlocked
    Ref<Text> priceText;
    Ref<Object> extraPanel;  ///< the free colours of the part (wheel and spoiler paint)
};

/// The five performance upgrades, in the order of their rows in `kUpgrades`.
enum class UpgradeKind { Speed, Brake, Handling, Nitro, Ecu };
inline constexpr int kUpgradeCount = 5;
inline constexpr int kUpgradeLevels = 5;           ///< levels 0 to 4
inline constexpr int kUpgradeMaxLevel = 4;         ///< the last level that can be bought
inline constexpr float kUpgradeLevelStep = 0.04f;  ///< added to the base value per level

/// The save key family of each upgrade's level.
inline constexpr std::array<std::string_view, kUpgradeCount> kUpgrades = SaveKeys::kPerformanceParts;

/// The widgets of one upgrade on the performance page.
struct UpgradeRow {
    Ref<Object> button;                            ///< buys the next level
    std::array<Ref<Object>, kUpgradeLevels> pips;  ///< pip i stands for level i
    Ref<Image> bar;                                ///< the value, base plus the levels
    Ref<Text> levelText;                           ///< "LVL" and the level counted from 1
    std::vector<std::shared_ptr<Sprite>> images;   ///< the part's picture by level
};

}  // namespace skarveld
