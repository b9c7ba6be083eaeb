#pragma once
/// How missions write their numbers: clocks, speeds and whole values.

#include <cmath>
#include <string>

namespace skarveld::MissionText {

/// The factor from the car's own speed value to the figure the HUD and the speedometer show.
inline constexpr float kShownSpeedFactor = 1.34f;

/// Rounded to the nearest whole number, halves to even.
inline long long Rounded(float value) { return std::isfinite(value) ? std::llrint(value) : 0; }
inline std::string Whole(float value) { return std::to_string(Rounded(value)); }

/// "m:ss" of a time in seconds, rounded to the second first, so that 59.6 s reads 1:00 and never 0:60.
std::string Clock(float seconds);
/// A float written plainly: whole values without a fraction, others with one decimal.
std::string Plain(float value);
/// The car's speed value as the HUD shows it, "319 km/h".
std::string ShownSpeed(float speed);

}  // namespace skarveld::MissionText
