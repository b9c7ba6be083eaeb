#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "car/car_and_upgrades.h"
#include "car/car_assistant.h"
#include "car/car_info.h"
#include "content/screens/game_hud.h"
#include "core/game_control.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/system/files.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/image.h"
#include "platform/widgets/rect_transform.h"
#include "platform/widgets/text.h"
#include "save/save_keys.h"
#include "save/save_manager.h"
#include "support/game_harness.h"
#include "ui/game_ui_controller.h"

namespace skarveld {
namespace {

/// The real game scene, booted, with the player's car spawned and the loading overlay gone.
class CityHud : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.BootIntoGame());
        engine = &game.GetEngine();
        ui = engine->FindObjectOfType<GameUiController>(true);
        control = engine->FindObjectOfType<GameControl>(true);
        ASSERT_NE(ui, nullptr);
        ASSERT_NE(control, nullptr);
    }

    /// Runs until the first spawn has come and gone and the overlay has faded.
    void Settle() {
        ASSERT_TRUE(game.RunUntilCarSpawned(300));
        ASSERT_TRUE(game.RunUntil([&] { return ui->GameLoadingAlphaValue <= 0.0f; }, 120));
        ui->PhoneCloseButton();  // a new game opens the phone on the introduction, over the HUD
    }

    std::string SavedFile() { return Files::ReadAll(game.DataFolder() / "GameData.json").value_or(""); }

    testing::GameHarness game;
    Engine* engine = nullptr;
    GameUiController* ui = nullptr;
    GameControl* control = nullptr;
};

TEST_F(CityHud, TheFirstSpawnWaitsForBothMapScenesAndTheOverlayFadesOnlyAfterTheFreeze) {
    double sceneStart = engine->Time().time - testing::GameHarness::kFrameTime;  // a frame ran since
    ASSERT_TRUE(game.RunUntil([&] { return control->Spawning; }, 300));
    // The map scenes are quick to load here, yet the spawn still waits its fifth of a second.
    EXPECT_TRUE(ui->allMapLoaded);
    EXPECT_NE(engine->Scenes().SceneAt(2), nullptr);
    EXPECT_NE(engine->Scenes().SceneAt(3), nullptr);
    EXPECT_GE(engine->Time().time - sceneStart, 0.2 - testing::GameHarness::kFrameTime);

    // Frozen 0.94 m above the road: the overlay stays up.
    game.RunSeconds(0.8f);
    EXPECT_TRUE(control->Spawning);
    EXPECT_FLOAT_EQ(ui->GameLoading->Alpha(), 1.0f);
    float frozenHeight = control->GameObject().Position().y;
    // Unfrozen: it clears in half a second, and the car drops onto its wheels and stays there.
    ASSERT_TRUE(game.RunUntil([&] { return !control->Spawning; }, 30));
    game.RunSeconds(0.6f);
    EXPECT_FLOAT_EQ(ui->GameLoading->Alpha(), 0.0f);
    game.RunSeconds(1.0f);
    float landedHeight = control->GameObject().Position().y;
    EXPECT_NEAR(frozenHeight - landedHeight, 0.94f, 0.15f) << "its wheels rest where the spawn ray hit";
    game.RunSeconds(0.5f);
    EXPECT_NEAR(control->GameObject().Position().y, landedHeight, 0.01f);
}

