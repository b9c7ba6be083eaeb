// A careless player taps, types and drives at random through every screen and mission: nothing
// may crash, log an error, break the car's or camera's pose, or leave the player stuck away from
// the city's HUD.
//
// The long run takes its seed and count from SKARVELD_RANDOM_PLAY_SEED and SKARVELD_RANDOM_PLAY_STEPS
// (and the number of seeds from SKARVELD_RANDOM_PLAY_SEEDS), so a failure found there repeats here.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>

#include "core/game_control.h"
#include "hardening/random_player.h"
#include "hardening/word_check.h"
#include "localization/localize_manager.h"
#include "missions/race_point.h"
#include "platform/input/desktop.h"
#include "platform/input/input_system.h"
#include "support/game_harness.h"
#include "support/log_guard.h"

namespace skarveld {
namespace {

constexpr int kShortSteps = 150;    // random actions in the normal suite
constexpr int kLongSteps = 3000;    // and in the long run by default
constexpr int kLongSeeds = 4;       // seeds of the long run by default
constexpr int kReturnTries = 24;    // Escape or a leave button, each with the frames of a screen change
constexpr int kRecentActions = 12;  // actions quoted when something breaks
constexpr int kMissionEvery = 40;   // actions between two missions taken on purpose

/// One run: boots a new game, plays the steps, and checks after each one.
void PlayRandomly(std::uint64_t seed, int steps) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    testing::GameHarness game(seed);
    ASSERT_TRUE(game.BootIntoGame());
    // The phone's links go nowhere during the run.
    if (auto* input = game.GetEngine().System<InputSystem>()) {
        input->GetDesktop() = Desktop([](const std::string&) { return true; });
    }
    std::set<std::string> asked;
    LocalizeManager::Instance(game.GetEngine()).SetLookupObserver([&](const std::string& id) { asked.insert(id); });

    testing::RandomPlayer player(game, seed);
    std::set<int> missions;  // the mission points that became current, to tell how far the run got
    std::vector<std::string> recent;
    auto history = [&] {
        std::string lines;
        for (const std::string& line : recent) lines += "  " + line + "\n";
        return lines;
    };
    for (int step = 0; step < steps; ++step) {
        const std::size_t errorsBefore = testing::LoggedErrors().size();
        // Now and then the player goes back to the city and takes a mission, so that every run meets some.
        if (step % kMissionEvery == kMissionEvery - 1 && testing::RandomPlayer::ReturnToCity(game, kReturnTries)) {
            recent.push_back(std::to_string(step) + ": " + player.JumpToMission());
        } else {
            recent.push_back(std::to_string(step) + ": " + player.Step());
        }
        if (recent.size() > kRecentActions) recent.erase(recent.begin());
        if (auto* control = game.GetEngine().FindObjectOfType<GameControl>()) {
            if (RacePoint* point = control->CurrentRacePoint.Get()) missions.insert(point->RaceId);
        }
        const std::string broken = testing::RandomPlayer::BrokenTransform(game);
        ASSERT_TRUE(broken.empty()) << broken << " has a pose that is not finite after\n" << history();
        ASSERT_EQ(testing::LoggedErrors().size(), errorsBefore)
            << "logged \"" << testing::LoggedErrors().back() << "\" after\n"
            << history();
    }
    player.ReleaseAll();
    std::string trail;
    EXPECT_TRUE(testing::RandomPlayer::ReturnToCity(game, kReturnTries, &trail))
        << "the player cannot get back to the city's HUD after\n"
        << history() << "trying\n"
        << trail << testing::RandomPlayer::DescribeScreen(game);
    LocalizeManager::Instance(game.GetEngine()).SetLookupObserver({});
    std::printf("seed %llu: %d actions, %zu buttons tapped, %zu missions prepared, %zu words looked up\n",
                static_cast<unsigned long long>(seed), steps, player.TappedButtons().size(), missions.size(),
                asked.size());
    // Every word the run showed is translated.
    EXPECT_EQ(testing::UntranslatedWords(game.GetEngine(), asked), "");
}

TEST(RandomPlay, TapsKeysAndDrivingLeaveTheGameWhole) {
    PlayRandomly(testing::SeedFromEnvironment("SKARVELD_RANDOM_PLAY_SEED", 20261), kShortSteps);
}

TEST(RandomPlay, DISABLED_ManySeedsLong) {
    const std::uint64_t first = testing::SeedFromEnvironment("SKARVELD_RANDOM_PLAY_SEED", 1);
    const int seeds = testing::CountFromEnvironment("SKARVELD_RANDOM_PLAY_SEEDS", kLongSeeds);
    const int steps = testing::CountFromEnvironment("SKARVELD_RANDOM_PLAY_STEPS", kLongSteps);
    for (int i = 0; i < seeds && !HasFatalFailure(); ++i) PlayRandomly(first + static_cast<std::uint64_t>(i), steps);
}

}  // namespace
}  // namespace skarveld
