// Whole-game runs of the pursuits through the player's own inputs: a chase after a mission's result,
// a bust by standing still and an escape by driving away.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <SDL2/SDL.h>

#include "car/car_assistant.h"
#include "content/screens/game_hud.h"
#include "core/game_control.h"
#include "missions/police_car_control.h"
#include "missions/race_point.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_system.h"
#include "platform/scene/engine.h"
#include "platform/scene/object.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/widgets/slider.h"
#include "platform/widgets/text.h"
#include "save/save_keys.h"
#include "save/save_manager.h"
#include "support/autopilot.h"
#include "support/game_harness.h"
#include "ui/game_ui_controller.h"

namespace skarveld {
namespace {

constexpr int kFramesPerSecond = 60;

// One booted game serves the whole suite and nothing is reset between tests, so their order
// matters: the first test leaves a chase running, the second needs that chase and ends it, and the
// third begins its own.
class PoliceChase : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        game_ = new testing::GameHarness();
        ASSERT_TRUE(game_->BootIntoGame());
        control_ = game_->GetEngine().FindObjectOfType<GameControl>(true);
        police_ = game_->GetEngine().FindObjectOfType<PoliceCarControl>(true);
        ui_ = game_->GetEngine().FindObjectOfType<GameUiController>(true);
        ASSERT_TRUE(game_->RunUntil([] { return control_->aaPlayerSpawnPos && !control_->Spawning; }, 600));
        game_->RunSeconds(4.0f);  // every point is on
    }
    // The other static pointers refer to objects inside the game and are not owned here, so they
    // must not be used once it is deleted.
    static void TearDownTestSuite() {
        delete game_;
        game_ = nullptr;
    }

    static CarAssistant* Assistant() { return game_->GetEngine().FindObjectOfType<CarAssistant>(true); }
    // Length over the ground only; a height difference between a car and a marker does not count.
    static float Flat(const Vector3& v) { return glm::length(Vector2(v.x, v.z)); }
    static Vector3 Car() { return ui_->PlayerCar->Position(); }

    // Gives up after ten seconds without reporting it, so a caller that depends on a standstill
    // has to check for itself.
    static void BrakeToAStop() {
        game_->HoldKey(SDL_SCANCODE_DOWN, true);
        game_->RunUntil([] { return Assistant()->Speed < 1.0f; }, kFramesPerSecond * 10);
        game_->HoldKey(SDL_SCANCODE_DOWN, false);
        game_->RunFrames(2);
    }

    /// The nearest point with gates that is on now.
    static RacePoint* NearestRace() {
        RacePoint* best = nullptr;
        for (RacePoint* point : game_->GetEngine().FindObjectsOfType<RacePoint>(false)) {
            // Returns null when no sprint with gates is on, which the caller has to check.
            if (point->RacePointMode != RacePoint::Mode::Sprint || point->CheckPoints.empty()) continue;
            if (best == nullptr ||
                Flat(point->GameObject().Position() - Car()) < Flat(best->GameObject().Position() - Car()))
                best = point;
        }
        return best;
    }

    // The goal is moved to the nearest point of the navigation mesh within 10 m, if there is one,
    // and `arrival` is measured from there. False means either that no route was found, which also
    // records a failure, or that the drive did not arrive within `seconds`.
    static bool DriveTo(Vector3 goal, float arrival, int seconds = 240) {
        const NavMeshSystem* navigation = game_->GetEngine().System<NavMeshSystem>();
        if (NavMeshHit hit; navigation != nullptr && navigation->SamplePosition(goal, hit, 10.0f)) goal = hit.position;
        testing::Autopilot pilot(*game_);
        if (Flat(pilot.CarPosition() - goal) < arrival) return true;
        // A car pulled over onto the pavement first creeps back toward the road.
        for (int tries = 0; tries < 6 && !pilot.PlanTo(goal); ++tries) CreepToward(goal);
        if (pilot.Route().empty()) {
            ADD_FAILURE() << "no way from " << Car().x << "," << Car().y << "," << Car().z << " to " << goal.x << ","
                          << goal.z;
            return false;
        }
        return pilot.Drive(kFramesPerSecond * seconds, arrival);
    }

    static void CreepToward(const Vector3& goal) {
        const Object& car = *ui_->PlayerCar;
        const Vector3 to = goal - car.Position();
        // The offset to the goal projected onto the car's right: with right at (1, 0) and the goal
        // 5 m along x and 20 m along z, side is 5 and the car steers right. Zero or less steers
        // left.
        const float side = car.Right().x * to.x + car.Right().z * to.z;
        const int steer = side > 0.0f ? SDL_SCANCODE_RIGHT : SDL_SCANCODE_LEFT;
        game_->HoldKey(steer, true);
        game_->HoldKey(SDL_SCANCODE_UP, true);
        game_->RunSeconds(0.7f);
        game_->HoldKey(steer, false);
        game_->HoldKey(SDL_SCANCODE_UP, false);
        BrakeToAStop();
    }

