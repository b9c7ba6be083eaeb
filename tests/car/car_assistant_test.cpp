// The driving assistant on the player car of the real game scene: tuning, drift payouts, the drift
// mode button, righting a car on its roof and the idle handbrake.

#include <SDL2/SDL_scancode.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "car/car_assistant.h"
#include "core/game_control.h"
#include "garage/garage_controller.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/engine.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_scene.h"
#include "platform/widgets/widget_system.h"
#include "save/save_keys.h"
#include "save/save_manager.h"
#include "support/allocation_counter.h"
#include "support/game_harness.h"

namespace skarveld {
namespace {

// Boots the whole game for each test and leaves `car` standing on its springs, so a test starts
// from a spawned, nearly motionless car. The pointers are borrowed from objects in the game's
// scene, and `game` must outlive their use.
class PlayerCar : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal assertion in SetUp also keeps the test body from running, so the bodies can use
        // `car`, `garage` and `assistant` without a null check.
        ASSERT_TRUE(game.BootIntoGame());
        Engine& engine = game.GetEngine();
        assistant = engine.FindObjectOfType<CarAssistant>(true);
        control = engine.FindObjectOfType<GameControl>(true);
        garage = engine.FindObjectOfType<GarageController>(true);
        registry = engine.FindObjectOfType<VehicleScene>(true);
        ASSERT_NE(assistant, nullptr);
        ASSERT_NE(garage, nullptr);
        // The spawn has to come before `VehicleControl` is read below, since `car` is taken from
        // it once and kept for the whole test.
        ASSERT_TRUE(game.RunUntilCarSpawned(300));
        game.RunSeconds(1.0f);  // settle on the springs
        car = assistant->VehicleControl.Get();
        ASSERT_NE(car, nullptr);
    }

    testing::GameHarness game;
    CarAssistant* assistant = nullptr;
    GameControl* control = nullptr;
    GarageController* garage = nullptr;
    VehicleScene* registry = nullptr;
    VehicleController* car = nullptr;
};

TEST_F(PlayerCar, TuningIsTheCatalogueBasePlusFourHundredthsALevel) {
    const int code = garage->SelectedCarCode;
    const std::size_t c = static_cast<std::size_t>(code);
    // Five different levels make a swapped key show up. Speed at level 4 must give its base plus
    // 0.16, while handling at level 0 must stay at its base. `tuned` points at the assistant's
    // field, so the value is read after the refresh and not when the table is built.
    const struct {
        std::string_view key;
        int level;
        float base;
        const float* tuned;
    } rows[] = {{SaveKeys::kSpeedLevel, 4, garage->CarSpeed[c], &assistant->CarSpeedUpgrade},
                {SaveKeys::kBrakeLevel, 1, garage->CarBrake[c], &assistant->CarBrakeUpgrade},
                {SaveKeys::kHandlingLevel, 0, garage->CarHandling[c], &assistant->CarHandlingUpgrade},
                {SaveKeys::kNitroLevel, 3, garage->CarNitro[c], &assistant->CarNitroUpgrade},
                {SaveKeys::kEcuLevel, 2, garage->CarEcu[c], &assistant->CarEcuUpgrade}};
    for (const auto& row : rows) SaveManager::SetInt(SaveKeys::PerCar(row.key, code), row.level);
    // Another car's levels must not leak in.
    SaveManager::SetInt(SaveKeys::PerCar(SaveKeys::kHandlingLevel, code + 1), 4);
    // The levels above went straight into the save, and this call brings them into the assistant's
    // fields.
    assistant->TuningRefresh();
    for (const auto& row : rows) EXPECT_FLOAT_EQ(*row.tuned, row.base + 0.04f * row.level) << row.key;

    // The controller takes the tuned values in the next physics step.
    game.RunFrames(2);
    // The ratio is checked exactly: ECU level 2 adds 0.08 to the base, which lengthens the ratio
    // by 3.0 * 0.08 = 0.24.
    EXPECT_FLOAT_EQ(car->FinalDriveRatio(), 2.4f + 3.0f * assistant->CarEcuUpgrade);
    EXPECT_GE(car->EngineTorque(), 200.0f);
    // Torque is only held to a range. Speed level 4 lifts this ceiling by 300 * 0.16 = 48.
    EXPECT_LE(car->EngineTorque(), 800.0f + 300.0f * assistant->CarSpeedUpgrade);
}

// The first two fields set up the drift, the other three are what it must pay.
struct DriftCase {
    float points;
    int multiplier;
    int coins;
    float experience;
    float missionTotal;
};

