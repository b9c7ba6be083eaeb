#pragma once
/// The player level's experience curve, and paying a reward in coins and experience.

namespace skarveld::LevelCurve {

/// Experience at which level `level` is left: 625 · (level + 1)².
float Threshold(int level);
/// Experience at which level `level` begins: 625 · level².
float Floor(int level);

/// Where a payout leaves the player: the experience after it and the level reached, raised at most
/// `maxSteps` times.
struct Progress {
    float xp = 0.0f;
    int level = 0;
    int steps = 0;  ///< level-ups taken
};
/// Raises `level` while `xp` has reached its threshold, at most `maxSteps` times.
Progress Climb(float xp, int level, int maxSteps);

}  // namespace skarveld::LevelCurve