TEST_F(CityHud, TheCameraButtonAndItsKeyStepThroughTheFourModes) {
    Settle();
    ChaseCamera* camera = engine->FindObjectOfType<ChaseCamera>();
    ASSERT_NE(camera, nullptr);
    ASSERT_EQ(ui->ActiveCameraMode, 0) << "the start step selects the first mode";

    struct Press {
        const char* how;
        std::function<void()> press;
    };
    const Press presses[] = {
        {"button", [&] { EXPECT_TRUE(game.Tap(HudButtons::kCamera)); }},
        {"key", [&] { game.PressKey(SDL_SCANCODE_C); }},
    };
    struct Mode {
        int index;
        CameraMode view;
        float extraDistance;
    };
    // Four presses return to the first view; the fifth gives the farther view again.
    const Mode expected[] = {
        {1, CameraMode::ThirdPerson, GameUiController::kFartherCameraDistance},
        {2, CameraMode::FirstPerson, 0.0f},
        {3, CameraMode::Wheel, 0.0f},
        {0, CameraMode::ThirdPerson, 0.0f},
        {1, CameraMode::ThirdPerson, GameUiController::kFartherCameraDistance},
    };
    for (const Press& press : presses) {
        ui->ActiveCameraMode = -1;
        ui->CameraChange();
        for (const Mode& mode : expected) {
            press.press();
            EXPECT_EQ(ui->ActiveCameraMode, mode.index) << press.how;
            EXPECT_EQ(camera->Mode(), mode.view) << press.how << " to mode " << mode.index;
            EXPECT_FLOAT_EQ(ui->CameraExtraDistance, mode.extraDistance) << press.how << " to mode " << mode.index;
            if (mode.view == CameraMode::FirstPerson) {
                // The hood view sits at this body's own hood point.
                game.RunFrames(1);
                Object& car = control->GameObject();
                const Vector3 seat = car.InverseTransformPoint(camera->GameObject().Position());
                const Vector3 hood =
                    engine->FindObjectOfType<CarAndUpgrades>(true)->SelectedCarInfo->HoodCameraPosition;
                EXPECT_LT(glm::length(seat - hood), 0.15f)
                    << "the hood view sits at (" << seat.x << ", " << seat.y << ", " << seat.z << ")";
            }
        }
    }
}

TEST_F(CityHud, TheDriftButtonAndItsKeyToggleTheModeAndItsLook) {
    Settle();
    auto driftShownOn = [&] { return ui->DriftModeOnButton->ActiveSelf() && !ui->DriftModeOffButton->ActiveSelf(); };
    auto driftShownOff = [&] { return !ui->DriftModeOnButton->ActiveSelf() && ui->DriftModeOffButton->ActiveSelf(); };
    ASSERT_TRUE(driftShownOff());
    ASSERT_TRUE(game.Tap(HudButtons::kDriftMode));
    EXPECT_TRUE(driftShownOn());
    ASSERT_TRUE(game.Tap(HudButtons::kDriftMode));
    EXPECT_TRUE(driftShownOff());
    game.PressKey(SDL_SCANCODE_Q);
    EXPECT_TRUE(driftShownOn());
    game.PressKey(SDL_SCANCODE_Q);
    EXPECT_TRUE(driftShownOff());
}