TEST_F(PlayerCar, AnEndedDriftPaysCoinsAndExperienceOnceThroughTheCoinPopup) {
    // 1000 points at multiplier 3 bring 3000 to the mission total. The second drift is too small
    // for a coin or experience, yet still counts there, with its fraction dropped: 5.9 becomes 5.
    const DriftCase cases[] = {{1000.0f, 3, 166, 62.0f, 3000.0f}, {5.9f, 1, 0, 0.0f, 5.0f}};
    for (const DriftCase& drift : cases) {
        SCOPED_TRACE(drift.points);
        // Both cases run in the same game, so purse, experience, popup and total are put back each
        // time. The first case then ends at 266 coins and 72 experience, and the second stays at
        // 100 and 10.
        SaveManager::SetInt(SaveKeys::kTotalCoin, 100);
        SaveManager::SetFloat(SaveKeys::kXp, 10.0f);
        control->PopupEarnedCoinCount = 0;
        control->PopupGoldTimer = 0.0f;
        assistant->DriftTotalScore = 0.0f;
        // A drift that has just run out: unpaid, its continuation over.
        assistant->DriftScore = drift.points;
        assistant->DriftMultiplier = drift.multiplier;
        assistant->DriftTimer = 0.0f;
        assistant->TempDriftScore = 0;
        game.RunFrames(1);
        // A car that was really sliding would add points of its own, and the sums below would no
        // longer come from the seeded score alone.
        ASSERT_FALSE(car->Drifting());
        EXPECT_EQ(SaveManager::GetInt(SaveKeys::kTotalCoin, 0), 100 + drift.coins);
        EXPECT_FLOAT_EQ(SaveManager::GetFloat(SaveKeys::kXp, 0.0f), 10.0f + drift.experience);
        // A waiting count or a running timer both prove a popup. Comparing with `coins > 0` also
        // demands that a drift without coins shows none.
        EXPECT_EQ(control->PopupEarnedCoinCount > 0 || control->PopupGoldTimer > 0.0f, drift.coins > 0);
        EXPECT_FLOAT_EQ(assistant->DriftTotalScore, drift.missionTotal);
        // Clearing the score and multiplier is part of the payout, as a score left standing would
        // be paid again in the idle frames below.
        EXPECT_EQ(assistant->DriftScore, 0.0f);
        EXPECT_EQ(assistant->DriftMultiplier, 0);
        // Paid once: more idle steps pay nothing more.
        game.RunFrames(5);
        EXPECT_EQ(SaveManager::GetInt(SaveKeys::kTotalCoin, 0), 100 + drift.coins);
        EXPECT_FLOAT_EQ(assistant->DriftTotalScore, drift.missionTotal);
    }
}

TEST_F(PlayerCar, TheDriftModeButtonLoosensTheRoadAndTurnsCounterSteeringOff) {
    // Reads the first friction entry anew on each call, so it shows the grip the assistant has set
    // by then.
    const auto roadGrip = [&] { return registry->Friction().Entries().front().sidewaysStiffness; };
    game.RunFrames(2);
    EXPECT_FLOAT_EQ(roadGrip(), 1.52f);
    EXPECT_TRUE(car->counterSteering);
    // The same key switches the mode on and off, so the second press must restore both the grip
    // and the counter steering.
    game.PressKey(SDL_SCANCODE_Q);
    game.RunFrames(2);
    EXPECT_TRUE(assistant->DriftMode);
    EXPECT_FLOAT_EQ(roadGrip(), 0.35f);
    EXPECT_FALSE(car->counterSteering);
    game.PressKey(SDL_SCANCODE_Q);
    game.RunFrames(2);
    EXPECT_FALSE(assistant->DriftMode);
    EXPECT_FLOAT_EQ(roadGrip(), 1.52f);
    EXPECT_TRUE(car->counterSteering);
}

TEST_F(PlayerCar, ACarOnItsRoofIsPutUprightAfterTwoSecondsWithItsHeadingKept) {
    Object& body = car->GameObject();
    constexpr float kYaw = 40.0f;
    // Lifting the body first gives the turned car room above the road. The yaw of 40 degrees makes
    // a lost heading visible, which a yaw of zero would not.
    body.SetPosition(body.Position() + Vector3(0.0f, 2.0f, 0.0f));
    body.SetRotation(Euler(0.0f, kYaw, 180.0f));
    car->Body()->SetVelocity(Vector3(0.0f));
    car->Body()->SetAngularVelocity(Vector3(0.0f));
    // Half a second short of the wait, the car must still lie on its roof, so its up vector points
    // down and the dot product is negative.
    game.RunSeconds(1.5f);
    EXPECT_LT(Dot(body.Up(), Vec3::Up), 0.0f) << "righted too early";
    ASSERT_TRUE(game.RunUntil([&] { return Dot(body.Up(), Vec3::Up) > 0.95f; }, 120));
    // `DeltaAngle` measures the short way round, so 355 degrees apart counts as 5. The tolerance
    // leaves room for the car to turn a little as it lands.
    EXPECT_NEAR(std::abs(Mathf::DeltaAngle(body.EulerAngles().y, kYaw)), 0.0f, 10.0f);
    // The timer must be back at zero, or the next roll would be righted before its full wait.
    EXPECT_EQ(assistant->CrashTimer, 0.0f);
}

