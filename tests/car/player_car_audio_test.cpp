// The engine sounds and the windshield rain on the player car of the real game scene.

#include <gtest/gtest.h>

#include "car/engine_sound_link.h"
#include "car/windshield_rain_controller.h"
#include "platform/audio/engine_sound.h"
#include "platform/scene/engine.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "support/game_harness.h"

namespace skarveld {
namespace {

TEST(PlayerCarAudio, EngineFollowsTheCarAndTheHoodViewHearsTheCabin) {
    testing::GameHarness game;
    ASSERT_TRUE(game.BootIntoGame());
    Engine& engine = game.GetEngine();
    // The car has to exist before the link is examined, since the link binds to that car's
    // controller.
    ASSERT_TRUE(game.RunUntilCarSpawned(300));
    EngineSoundLink* link = engine.FindObjectOfType<EngineSoundLink>(true);
    ChaseCamera* camera = engine.FindObjectOfType<ChaseCamera>(true);
    ASSERT_NE(link, nullptr);
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(link->vehicleControl, nullptr) << "the link binds to the player's controller";
    ASSERT_EQ(link->engineSounds.size(), 2u);
    VehicleController& car = *link->vehicleControl;

    // With device reading off, the throttle set by hand stays in place for the whole run.
    car.readDevices = false;
    car.gasInput = 1.0f;
    game.RunSeconds(1.5f);
    EngineSound& outside = *link->engineSounds[EngineSoundLink::kExterior];
    EXPECT_EQ(link->currentActivePrefab, EngineSoundLink::kExterior);
    EXPECT_FLOAT_EQ(outside.rpmLimit, car.MaxEngineRpm() - EngineSoundLink::kRpmLimitMargin);
    EXPECT_GT(outside.currentRpm, 0.0f);
    // The engine is under full throttle, so a value left from an earlier frame could fall outside
    // this 1 RPM tolerance.
    EXPECT_NEAR(outside.currentRpm, car.EngineRpm(), 1.0f) << "fed this frame's RPM";

    // Only the camera mode changes here; the sounds and the rain have to follow within one frame.
    camera->SetMode(CameraMode::FirstPerson);
    game.RunFrames(1);
    EXPECT_EQ(link->currentActivePrefab, EngineSoundLink::kInterior);
    EXPECT_FALSE(outside.GameObject().ActiveSelf());
    WindshieldRainController* drops = engine.FindObjectOfType<WindshieldRainController>(true);
    EXPECT_TRUE(drops->GameObject().ActiveInHierarchy()) << "rain shows on the hood view";
    // Rain time adds up over frames, so it is read after several of them and before the view
    // changes back.
    game.RunFrames(10);
    EXPECT_GT(drops->accumulatedRainTime, 0.0f);

    // The way back must work too. The rain object was only switched off, not destroyed, so the
    // pointer from above can still be asked.
    camera->SetMode(CameraMode::ThirdPerson);
    game.RunFrames(1);
    EXPECT_EQ(link->currentActivePrefab, EngineSoundLink::kExterior);
    EXPECT_FALSE(drops->GameObject().ActiveInHierarchy());
}

}  // namespace
}  // namespace skarveld
