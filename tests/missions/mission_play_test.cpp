// Whole-game runs of the missions: the autopilot drives into a point, stops, presses ready, drives
// the gates and presses continue, through the player's own inputs.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "car/car_assistant.h"
#include "content/screens/game_hud.h"
#include "core/game_control.h"
#include "missions/race_point.h"
#include "missions/race_point_manager.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_system.h"
#include "platform/scene/engine.h"
#include "platform/scene/object.h"
#include "save/save_keys.h"
#include "save/save_manager.h"
#include "support/autopilot.h"
#include "support/game_harness.h"

namespace skarveld {
namespace {

constexpr int kFramesPerSecond = 60;

class MissionPlay : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        game_ = new testing::GameHarness();
        ASSERT_TRUE(game_->BootIntoGame());
        control_ = game_->GetEngine().FindObjectOfType<GameControl>(true);
        ASSERT_TRUE(game_->RunUntil([] { return control_->aaPlayerSpawnPos && !control_->Spawning; }, 600));
        game_->RunSeconds(4.0f);  // every point is on
        game_->CloseIntroductionPhone();
    }
    static void TearDownTestSuite() {
        delete game_;
        game_ = nullptr;
    }

    static RacePoint* Point(int id) {
        for (RacePoint* point : game_->GetEngine().FindObjectsOfType<RacePoint>(true)) {
            if (point->RaceId == id) return point;
        }
        return nullptr;
    }

    /// Brakes until the car stands.
    static void BrakeToAStop() {
        game_->HoldKey(SDL_SCANCODE_DOWN, true);
        game_->RunUntil([] { return Assistant()->Speed < 1.0f; }, kFramesPerSecond * 10);
        game_->HoldKey(SDL_SCANCODE_DOWN, false);
        game_->RunFrames(2);
    }
    static CarAssistant* Assistant() { return game_->GetEngine().FindObjectOfType<CarAssistant>(true); }

    /// Drives to the point, stops inside it and stands until its ready panel shows.
    static bool TakePoint(RacePoint& point) {
        Vector3 goal = point.GameObject().Position();
        const NavMeshSystem* navigation = game_->GetEngine().System<NavMeshSystem>();
        if (NavMeshHit hit; navigation != nullptr && navigation->SamplePosition(goal, hit, 10.0f)) goal = hit.position;
        // Near at cruising speed, then the last stretch slowly from a standstill.
        for (float arrival : {25.0f, 3.0f}) {
            testing::Autopilot pilot(*game_);
            if (Flat(pilot.CarPosition() - goal) < arrival) continue;
            if (!pilot.PlanTo(goal) || !pilot.Drive(kFramesPerSecond * 240, arrival)) {
                ADD_FAILURE() << "the car did not reach the point " << point.RaceId;
                return false;
            }
            BrakeToAStop();
        }
        return game_->RunUntil([&] { return point.RaceAccept && !point.FinishRace; }, kFramesPerSecond * 8);
    }
    static float Flat(const Vector3& v) { return glm::length(Vector2(v.x, v.z)); }

    /// Drives the gates in order until the mission ends; `paid` is what the finish frame paid, apart
    /// from the drift payouts of free driving.
    static bool DriveGates(RacePoint& point, int& paid) {
        int coins = SaveManager::GetInt(SaveKeys::kTotalCoin, 0);
        testing::Autopilot pilot(*game_);
        while (!point.FinishRace) {
            Object* gate = point.CurrentCheckPoint < static_cast<int>(point.CheckPoints.size())
                               ? point.CheckPoints[static_cast<std::size_t>(point.CurrentCheckPoint)].Get()
                               : nullptr;
            if (gate == nullptr || !pilot.PlanTo(gate->Position())) return false;
            const int before = point.TotalPassedCheckpoint;
            if (!game_->RunUntil(
                    [&] {
                        if (point.TotalPassedCheckpoint != before || point.FinishRace) return true;
                        coins = SaveManager::GetInt(SaveKeys::kTotalCoin, 0);
                        pilot.Drive(1, 0.0f);
                        return point.TotalPassedCheckpoint != before || point.FinishRace;
                    },
                    kFramesPerSecond * 90)) {
                return false;
            }
        }
        paid = SaveManager::GetInt(SaveKeys::kTotalCoin, 0) - coins;
        return true;
    }

    static inline testing::GameHarness* game_ = nullptr;
    static inline GameControl* control_ = nullptr;
};

TEST_F(MissionPlay, AStreetRaceIsTakenWonAndLeftThroughTheButtons) {
    RacePoint* point = Point(1001);
    ASSERT_NE(point, nullptr);
    const int car = SaveManager::GetInt(SaveKeys::kSelectedCar, 0);

    ASSERT_TRUE(TakePoint(*point));
    EXPECT_TRUE(control_->OnRace);
    game_->RunSeconds(0.5f);
    ASSERT_TRUE(game_->Tap(HudButtons::kReady));
    ASSERT_TRUE(game_->RunUntil([&] { return point->CountDown <= -0.5f; }, kFramesPerSecond * 5));
    int paid = 0;
    const float xp = SaveManager::GetFloat(SaveKeys::kXp, 0.0f);
    ASSERT_TRUE(DriveGates(*point, paid));
    EXPECT_EQ(paid, point->Reward);
    EXPECT_EQ(point->TotalPassedCheckpoint, static_cast<int>(point->CheckPoints.size()));
    game_->RunSeconds(1.0f);
    ASSERT_TRUE(game_->Tap(HudButtons::kContinue));

    EXPECT_GE(SaveManager::GetFloat(SaveKeys::kXp, 0.0f), xp + static_cast<float>(point->Reward));
    // The save file on disk holds the win.
    SaveManager::InitCache();
    EXPECT_EQ(SaveManager::GetInt(SaveKeys::MissionResult(point->RaceId), 0), 1);
    EXPECT_EQ(SaveManager::GetInt(SaveKeys::MissionResult(point->RaceId), 0), 1);
    EXPECT_EQ(SaveManager::GetInt(SaveKeys::kSelectedCar, 0), car);
    EXPECT_FALSE(control_->OnRace);
}

}  // namespace
}  // namespace skarveld
