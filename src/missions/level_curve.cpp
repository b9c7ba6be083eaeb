#include "missions/level_curve.h"

#include <limits>

namespace skarveld::LevelCurve {

namespace {
constexpr float kXpPerLevelSquared = 625.0f;
}

float Threshold(int level) {
    // In this form it is exact in single precision for every reachable level. The next level is
    // counted in floats, so that a saved level at the top of the int range cannot overflow.
    const float next = static_cast<float>(level) + 1.0f;
    return next * (next * 0.0625f) * 10000.0f;
}

float Floor(int level) { return kXpPerLevelSquared * static_cast<float>(level) * static_cast<float>(level); }

Progress Climb(float xp, int level, int maxSteps) {
    Progress progress{xp, level, 0};
    // A level at the top of the int range (a spoilt save) has nowhere higher to go.
    while (progress.steps < maxSteps && progress.level < std::numeric_limits<int>::max() &&
           progress.xp >= Threshold(progress.level)) {
        ++progress.level;
        ++progress.steps;
    }
    return progress;
}

}  // namespace skarveld::LevelCurve
