#pragma once
/// Waits on the services' own threads while the game runs its frames.

#include <chrono>
#include <functional>
#include <thread>

#include "support/game_harness.h"

namespace skarveld::testing {

/// Runs frames until the condition holds, giving the services' threads real time between them;
/// false when it did not hold within the limit of real time.
inline bool RunUntilAnswered(GameHarness& game, const std::function<bool()>& condition, float limitSeconds = 20.0f) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<float>(limitSeconds);
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) return true;
        game.RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return condition();
}

}  // namespace skarveld::testing