TEST_F(CityHud, TheGarageAndBackFlushTheSaveAndTheCityShowsTheCoinsOnReturn) {
    Settle();
    auto* builder = engine->FindObjectOfType<CarAndUpgrades>(true);
    ASSERT_NE(builder, nullptr);
    ASSERT_FALSE(builder->NeonObj.empty());
    Object* neonAnchor = builder->NeonObj.front()->Parent();
    const Vector3 neonSpot = builder->SelectedCarInfo->NeonPosition;
    // The body's paint reflects the place it stands in, and the neon sits a little higher on the street.
    auto reflection = [&] {
        CarInfo& body = *builder->SelectedCarInfo;
        return body.BodyMesh->materials.at(static_cast<std::size_t>(body.BodyMatIndex))->GetCubemap("_ReflectionMap");
    };
    EXPECT_EQ(reflection(), ui->GameCubemap);
    EXPECT_NEAR(neonAnchor->LocalPosition().y, neonSpot.y + 0.1f, 1e-4f);

    // Not the first run's 4400, which the store may hold already: the flush must carry a change.
    SaveManager::SetInt(SaveKeys::kTotalCoin, 4321);
    ASSERT_TRUE(game.Tap(HudButtons::kGarage));
    EXPECT_TRUE(ui->IsPlayerInGarage);
    EXPECT_EQ(reflection(), ui->GarageCubemap);
    EXPECT_NEAR(neonAnchor->LocalPosition().y, neonSpot.y, 1e-4f);
    game.RunFrames(1);
    CanvasGroup* street = engine->Find("StreetCanvas")->GetComponent<CanvasGroup>();
    EXPECT_EQ(street->Alpha(), 0.0f) << "the street's counters stay out of the garage";
    EXPECT_NE(SavedFile().find("4321"), std::string::npos) << "entering the garage flushes";
    // The city's buttons are locked while the garage shows.
    EXPECT_FALSE(game.Tap(HudButtons::kCamera));

    SaveManager::SetInt(SaveKeys::kTotalCoin, 1234567);
    ASSERT_TRUE(game.Tap(HudButtons::kBackToCity));
    EXPECT_FALSE(ui->IsPlayerInGarage);
    EXPECT_NE(SavedFile().find("1234567"), std::string::npos) << "leaving the garage flushes";
    EXPECT_EQ(ui->TotalCoinTextInGame->GetText(), "1,234,567");
    EXPECT_EQ(reflection(), ui->GameCubemap);
    EXPECT_NEAR(neonAnchor->LocalPosition().y, neonSpot.y + 0.1f, 1e-4f);
    game.RunFrames(1);
    EXPECT_EQ(street->Alpha(), 1.0f);
    // Each switch spawns the car and raises the overlay, which fades once the car is free.
    EXPECT_FLOAT_EQ(ui->GameLoading->Alpha(), 1.0f);
    ASSERT_TRUE(game.RunUntil([&] { return ui->GameLoading->Alpha() == 0.0f; }, 120));
}

TEST_F(CityHud, TheGarageStaysClosedDuringAMissionAndItsButtonHides) {
    Settle();
    control->OnRace = true;
    game.RunFrames(1);
    EXPECT_FALSE(game.Tap(HudButtons::kGarage)) << "hidden during a mission";
    EXPECT_FALSE(game.Tap(HudButtons::kPass));
    ui->OpenGarage();  // the garage trigger of the city
    EXPECT_FALSE(ui->IsPlayerInGarage);
    control->OnRace = false;
    game.RunFrames(1);
    EXPECT_TRUE(game.Tap(HudButtons::kGarage));
    EXPECT_TRUE(ui->IsPlayerInGarage);
}

TEST_F(CityHud, ContinueEndsTheBustFadeAndStartsAChaseOnceTheLastPoliceEventIsOver250sAgo) {
    Settle();
    ui->FinalPanel->SetActive(true);
    ui->PoliceBusted = true;
    ui->FinalPanelAlpha->SetAlpha(0.0f);
    ui->ContinueCountdownSlider->SetFillAmount(1.0f);
    game.RunSeconds(2.1f);
    EXPECT_FLOAT_EQ(ui->FinalPanelAlpha->Alpha(), 1.0f) << "the bust result is fully shown after 2 s";
    EXPECT_GT(ui->ContinueCountdownSlider->FillAmount(), 0.0f);
    game.RunSeconds(2.0f);
    EXPECT_FLOAT_EQ(ui->ContinueCountdownSlider->FillAmount(), 0.0f);

    control->LastPoliceTimer = 300.0f;
    ASSERT_TRUE(game.Tap(HudButtons::kContinue));
    EXPECT_FALSE(ui->FinalPanel->ActiveSelf());
    EXPECT_FALSE(ui->PoliceBusted) << "dismissing the bust result ends its fade";
    EXPECT_LT(control->LastPoliceTimer, 1.0f) << "the chase is a police event";
    EXPECT_TRUE(control->OnRace);
    EXPECT_FALSE(control->RacePointParent->ActiveSelf());
}