TEST_F(PlayerCar, AnIdleCarIsHeldByTheHandbrakeUntilAPedalIsPressed) {
    EXPECT_LT(car->Speed(), 1.0f);
    EXPECT_EQ(car->handbrakeInput, 1.0f);
    // With device reading off, the pedal and handbrake values written by the test are not replaced
    // by the idle keyboard.
    car->readDevices = false;
    // Clearing the handbrake by hand means a later 1.0 can only have been set again during the
    // frame.
    car->handbrakeInput = 0.0f;
    car->gasInput = 0.3f;
    game.RunFrames(1);
    EXPECT_EQ(car->handbrakeInput, 0.0f);
    car->gasInput = 0.0f;
    game.RunFrames(1);
    EXPECT_EQ(car->handbrakeInput, 1.0f);
}

}  // namespace
}  // namespace skarveld

namespace skarveld {
namespace {

TEST_F(PlayerCar, TheHudSwaysAboutItsLayoutAndNeverLeavesIt) {
    WidgetSystem& widgets = *game.GetDevices().widgets;
    Object* coins = widgets.FindWidget("CoinPanel");
    ASSERT_NE(coins, nullptr);
    std::optional<Vector2> before = widgets.WindowCentreOf(*coins);
    ASSERT_TRUE(before);
    car->gasInput = 1.0f;  // the sway follows speed, boost and the camera's shake
    for (int frame = 0; frame < 180; ++frame) {
        game.RunFrames(1);
        // The pedal is pressed again after each frame because device reading stays on in this
        // test.
        car->gasInput = 1.0f;
    }
    std::optional<Vector2> after = widgets.WindowCentreOf(*coins);
    ASSERT_TRUE(after);
    EXPECT_LT(Distance(Vector3(*after, 0.0f), Vector3(*before, 0.0f)), 40.0f) << "pixels of sway at most";
    EXPECT_LT(after->x, widgets.WindowWidth() * 0.25f);
    EXPECT_LT(after->y, widgets.WindowHeight() * 0.25f) << "the coins stay in the top left corner";
}

}  // namespace
}  // namespace skarveld

namespace skarveld {
namespace {

TEST_F(PlayerCar, ThePhysicsStepOfTheAssistantAllocatesNothingWhileDrivingDriftingAndOnNitro) {
    if (!testing::AllocationCountingAvailable()) GTEST_SKIP() << "the sanitizer owns the allocator";
    {
        // A counter that saw nothing would make the final zero meaningless, so one known
        // allocation is counted first. The scope ends the probe before measuring starts.
        testing::AllocationCounter probe;
        auto box = std::make_unique<int>(1);
        ASSERT_EQ(probe.Count(), 1u) << "the counter must see allocations";
    }
    Component& step = *assistant;
    std::size_t allocations = 0;
    // Runs a normal frame uncounted, then calls the assistant's physics step once more under a
    // fresh counter. Allocations by the rest of the game in that frame are therefore not charged
    // to the assistant.
    auto measure = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            game.RunFrames(1);
            testing::AllocationCounter counter;
            step.OnFixedUpdate();
            allocations += counter.Count();
        }
    };
    // The gas key stays held through all three phases, so drifting and nitro are measured on a
    // moving car, 270 counted steps in total.
    game.HoldKey(SDL_SCANCODE_UP, true);
    measure(120);
    ASSERT_GT(car->Speed(), 20.0f) << "the car should be under way";
    assistant->DriftMode = true;
    game.HoldKey(SDL_SCANCODE_LEFT, true);
    game.HoldKey(SDL_SCANCODE_SPACE, true);
    measure(90);
    game.HoldKey(SDL_SCANCODE_LEFT, false);
    game.HoldKey(SDL_SCANCODE_SPACE, false);
    game.HoldKey(SDL_SCANCODE_LSHIFT, true);
    measure(60);
    EXPECT_EQ(allocations, 0u);
}

}  // namespace
}  // namespace skarveld