    /// Takes the nearest race, starts it and gives it up, and presses continue on its result.
    static void LeaveAMission() {
        RacePoint* point = NearestRace();
        // A failed assertion here leaves only this helper, not the test that called it, so the
        // tests check the state of the police afterwards.
        ASSERT_NE(point, nullptr);
        // Two approaches: a stop within 25 m of the point, then a short slow leg to within 3 m, so
        // the car does not rush through the trigger at cruise speed.
        for (float arrival : {25.0f, 3.0f}) {
            ASSERT_TRUE(DriveTo(point->GameObject().Position(), arrival));
            BrakeToAStop();
        }
        ASSERT_TRUE(game_->RunUntil([&] { return point->RaceAccept && !point->FinishRace; }, kFramesPerSecond * 8));
        game_->RunSeconds(0.5f);
        ASSERT_TRUE(game_->Tap(HudButtons::kReady));
        // The countdown runs on below zero; half a second past it the mission is taken as under
        // way and can be cancelled.
        ASSERT_TRUE(game_->RunUntil([&] { return point->CountDown <= -0.5f; }, kFramesPerSecond * 5));
        game_->RunSeconds(1.0f);
        ASSERT_TRUE(game_->Tap(HudButtons::kCancelMission));
        ASSERT_TRUE(game_->RunUntil([&] { return point->FinishRace; }, kFramesPerSecond * 5));
        game_->RunSeconds(1.0f);
        // This press is what may start a chase, so a test has to set LastPoliceTimer before
        // calling this helper.
        ASSERT_TRUE(game_->Tap(HudButtons::kContinue));
    }

    // An empty reference counts as hidden, and so does an object whose parent is switched off.
    static bool Shown(const Ref<Object>& object) { return object && object->ActiveInHierarchy(); }

    // Static because SetUpTestSuite fills them before any fixture object exists; the lambdas can
    // also use them without a capture.
    static inline testing::GameHarness* game_ = nullptr;
    static inline GameControl* control_ = nullptr;
    static inline PoliceCarControl* police_ = nullptr;
    static inline GameUiController* ui_ = nullptr;
};

TEST_F(PoliceChase, AChaseComesOnlyAfterAMissionWhenTheLastPoliceEventIsOver250sAgo) {
    ASSERT_NE(police_, nullptr);
    control_->LastPoliceTimer = 100.0f;
    LeaveAMission();
    EXPECT_FALSE(police_->GameObject().ActiveSelf());
    EXPECT_FALSE(control_->OnRace);

    // Just over the 250 s limit, where the 100 above was well under it. The start of the chase
    // sets the timer back, which the check for less than 1 confirms.
    control_->LastPoliceTimer = 251.0f;
    LeaveAMission();
    ASSERT_TRUE(police_->GameObject().ActiveSelf());
    EXPECT_TRUE(control_->OnRace);
    EXPECT_LT(control_->LastPoliceTimer, 1.0f);
    EXPECT_TRUE(Shown(control_->Helicopter));
    EXPECT_TRUE(Shown(ui_->PoliceWarning));
    EXPECT_TRUE(Shown(Ref<Object>(&ui_->PoliceSlider->GameObject())));
    EXPECT_FALSE(Shown(control_->RacePointParent));
    // The warning closes by itself.
    game_->RunSeconds(4.5f);
    EXPECT_FALSE(Shown(ui_->PoliceWarning));
}

