// A saved level or experience at the far end of its type (a spoilt save) must neither overflow nor
// climb forever: the curve stays finite and the climb stops at the largest level.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "missions/level_curve.h"

namespace skarveld {
namespace {

TEST(LevelCurveLimits, TheLargestLevelHasAFiniteThresholdAndClimbsNoHigher) {
    constexpr int kTop = std::numeric_limits<int>::max();
    EXPECT_TRUE(std::isfinite(LevelCurve::Threshold(kTop)));
    EXPECT_GT(LevelCurve::Threshold(kTop), 0.0f);
    const LevelCurve::Progress top = LevelCurve::Climb(std::numeric_limits<float>::max(), kTop, 2);
    EXPECT_EQ(top.level, kTop);
    EXPECT_EQ(top.steps, 0);
    // Just below the top, one step is still taken and the climb then stops.
    const LevelCurve::Progress below = LevelCurve::Climb(std::numeric_limits<float>::max(), kTop - 1, 2);
    EXPECT_EQ(below.level, kTop);
    EXPECT_EQ(below.steps, 1);
}

}  // namespace
}  // namespace skarveld