// A counted jump is judged on the first grounded frame: only a longer one than the record is saved and
// shown for 3 s, short ones included; the respawn flash holds the judgement back.
TEST_F(CityHud, OnlyALongerJumpThanTheRecordIsSavedAndShown) {
    Settle();
    struct Case {
        const char* name;
        float record;  // m saved before
        float jump;    // m measured in the air
        bool respawning;
        float saved;  // m saved after
    } cases[] = {
        {"a tie", 23.0f, 23.0f, false, 23.0f},
        {"a short jump past the record", 5.0f, 8.0f, false, 8.0f},
        {"a longer jump under the respawn flash", 10.0f, 40.0f, true, 40.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveManager::SetFloat(SaveKeys::kFlyDistance, c.record);
        ui->FlyRecordPanel->SetActive(false);
        control->ReSpawn = c.respawning;
        ui->FlashEffect->SetAlpha(c.respawning ? 1.0f : 0.0f);
        ui->FlyDistance = c.jump;  // the car has just touched down after that jump
        game.RunFrames(2);
        if (c.respawning) {
            EXPECT_FLOAT_EQ(ui->FlyDistance, c.jump) << "not judged while the flash runs";
            EXPECT_FLOAT_EQ(SaveManager::GetFloat(SaveKeys::kFlyDistance, 0.0f), c.record);
            ASSERT_TRUE(game.RunUntil([&] { return !control->ReSpawn; }, 300));
            game.RunFrames(1);
        }
        EXPECT_FLOAT_EQ(ui->FlyDistance, 0.0f);
        EXPECT_FLOAT_EQ(SaveManager::GetFloat(SaveKeys::kFlyDistance, 0.0f), c.saved);
        const bool record = c.saved > c.record;
        EXPECT_EQ(ui->FlyRecordPanel->ActiveSelf(), record);
        if (!record) continue;
        EXPECT_EQ(ui->FlyRecordText->GetText(), std::to_string(static_cast<int>(c.saved)) + " M");
        game.RunSeconds(3.1f);
        EXPECT_FALSE(ui->FlyRecordPanel->ActiveSelf()) << "the record shows for 3 s";
    }
}

TEST_F(CityHud, TheScreenGlitchPlaysEightFlashesAndARestartPlaysEightMore) {
    Settle();
    EXPECT_EQ(ui->ScreenErrorCount, 8);
    EXPECT_FLOAT_EQ(ui->ScreenErrorEffect->Alpha(), 0.0f);
    ui->ScreenErrorCount = 0;  // a police contact
    ui->ScreenErrorTimer = 0.0f;
    int flashes = 0;
    for (int frame = 0; frame < 120 && ui->ScreenErrorCount < 8; ++frame) {
        int before = ui->ScreenErrorCount;
        game.RunFrames(1);
        if (ui->ScreenErrorCount > before) {
            ++flashes;
            EXPECT_GE(ui->ScreenErrorEffect->Alpha(), 0.01f);
        }
    }
    EXPECT_EQ(flashes, 8);
    game.RunFrames(1);
    EXPECT_FLOAT_EQ(ui->ScreenErrorEffect->Alpha(), 0.0f);
}

}  // namespace
}  // namespace skarveld

namespace skarveld {
namespace {

TEST_F(CityHud, TheMinimapShowsTheCityPictureCentredOnTheCar) {
    Settle();
    Object* picture = engine->Find("MapPicture");
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->GetComponent<Image>(), nullptr);
    EXPECT_NE(picture->GetComponent<Image>()->GetSprite(), nullptr) << "the minimap is an empty disc";
    const Vector3 at = control->GameObject().Position();
    const Vector2 shift = ui->MiniMapPositionObject->AnchoredPosition();
    EXPECT_NEAR(shift.x, -at.x, 0.5f);
    EXPECT_NEAR(shift.y, -at.z, 0.5f);
}

}  // namespace
}  // namespace skarveld