// Takes over the chase left by the test before it, so running it alone stops at the first
// assertion.
TEST_F(PoliceChase, StandingStillGetsThePlayerBustedAndContinueEndsTheChase) {
    ASSERT_TRUE(police_->GameObject().ActiveSelf()) << "runs after the chase has started";
    // Read before the bust, so that the reward can be checked as a difference whatever the profile
    // already holds.
    const int coins = SaveManager::GetInt(SaveKeys::kTotalCoin, 0);
    BrakeToAStop();
    game_->HoldKey(SDL_SCANCODE_DOWN, true);
    ASSERT_TRUE(game_->RunUntil([] { return police_->BustedPlayer; }, kFramesPerSecond * 90));
    game_->HoldKey(SDL_SCANCODE_DOWN, false);
    EXPECT_GT(police_->TargetHealth, PoliceCarControl::kBustAt);
    EXPECT_EQ(SaveManager::GetInt(SaveKeys::kTotalCoin, 0), coins + PoliceCarControl::kBustReward);
    EXPECT_TRUE(Shown(ui_->FinalPanel));
    EXPECT_EQ(ui_->MissionStatusText->GetText(), "BUSTED");
    EXPECT_FALSE(Shown(control_->Helicopter));
    // The player car is pulled over in a turn and held there.
    game_->RunSeconds(2.0f);
    VehicleController* car = Assistant()->VehicleControl.Get();
    ASSERT_NE(car, nullptr);
    EXPECT_FLOAT_EQ(car->steerInput, 1.0f);
    EXPECT_FLOAT_EQ(car->handbrakeInput, 1.0f);

    ASSERT_TRUE(game_->Tap(HudButtons::kContinue));
    // Continue has to clear the bust in both places that hold it, the police control and the UI,
    // as well as the race flag.
    EXPECT_FALSE(police_->GameObject().ActiveSelf());
    EXPECT_FALSE(police_->BustedPlayer);
    EXPECT_FALSE(ui_->PoliceBusted);
    EXPECT_FALSE(control_->OnRace);
    EXPECT_TRUE(Shown(ui_->GameUiPanel));
    EXPECT_FALSE(Shown(ui_->FinalPanel));
    // Under a second on the timer means nearly the whole 250 s wait lies ahead before another
    // mission can bring a chase.
    EXPECT_LT(control_->LastPoliceTimer, 1.0f);
}

TEST_F(PoliceChase, DrivingAwayEscapesAndPaysOnce) {
    control_->LastPoliceTimer = 251.0f;
    LeaveAMission();
    ASSERT_TRUE(police_->GameObject().ActiveSelf());
    // Tour the city's spawn points, farthest first, until the police lose the trail.
    bool escaped = false;
    int coinsBefore = 0;
    for (int lap = 0; lap < 4 && !escaped; ++lap) {
        std::vector<Vector3> stops;
        for (const Ref<Object>& spawn : control_->PlayerSpawnPosList)
            if (spawn) stops.push_back(spawn->Position());
        // The order is fixed once per lap from where the car is then; the next lap sorts again
        // from its new place.
        std::sort(stops.begin(), stops.end(),
                  [](const Vector3& a, const Vector3& b) { return Flat(a - Car()) > Flat(b - Car()); });
        for (Vector3 stop : stops) {
            const NavMeshSystem* navigation = game_->GetEngine().System<NavMeshSystem>();
            if (NavMeshHit hit; navigation != nullptr && navigation->SamplePosition(stop, hit, 10.0f))
                stop = hit.position;
            testing::Autopilot pilot(*game_);
            pilot.SetCruiseSpeed(130.0f);
            for (int tries = 0; tries < 6 && !pilot.PlanTo(stop); ++tries) CreepToward(stop);
            // A stop that cannot be reached is passed over, since any long drive will do for an
            // escape.
            if (pilot.Route().empty()) continue;
            game_->RunUntil(
                [&] {
                    // Read again before each driven frame, so coins earned earlier on the way are
                    // already counted. With 500 before the escape's frame, the total after it must
                    // be 500 plus kEscapeReward.
                    coinsBefore = SaveManager::GetInt(SaveKeys::kTotalCoin, 0);
                    pilot.Drive(1, 20.0f);
                    return !police_->GameObject().ActiveSelf() || police_->BustedPlayer;
                },
                kFramesPerSecond * 90);
            // The bust is ruled out first, so that police switched off just below can only mean an
            // escape.
            ASSERT_FALSE(police_->BustedPlayer) << "busted at meter " << police_->TargetHealth;
            if (!police_->GameObject().ActiveSelf()) {
                escaped = true;
                break;
            }
        }
    }
    ASSERT_TRUE(escaped);
    EXPECT_FALSE(police_->BustedPlayer);
    // The escape's frame paid the reward; driving pays its own near misses and drifts besides.
    EXPECT_EQ(SaveManager::GetInt(SaveKeys::kTotalCoin, 0) - coinsBefore, PoliceCarControl::kEscapeReward);
    EXPECT_EQ(control_->PopupEarnedCoinCount, PoliceCarControl::kEscapeReward);
    EXPECT_FALSE(control_->OnRace);
    EXPECT_TRUE(Shown(control_->RacePointParent));
    EXPECT_EQ(ui_->PoliceWarningText->GetText(), "ESCAPED");
    // The helicopter flies off and goes.
    game_->RunSeconds(3.5f);
    EXPECT_FALSE(Shown(control_->Helicopter));
    EXPECT_FALSE(police_->GameObject().ActiveSelf());
}

}  // namespace
}  // namespace skarveld
