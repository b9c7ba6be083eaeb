// A new player's first minutes through taps and keys alone: the introduction, the first car, the
// mission list and a first won mission that the list then marks as done.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "content/phone/phone_screens.h"
#include "content/screens/game_hud.h"
#include "core/game_control.h"
#include "missions/race_point.h"
#include "missions/race_point_manager.h"
#include "save/save_keys.h"
#include "save/save_manager.h"
#include "support/autopilot.h"
#include "support/game_harness.h"
#include "ui/game_ui_controller.h"
#include "ui/messages_control.h"

namespace skarveld {
namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kFirstMission = 1001;  // the first row of the list: a short street race

/// Drives the gates of the running mission in order until it finishes; false when a gate is out of reach.
bool DriveTheGates(testing::GameHarness& game, RacePoint& point) {
    testing::Autopilot pilot(game);
    while (!point.FinishRace) {
        const auto next = static_cast<std::size_t>(point.CurrentCheckPoint);
        Object* gate = next < point.CheckPoints.size() ? point.CheckPoints[next].Get() : nullptr;
        if (gate == nullptr || !pilot.PlanTo(gate->Position())) return false;
        const int passed = point.TotalPassedCheckpoint;
        if (!game.RunUntil(
                [&] {
                    pilot.Drive(1, 0.0f);
                    return point.TotalPassedCheckpoint != passed || point.FinishRace;
                },
                kFramesPerSecond * 90)) {
            return false;
        }
    }
    return true;
}

TEST(NewPlayer, FromTheIntroductionToAFirstWonMissionByTapsAloneLong) {
    testing::GameHarness game;
    ASSERT_TRUE(game.BootIntoGame());
    Engine& engine = game.GetEngine();
    GameUiController& ui = *engine.FindObjectOfType<GameUiController>(true);
    GameControl& control = *engine.FindObjectOfType<GameControl>(true);
    MessagesControl& intro = *ui.DialoguePanels.front();

    // The phone opens on the introduction, which waits for a first car.
    ASSERT_TRUE(game.RunUntil([&] { return intro.StopNewMessage; }, kFramesPerSecond * 20));
    ASSERT_TRUE(game.Tap("FirstCar 0"));
    ASSERT_TRUE(game.RunUntil([&] { return !ui.IsPlayerInGarage; }, kFramesPerSecond * 12));
    ASSERT_TRUE(game.RunUntil([&] { return intro.AllBubblesShown(); }, kFramesPerSecond * 30));
    game.RunFrames(2);

    // Back to the phone's menu, the missions, the first row: the car stands in the point.
    game.PressKey(SDL_SCANCODE_ESCAPE);
    ASSERT_TRUE(game.Tap("PhoneMissionButton"));
    ASSERT_TRUE(game.Tap("Mission " + std::to_string(kFirstMission)));
    RacePoint* point = nullptr;
    for (const Ref<RacePoint>& each : engine.FindObjectOfType<RacePointManager>(true)->points) {
        if (each->RaceId == kFirstMission) point = each.Get();
    }
    ASSERT_NE(point, nullptr);
    ASSERT_TRUE(game.RunUntil([&] { return point->RaceAccept && !point->FinishRace; }, kFramesPerSecond * 8));

    // Ready, the gates, the finish and continue.
    game.RunSeconds(0.5f);
    ASSERT_TRUE(game.Tap(HudButtons::kReady));
    ASSERT_TRUE(game.RunUntil([&] { return point->CountDown <= -0.5f; }, kFramesPerSecond * 5));
    ASSERT_TRUE(DriveTheGates(game, *point));
    EXPECT_EQ(SaveManager::GetInt(SaveKeys::MissionResult(kFirstMission), 0), 1) << "the first mission is won";
    game.RunSeconds(1.0f);
    ASSERT_TRUE(game.Tap(HudButtons::kContinue));
    ASSERT_TRUE(game.RunUntil([&] { return !control.OnRace && !control.Spawning; }, kFramesPerSecond * 5));

    // The list now marks the mission as done.
    ASSERT_TRUE(game.Tap(HudButtons::kPhone));
    if (!ui.PhoneMissionPanel->ActiveSelf()) {
        ASSERT_TRUE(game.Tap("PhoneMissionButton"));
    }
    Object* row = ui.PhoneMissionPanel->FindDeep("Mission " + std::to_string(kFirstMission));
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->FindDeep("CompleteImage")->ActiveInHierarchy());
}

}  // namespace
}  // namespace skarveld
