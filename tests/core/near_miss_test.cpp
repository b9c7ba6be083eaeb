// The real game scene driven by the arrow keys alone: a traffic car stands beside or across the
// player's road ahead, and the player drives at it with the gas held down.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "car/car_assistant.h"
#include "core/game_control.h"
#include "core/traffic_car_control.h"
#include "core/traffic_control.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/engine.h"
#include "platform/widgets/text.h"
#include "save/save_keys.h"
#include "save/save_manager.h"
#include "support/game_harness.h"
#include "ui/game_ui_controller.h"

namespace skarveld {
namespace {

constexpr float kParkAhead = 110.0f;  // m ahead of the player where the traffic car waits
constexpr int kDriveFrames = 60 * 15;
constexpr float kNoseToNose = 6.0f;  // m between the cars' centres along the road as the player arrives

struct Approach {
    const char* name;
    float sideOffset;  // m from the player's line to the traffic car's centre
    bool paysNearMiss;
};

void PrintTo(const Approach& approach, std::ostream* out) { *out << approach.name; }

class NearMiss : public ::testing::TestWithParam<Approach> {};

/// Holds one traffic car still at a spot and sends the rest of the pool away.
TrafficCarControl& ParkOneCar(TrafficControl& zone, const Vector3& spot, const Quaternion& heading) {
    TrafficCarControl* kept = nullptr;
    for (const Ref<Object>& entry : zone.SpawnedTrafficCars) {
        if (kept != nullptr) {
            entry->SetActive(false);
            continue;
        }
        kept = entry->GetComponent<TrafficCarControl>();
    }
    // Without a target the car no longer drives itself; its brakes hold it where it is put.
    kept->Target = Ref<Object>();
    for (const Ref<WheelCollider>& wheel : kept->Wheels) {
        wheel->SetMotorTorque(0.0f);
        wheel->SetBrakeTorque(TrafficCarControl::kBrakeTorque);
    }
    Rigidbody& body = *kept->GetComponent<Rigidbody>();
    body.SetVelocity(Vector3(0.0f));
    body.SetAngularVelocity(Vector3(0.0f));
    kept->GameObject().SetPositionAndRotation(spot, heading);
    return *kept;
}

TEST_P(NearMiss, DrivingPastATrafficCarWithTheGasHeld) {
    const Approach& approach = GetParam();
    testing::GameHarness game(3);
    ASSERT_TRUE(game.BootIntoGame());
    Engine& engine = game.GetEngine();
    GameControl* control = engine.FindObjectOfType<GameControl>(true);
    TrafficControl* zone = engine.FindObjectOfType<TrafficControl>(true);
    CarAssistant* player = engine.FindObjectOfType<CarAssistant>(true);
    GameUiController* ui = engine.FindObjectOfType<GameUiController>(true);
    ASSERT_TRUE(control && zone && player && ui);
    ASSERT_TRUE(game.RunUntilCarSpawned(600));
    game.RunSeconds(1.5f);  // onto its wheels

    Object& car = player->GameObject();
    Vector3 forward = car.Forward();
    forward.y = 0.0f;
    forward = Normalized(forward);
    const Vector3 right{forward.z, 0.0f, -forward.x};
    const Vector3 start = car.Position();
    const Vector3 spot = start + forward * kParkAhead + right * approach.sideOffset + Vector3{0.0f, 0.3f, 0.0f};
    TrafficCarControl& traffic = ParkOneCar(*zone, spot, LookRotation(forward));
    game.RunSeconds(0.5f);  // the parked car settles on its wheels

    const int coins = SaveManager::GetInt(SaveKeys::kTotalCoin, 0);
    const float experience = SaveManager::GetFloat(SaveKeys::kXp, 0.0f);
    const int passed = control->TotalPassedCar;
    float speedAtCar = 0.0f;
    game.HoldKey(SDL_SCANCODE_UP, true);
    const bool reached = game.RunUntil(
        [&] {
            speedAtCar = player->Speed;
            return Dot(car.Position() - traffic.GameObject().Position(), forward) > -kNoseToNose;
        },
        kDriveFrames);
    ASSERT_TRUE(reached) << "the player never reached the traffic car";
    EXPECT_GT(speedAtCar, GameControl::kComboSpeed) << "the pass must be fast enough to count";
    game.RunSeconds(1.5f);  // past and out of the near-miss trigger again, or stopped by the crash
    game.HoldKey(SDL_SCANCODE_UP, false);

    if (approach.paysNearMiss) {
        EXPECT_EQ(control->TotalPassedCar, passed + 1);
        EXPECT_EQ(SaveManager::GetInt(SaveKeys::kTotalCoin, 0), coins + GameControl::kNearMissCoins);
        EXPECT_FLOAT_EQ(SaveManager::GetFloat(SaveKeys::kXp, 0.0f), experience + GameControl::kNearMissCoins);
        EXPECT_EQ(ui->ComboText->GetText(), "1x");
        EXPECT_TRUE(ui->ComboTextParent->ActiveSelf());
        EXPECT_EQ(ui->PopupCoinText->GetText(), "+100");
        // The window runs out two seconds after the entry: the count and the label go.
        game.RunSeconds(GameControl::kComboWindow);
        EXPECT_FALSE(control->ComboActive);
        EXPECT_EQ(control->ComboCount, 0);
        EXPECT_FALSE(ui->ComboTextParent->ActiveSelf());
    } else {
        EXPECT_LT(control->LastCrashTimer, 1.5f) << "the player never touched the traffic car";
        EXPECT_EQ(control->TotalPassedCar, passed);
        EXPECT_EQ(SaveManager::GetInt(SaveKeys::kTotalCoin, 0), coins);
    }
}

TEST(CoinPopup, ALossShowsOverAGainOfTheSameSecondAndFadesWithIt) {
    testing::GameHarness game(5);
    ASSERT_TRUE(game.BootIntoGame());
    Engine& engine = game.GetEngine();
    GameControl* control = engine.FindObjectOfType<GameControl>(true);
    GameUiController* ui = engine.FindObjectOfType<GameUiController>(true);
    ASSERT_TRUE(control && ui);
    SaveManager::SetInt(SaveKeys::kTotalCoin, 50);
    control->PopupGoldTimer = 1.0f;
    control->PopupEarnedCoinCount = 100;
    control->PedestrianPenalty();
    game.RunFrames(1);
    EXPECT_EQ(SaveManager::GetInt(SaveKeys::kTotalCoin, 0), -50) << "the wallet may go below nothing";
    EXPECT_EQ(ui->TotalCoinTextInGame->GetText(), "-50");
    EXPECT_EQ(ui->PopupLoseCoinText->GetText(), "-100");
    EXPECT_EQ(ui->PopupCoinText->GetText(), "");
    EXPECT_TRUE(ui->PopupCoinTextParent->ActiveSelf());
    const float startScale = control->popupCoinScaleTarget->LocalScale().x;
    EXPECT_GT(startScale, 1.09f);
    game.RunSeconds(0.5f);
    EXPECT_LT(control->popupCoinScaleTarget->LocalScale().x, startScale);
    game.RunSeconds(0.6f);
    EXPECT_FALSE(ui->PopupCoinTextParent->ActiveSelf());
    EXPECT_EQ(control->PopupEarnedCoinCount, 0);
    EXPECT_EQ(control->PopupLoseCoinCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Traffic, NearMiss,
                         ::testing::Values(Approach{"CloseBeside", 3.8f, true}, Approach{"Head on", 0.0f, false}),
                         [](const ::testing::TestParamInfo<Approach>& info) {
                             std::string name = info.param.name;
                             std::erase(name, ' ');
                             return name;
                         });

}  // namespace
}  // namespace skarveld
