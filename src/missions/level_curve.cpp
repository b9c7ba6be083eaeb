#include "missions/level_curve.h"

namespace skarveld::LevelCurve {

namespace {
constexpr float kXpPerLevelSquared = 625.0f;
}

float Threshold(int level) {
    // In this form it is exact in single precision for every reachable level.
    const auto next = static_cast<float>(level + 1);
    return next * (next * 0.0625f) * 10000.0f;
}

float Floor(int level) { return kXpPerLevelSquared * static_cast<float>(level) * static_cast<float>(level); }

Progress Climb(float xp, int level, int maxSteps) {
    Progress progress{xp, level, 0};
    while (progress.steps < maxSteps && progress.xp >= Threshold(progress.level)) {
        ++progress.level;
        ++progress.steps;
    }
    return progress;
}

}  // namespace skarveld::LevelCurve
