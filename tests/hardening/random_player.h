#pragma once
/// A careless player for robustness runs: random taps on what is shown and anywhere else, random
/// keys (Escape and back among them), random steering and throttle and the odd jump to a mission
/// point, all drawn from one seed so that a failing run repeats exactly.

#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "support/game_harness.h"

namespace skarveld::testing {

class RandomPlayer {
public:
    RandomPlayer(GameHarness& game, std::uint64_t seed) : game_(game), random_(seed) {}

    /// One random action and the frames after it. The text says what was done, for failure messages.
    std::string Step();
    /// The names of the buttons tapped so far, to tell how much of the game a run reached.
    const std::set<std::string>& TappedButtons() const { return tapped_; }
    /// Goes to a random mission point and stands on it until its mission is accepted; from the city's
    /// HUD only, else it drives a little instead.
    std::string JumpToMission();
    /// Lets go of every key and finger the player holds.
    void ReleaseAll();

    /// The player sees the HUD of the city: the game scene, out of the garage, and no phone, pause,
    /// map, mission result, ready panel or other cover over the phone button of the HUD.
    static bool AtCityHud(GameHarness& game);
    /// What a player does to get back to the city: the close, back, continue and drive buttons that
    /// show, else Escape. True once at the HUD within the given number of tries.
    static bool ReturnToCity(GameHarness& game, int maxTries, std::string* trail = nullptr);
    /// What the player sees, for failure messages: the scene, the garage, the covers and the buttons
    /// a tap would reach.
    static std::string DescribeScreen(GameHarness& game);
    /// Empty when the player's car and every active camera have finite poses; else what is broken.
    static std::string BrokenTransform(GameHarness& game);

private:
    std::string TapShownButton();
    std::string TapAnywhere();
    std::string PressRandomKey();
    std::string Drive();
    int Frames(int low, int high);

    GameHarness& game_;
    std::mt19937_64 random_;
    std::vector<int> heldKeys_;
    std::set<std::string> tapped_;
};

/// The seed and the count of a long run, from the environment when set, else the given defaults.
std::uint64_t SeedFromEnvironment(const char* name, std::uint64_t fallback);
int CountFromEnvironment(const char* name, int fallback);

}  // namespace skarveld::testing
