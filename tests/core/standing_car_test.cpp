// A new game left alone: the player reads the companion's introduction on the phone while the
// traffic and the pedestrians go about the city around the standing car.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "car/car_assistant.h"
#include "core/game_control.h"
#include "core/traffic_control.h"
#include "platform/scene/engine.h"
#include "save/save_keys.h"
#include "save/save_manager.h"
#include "support/game_harness.h"
#include "ui/game_ui_controller.h"

namespace skarveld {
namespace {

constexpr float kIdleTime = 60.0f;   // s without a key touched
constexpr float kSettleTime = 1.5f;  // s for the spawned car to come down on its wheels
constexpr float kMostDrift = 1.5f;   // m the standing car may be nudged in all that time

struct IdleCase {
    const char* name;
    std::uint64_t seed;
    int traffic;  // the player's traffic choice: 0 normal, 2 much
};

void PrintTo(const IdleCase& idle, std::ostream* out) { *out << idle.name; }

class StandingCarLong : public ::testing::TestWithParam<IdleCase> {};

TEST_P(StandingCarLong, StaysPutAndKeepsItsCoinsWhileThePlayerReadsTheIntroduction) {
    const IdleCase& idle = GetParam();
    testing::GameHarness game(idle.seed);
    ASSERT_TRUE(game.BootIntoGame());
    Engine& engine = game.GetEngine();
    GameControl* control = engine.FindObjectOfType<GameControl>(true);
    TrafficControl* zone = engine.FindObjectOfType<TrafficControl>(true);
    CarAssistant* player = engine.FindObjectOfType<CarAssistant>(true);
    GameUiController* ui = engine.FindObjectOfType<GameUiController>(true);
    ASSERT_TRUE(control && zone && player && ui);
    zone->TrafficSettingApply(idle.traffic);
    ASSERT_TRUE(game.RunUntilCarSpawned(600));
    game.RunSeconds(kSettleTime);

    const Vector3 start = player->GameObject().Position();
    const int coins = SaveManager::GetInt(SaveKeys::kTotalCoin, 0);
    const int placements = zone->ReRouteCount;
    float farthest = 0.0f;
    const int frames = static_cast<int>(kIdleTime / testing::GameHarness::kFrameTime);
    for (int frame = 0; frame < frames; ++frame) {
        game.RunFrames(1);
        farthest = std::max(farthest, Distance(player->GameObject().Position(), start));
    }
    std::printf("%s: the standing car moved at most %.2f m in %.0f s; %d placements; coins %+d\n", idle.name, farthest,
                kIdleTime, zone->ReRouteCount - placements, SaveManager::GetInt(SaveKeys::kTotalCoin, 0) - coins);
    ASSERT_TRUE(ui->PhonePanel && ui->PhonePanel->ActiveInHierarchy()) << "the introduction was put away";
    EXPECT_GT(zone->ReRouteCount, placements) << "the traffic never moved around the player";
    EXPECT_LT(farthest, kMostDrift) << "the standing car was moved";
    EXPECT_EQ(SaveManager::GetInt(SaveKeys::kTotalCoin, 0), coins) << "the standing car paid for pedestrians";
}

INSTANTIATE_TEST_SUITE_P(NewGame, StandingCarLong,
                         ::testing::Values(IdleCase{"Seed11", 11, 0}, IdleCase{"Seed2", 2, 0},
                                           IdleCase{"Seed7DenseTraffic", 7, 2}, IdleCase{"Seed10DenseTraffic", 10, 2}),
                         [](const ::testing::TestParamInfo<IdleCase>& info) { return info.param.name; });

}  // namespace
}  // namespace skarveld
