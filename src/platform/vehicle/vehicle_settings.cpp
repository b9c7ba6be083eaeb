/*
 * Moves the driving preferences between the settings struct and the game's save store, which takes
 * only integers: enums go in as their values, floats as scaled integers and flags as 0 or 1. Load
 * checks what it reads before casting or scaling it back, and Save writes under the same keys.
 */
#include "platform/vehicle/vehicle_settings.h"

#include <cmath>

#include "platform/vehicle/vehicle_game_hooks.h"

namespace skarveld {
namespace {

// The layer's keys in the game's save store. Floats are kept in hundredths.
const std::string kControllerKey = "Vehicle.ControllerType";
const std::string kLayoutKey = "Vehicle.MobileLayout";
const std::string kUnitsKey = "Vehicle.Units";
const std::string kSensitivityKey = "Vehicle.SteeringSensitivity";
const std::string kHighSpeedKey = "Vehicle.HighSpeedSteerAngleAtSpeed";
const std::string kSkidmarksKey = "Vehicle.Skidmarks";
const std::string kExhaustKey = "Vehicle.ExhaustFlames";
constexpr float kFloatScale = 100.0f;

template <class E>
void LoadEnum(const VehicleGameHooks& hooks, const std::string& key, int count, E& value) {
    // The current value is the fallback, so a key with nothing stored leaves the setting as it
    // was.
    int stored = hooks.GetPreference(key, static_cast<int>(value));
    if (stored >= 0 && stored < count) value = static_cast<E>(stored);
}

void LoadPositive(const VehicleGameHooks& hooks, const std::string& key, float& value) {
    int stored = hooks.GetPreference(key, static_cast<int>(value * kFloatScale));
    // Zero and negatives are refused, so the setting stays as it was; 1250 loads as 12.5.
    if (stored > 0) value = static_cast<float>(stored) / kFloatScale;
}

}  // namespace

void VehicleSettings::Load(const VehicleGameHooks& hooks) {
    // The counts must match the enumerators: with 4, stored values 0 to 3 are accepted, and a
    // fifth enumerator would be refused until the count grows.
    LoadEnum(hooks, kControllerKey, 4, controllerType);
    LoadEnum(hooks, kLayoutKey, 4, mobileControllerType);
    LoadEnum(hooks, kUnitsKey, 2, units);
    LoadPositive(hooks, kSensitivityKey, steeringSensitivity);
    LoadPositive(hooks, kHighSpeedKey, highSpeedSteerAngleAtSpeed);
    useSkidmarks = hooks.GetPreference(kSkidmarksKey, useSkidmarks ? 1 : 0) != 0;
    exhaustFlames = hooks.GetPreference(kExhaustKey, exhaustFlames ? 1 : 0) != 0;
}

void VehicleSettings::Save(VehicleGameHooks& hooks) const {
    hooks.SetPreference(kControllerKey, static_cast<int>(controllerType));
    hooks.SetPreference(kLayoutKey, static_cast<int>(mobileControllerType));
    hooks.SetPreference(kUnitsKey, static_cast<int>(units));
    // Rounds to the nearest hundredth, where a bare cast would cut off the fraction: 12.5 is
    // stored as 1250.
    hooks.SetPreference(kSensitivityKey, static_cast<int>(std::lround(steeringSensitivity * kFloatScale)));
    hooks.SetPreference(kHighSpeedKey, static_cast<int>(std::lround(highSpeedSteerAngleAtSpeed * kFloatScale)));
    hooks.SetPreference(kSkidmarksKey, useSkidmarks ? 1 : 0);
    hooks.SetPreference(kExhaustKey, exhaustFlames ? 1 : 0);
}

}  // namespace skarveld
