/*
 * Turns times, floats and speeds into display text; non-finite input comes out as zero, and a
 * negative clock stops at 0:00.
 */
#include "missions/mission_text.h"

#include <fmt/format.h>

namespace skarveld::MissionText {

std::string Clock(float seconds) {
    long long whole = Rounded(seconds);
    if (whole < 0) whole = 0;
    return fmt::format("{}:{:02}", whole / 60, whole % 60);
}

std::string Plain(float value) {
    if (!std::isfinite(value)) return "0";
    if (value == std::floor(value)) return std::to_string(static_cast<long long>(value));
    // A fraction that rounds up keeps its decimal, so 2.96 reads "3.0".
    return fmt::format("{:.1f}", value);
}

std::string ShownSpeed(float speed) { return Whole(kShownSpeedFactor * speed) + " km/h"; }

}  // namespace skarveld::MissionText
