#pragma once

#include <string>

#include "garage/shop_table.h"

namespace skarveld {

class GarageController;

/// Widget names of the part pages and the performance page that keys and tests press.
namespace ShopButtons {
/// The word that starts every widget name of a shop's page ("Paint", "Wheel"...).
std::string Prefix(ShopKind kind);
/// Swatch of item i on a shop's page.
inline std::string Swatch(ShopKind kind, int item) { return Prefix(kind) + "Swatch" + std::to_string(item); }
inline std::string Buy(ShopKind kind) { return Prefix(kind) + "BuyButton"; }
inline std::string Locked(ShopKind kind) { return Prefix(kind) + "LockedButton"; }
inline std::string Tick(ShopKind kind) { return Prefix(kind) + "Tick"; }
inline std::string WheelPaint(int colour) { return "WheelPaintSwatch" + std::to_string(colour); }
inline std::string SpoilerPaint(int colour) { return "SpoilerPaintSwatch" + std::to_string(colour); }
inline constexpr const char* kPlateField = "PlateInputField";
inline constexpr const char* kPlateOk = "PlateOkButton";
/// Buys the next level of an upgrade.
std::string Upgrade(UpgradeKind kind);
inline constexpr const char* kUpgradeAnimation = "TuningUpgradeAnimation";
}  // namespace ShopButtons

/// Fills the garage's nine part pages and its performance page: the swatches that show their items,
/// ticks, buy and locked buttons, prices, the free colours of wheels and spoilers, the plate field,
/// the five upgrade rows and the upgrade animation. The pages themselves come with the garage.
void BuildShopScreens(GarageController& garage);

}  // namespace skarveld
