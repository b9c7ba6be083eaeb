// The autopilot drives from box to box through the keys alone until ten silver boxes make a set,
// and the set's button pays it.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/exp_box_control.h"
#include "core/exp_box_spawner.h"
#include "core/game_control.h"
#include "core/traffic_control.h"
#include "platform/scene/engine.h"
#include "platform/widgets/text.h"
#include "save/save_keys.h"
#include "save/save_manager.h"
#include "support/autopilot.h"
#include "support/game_harness.h"

namespace skarveld {
namespace {

constexpr float kFramesPerMetre = 60.0f / 4.0f;  // frames allowed per metre of route: above 14 km/h
constexpr float kThrough = 1.5f;                 // m from a box that the car aims to pass within
constexpr int kSetPayout = 5000;                 // coins of a silver set

TEST(BoxRun, TenSilverBoxesCollectedByDrivingPayTheirSetAtTheButton) {
    testing::GameHarness game;
    ASSERT_TRUE(game.BootIntoGame());
    // The run judges the boxes along the autopilot's route, so the traffic is switched off.
    if (auto* traffic = game.GetEngine().FindObjectOfType<TrafficControl>(true)) traffic->TrafficSettingApply(1);
    Engine& engine = game.GetEngine();
    auto* control = engine.FindObjectOfType<GameControl>(true);
    auto* boxes = engine.FindObjectOfType<ExpBoxControl>(true);
    ASSERT_NE(control, nullptr);
    ASSERT_NE(boxes, nullptr);
    ASSERT_TRUE(game.RunUntilCarSpawned(400));
    game.RunSeconds(1.0f);
    game.CloseIntroductionPhone();

    testing::Autopilot pilot(game);
    int visited = 0;
    while (boxes->SilverBoxCount < boxes->BoxTrashold) {
        // The nearest silver box still standing.
        std::vector<ExpBoxSpawner*> silver;
        for (ExpBoxSpawner* place : engine.FindObjectsOfType<ExpBoxSpawner>()) {
            if (place->SpawnedBox && place->BoxType == ExpBoxControl::Silver) silver.push_back(place);
        }
        ASSERT_FALSE(silver.empty()) << "ran out of silver boxes at " << boxes->SilverBoxCount;
        const Vector3 car = pilot.CarPosition();
        ExpBoxSpawner* next = *std::min_element(silver.begin(), silver.end(), [&](auto* a, auto* b) {
            return Distance(a->GameObject().Position(), car) < Distance(b->GameObject().Position(), car);
        });
        const int before = boxes->SilverBoxCount;
        ASSERT_TRUE(pilot.PlanTo(next->GameObject().Position())) << "no road to box " << visited;
        const int frames = static_cast<int>(pilot.RouteLength() * kFramesPerMetre) + 600;
        ASSERT_TRUE(pilot.Drive(frames, kThrough)) << "stuck on the way to box " << visited;
        game.RunFrames(10);
        ASSERT_FALSE(next->SpawnedBox) << "drove past box " << visited << " without taking it";
        EXPECT_GE(boxes->SilverBoxCount, before + 1) << "a silver box on the way counts as well";
        ++visited;
    }
    EXPECT_EQ(boxes->SilverBoxText->GetText(), "READY");
    EXPECT_FALSE(pilot.EverTipped());

    ASSERT_TRUE(game.RunUntil([&] { return boxes->BoxBigPanel->ActiveSelf(); }, 180)) << "no set panel";
    const int coins = SaveManager::GetInt(SaveKeys::kTotalCoin, 0);
    ASSERT_TRUE(game.Tap("CollectBoxButton"));
    EXPECT_GE(SaveManager::GetInt(SaveKeys::kTotalCoin, 0), coins + kSetPayout);
    EXPECT_EQ(boxes->SilverBoxCount, 0);
}

}  // namespace
}  // namespace skarveld
