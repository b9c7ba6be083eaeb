#pragma once

#include "content/garage/showroom.h"

namespace skarveld {

class GameUiController;
class GarageController;
class Scene;

/// Widget names of the garage's screens that keys and tests press.
namespace GarageButtons {
inline constexpr const char* kCars = "GarageCarsButton";
inline constexpr const char* kModify = "GarageModifyButton";
inline constexpr const char* kShop = "GarageShopButton";
inline constexpr const char* kCarListDrive = "CarListDriveButton";
inline constexpr const char* kLeft = "GarageLeftArrow";
inline constexpr const char* kRight = "GarageRightArrow";
inline constexpr const char* kBuy = "GarageBuyButton";
inline constexpr const char* kUse = "GarageUseButton";
inline constexpr const char* kTestDrive = "GarageTestDriveButton";
inline constexpr const char* kOwnedOnly = "GarageOwnedOnlyToggle";
inline constexpr const char* kGoToShop = "NotEnoughGoToShopButton";
inline constexpr const char* kNotEnoughClose = "NotEnoughCloseButton";
inline constexpr const char* kFreeCoins = "ShopFreeCoinsButton";
inline constexpr const char* kShopClose = "ShopCloseButton";
inline constexpr const char* kModifyBack = "ModifyBackButton";
inline constexpr const char* kPartBack = "PartPageBackButton";
/// The slot of car n in the car list is named this followed by n.
inline constexpr const char* kSlotPrefix = "CarSlot";
}  // namespace GarageButtons

/// Builds the garage component with the catalogue, its pages on the interface's garage canvas, the car
/// list's slot template, the titles, the camera poses and the presentation's smoke in the showroom.
GarageController& BuildGarage(Scene& scene, GameUiController& ui, const Showroom& showroom);

}  // namespace skarveld
