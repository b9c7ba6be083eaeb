/*
 * Taps the option buttons of a booted game's settings page and checks the stored value, the
 * button's colour and the effect on the engine. One table, giving each option its key, value and
 * check, feeds both the test that taps every option in order and the one that boots a second game
 * on saved picks. The table's order counts, as the traffic zone keeps the scale an earlier option
 * gave it. Those two tests run without a renderer and catch the look in local settings, while the
 * last test opens an offscreen window and follows the glow in a real renderer through a garage
 * visit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "car/car_and_upgrades.h"
#include "content/screens/game_hud.h"
#include "core/pedestrian_sidewalk_control.h"
#include "core/traffic_control.h"
#include "garage/garage_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/render/material.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/scene/engine.h"
#include "platform/system/files.h"
#include "platform/vehicle/driving_buttons.h"
#include "platform/vehicle/vehicle_scene.h"
#include "platform/widgets/image.h"
#include "platform/widgets/rect_transform.h"
#include "platform/widgets/scroll_view.h"
#include "platform/widgets/widget_system.h"
#include "save/save_keys.h"
#include "save/save_manager.h"
#include "support/game_harness.h"
#include "support/temp_folder.h"
#include "ui/game_ui_controller.h"

namespace skarveld {
namespace {

/// A game past its introduction, with the scene's look caught in local settings that a headless
/// run has no renderer for.
struct SettingsGame {
    // The folder must already hold a save past the introduction, or the phone opens by itself.
    // Boot is checked with EXPECT_TRUE because ASSERT macros cannot be used in a constructor.
    explicit SettingsGame(const std::filesystem::path& folder) : game(1, folder) {
        // Static fields, so they can be set before boot and outlive this object.
        GarageController::ResWidth = 2400.0f;  // a wide native screen, as the garage records it
        GarageController::ResHeight = 1080.0f;
        EXPECT_TRUE(game.BootIntoGame());
        // These pointers are borrowed from the engine inside `game` and are good only as long as
        // it lives.
        engine = &game.GetEngine();
        ui = engine->FindObjectOfType<GameUiController>(true);
        vehicles = engine->FindObjectOfType<VehicleScene>(true);
        driving = engine->FindObjectOfType<DrivingButtons>(true);
        pedestrians = engine->FindObjectOfType<PedestrianSidewalkControl>(true);
        traffic = engine->FindObjectOfType<TrafficControl>(true);
        builder = engine->FindObjectOfType<CarAndUpgrades>(true);
        // Hooked up after boot, so `look` catches what later taps change but not what was applied
        // at start. The ui keeps addresses inside this object, which therefore must not be copied
        // or moved while in use.
        ui->SceneLook = &look;
        ui->GlowEffect = {&look.glow};
        ui->GameCameraColor = &look.grading;
    }

    /// Opens the settings page through the phone's buttons.
    void OpenSettings() {
        ASSERT_TRUE(game.Tap("PhoneButton"));
        ASSERT_TRUE(game.Tap("PhoneSettingsButton"));
    }

    /// Taps an option, first scrolling the settings list until the option is in view.
    bool TapOption(const std::string& name) {
        WidgetSystem& widgets = *engine->System<WidgetSystem>();
        // Dereferenced without a check, so the settings list must exist before this is called; an
        // unknown option name, in contrast, just gives false.
        Object& list = *widgets.FindWidget("SettingsScroll");
        ScrollView& scroll = *list.GetComponent<ScrollView>();
        Object* option = widgets.FindWidget(name);
        if (option == nullptr) return false;
        // Back to the top, where y is 1, because the search below only moves down and the last
        // option may have left the list anywhere. The frame lets the new position take hold before
        // rectangles are read.
        scroll.SetNormalizedPosition({0.0f, 1.0f});
        game.RunFrames(1);
        // At most 40 steps of 40 units, 1600 in all. An option further down than that gives false,
        // so a longer list needs more steps.
        for (int step = 0; step < 40; ++step) {
            Vector2 centre = RectTransform::Of(*option).CanvasRect().Center();
            // Both rectangles are in canvas space. The centre alone decides, so a button cut by
            // the list's edge is still tapped if its middle is inside.
            if (RectTransform::Of(list).CanvasRect().Contains(centre)) return game.Tap(name);
            scroll.ScrollBy({0.0f, 40.0f});
            game.RunFrames(1);
        }
        return false;
    }

    testing::GameHarness game;
    Engine* engine = nullptr;
    GameUiController* ui = nullptr;
    VehicleScene* vehicles = nullptr;
    DrivingButtons* driving = nullptr;
    PedestrianSidewalkControl* pedestrians = nullptr;
    TrafficControl* traffic = nullptr;
    CarAndUpgrades* builder = nullptr;
    // Takes the place of a renderer's settings; the checks in the table read the look from here.
    RenderSettings look;

    /// The traffic zone's scale, traffic cars and pedestrians as the traffic setting leaves them.
    void ExpectTraffic(float zoneScale, bool shown) {
        // The zone is the object that carries TrafficControl, and its x scale stands for the whole
        // scale.
        EXPECT_FLOAT_EQ(traffic->GameObject().LocalScale().x, zoneScale);
        EXPECT_EQ(traffic->AllTrafficCarsParent->ActiveSelf(), shown);
        EXPECT_EQ(pedestrians->GameObject().ActiveSelf(), shown);
    }
    bool RealisticSmoke() const {
        // Compares which texture is set, so anything other than the realistic one counts as
        // cartoon.
        return builder->SmokeMaterial->GetTexture("_MainTex") == builder->SmokeRealisticTexture;
    }
};

/// One option of a setting: the button's name, the stored value and what the game then shows.
struct Option {
    const char* button;
    // A view owns no text: the key must point at characters that live as long as the table, as a
    // constant's do.
    std::string_view key;
    int value;
    // Runs right after the tap in one test and on a freshly booted game in the other, so it may
    // rely only on what holds in both.
    std::function<void(SettingsGame&)> check;
};

// Built on the first call and kept until the program ends, so both tests can hold references into
// it.
const std::vector<Option>& Options() {
    static const std::vector<Option> options = {
        {"QUALITY LOW", SaveKeys::kQuality, 0,
         [](SettingsGame& g) {
             // The height keeps the native shape: 1080 * 1000 / 2400 = 450.
             EXPECT_EQ(g.look.renderWidth, 1000);
             EXPECT_EQ(g.look.renderHeight, 450);
             EXPECT_EQ(g.engine->Application().targetFrameRate, 60);
             EXPECT_FALSE(g.look.glow.enabled);
             EXPECT_FLOAT_EQ(g.look.lodBias, 1.4f);
         }},
        {"QUALITY MEDIUM", SaveKeys::kQuality, 1,
         [](SettingsGame& g) {
             // By the same shape, 1080 * 1600 / 2400 = 720.
             EXPECT_EQ(g.look.renderWidth, 1600);
             EXPECT_EQ(g.look.renderHeight, 720);
             EXPECT_TRUE(g.look.glow.enabled);
             EXPECT_FLOAT_EQ(g.look.lodBias, 2.1f);
         }},
        {"QUALITY HIGH", SaveKeys::kQuality, 2,
         [](SettingsGame& g) {
             EXPECT_EQ(g.look.renderWidth, 2400) << "the native size comes back after a lower one";
             EXPECT_EQ(g.look.renderHeight, 1080);
             EXPECT_EQ(g.engine->Application().targetFrameRate, 120);
             EXPECT_FLOAT_EQ(g.look.lodBias, 2.5f);
         }},
        {"CONTROLS STEERING WHEEL", SaveKeys::kControl, 1,
         [](SettingsGame& g) {
             // The buttons, stored as 0, come last of the three, so their check needs a real
             // change back from tilt.
             EXPECT_EQ(g.vehicles->Settings().mobileControllerType, MobileControllerType::SteeringWheel);
         }},
        {"CONTROLS TILT", SaveKeys::kControl, 2,
         [](SettingsGame& g) { EXPECT_EQ(g.vehicles->Settings().mobileControllerType, MobileControllerType::Gyro); }},
        {"CONTROLS BUTTONS", SaveKeys::kControl, 0,
         [](SettingsGame& g) {
             EXPECT_EQ(g.vehicles->Settings().mobileControllerType, MobileControllerType::TouchScreen);
         }},
        {"MUSIC OFF", SaveKeys::kMusic, 1, [](SettingsGame& g) { EXPECT_TRUE(g.ui->GameMinVolumeAudioSources->mute); }},
        {"MUSIC ON", SaveKeys::kMusic, 0, [](SettingsGame& g) { EXPECT_FALSE(g.ui->GameMinVolumeAudioSources->mute); }},
        {"SOUNDS OFF", SaveKeys::kSounds, 1,
         [](SettingsGame& g) { EXPECT_FLOAT_EQ(g.engine->System<AudioSystem>()->Volume(), 0.0f); }},
        {"SOUNDS ON", SaveKeys::kSounds, 0,
         [](SettingsGame& g) { EXPECT_FLOAT_EQ(g.engine->System<AudioSystem>()->Volume(), 1.0f); }},
        {"DOSED GAS ON", SaveKeys::kDosedGas, 0,
         [](SettingsGame& g) {
             // Here 0 means on, as it does for music and sounds. One gas button replaces the
             // other, so both states are checked: two active ones would be as wrong as none.
             EXPECT_TRUE(g.driving->gradualGasButton->ActiveSelf());
             EXPECT_FALSE(g.driving->gasButton->ActiveSelf());
         }},
        {"DOSED GAS OFF", SaveKeys::kDosedGas, 1,
         [](SettingsGame& g) {
             EXPECT_FALSE(g.driving->gradualGasButton->ActiveSelf());
             EXPECT_TRUE(g.driving->gasButton->ActiveSelf());
         }},
        {"SENSITIVITY LOW", SaveKeys::kSensitivity, 1,
         [](SettingsGame& g) {
             // Stored values do not rise with the strength: 1 is low with 7, 0 is medium with 12
             // and 2 is high with 15.
             EXPECT_FLOAT_EQ(g.vehicles->Settings().highSpeedSteerAngleAtSpeed, 150.0f);
             EXPECT_FLOAT_EQ(g.vehicles->Settings().steeringSensitivity, 7.0f);
         }},
        {"SENSITIVITY HIGH", SaveKeys::kSensitivity, 2,
         [](SettingsGame& g) {
             EXPECT_FLOAT_EQ(g.vehicles->Settings().highSpeedSteerAngleAtSpeed, 250.0f);
             EXPECT_FLOAT_EQ(g.vehicles->Settings().steeringSensitivity, 15.0f);
         }},
        {"SENSITIVITY MEDIUM", SaveKeys::kSensitivity, 0,
         [](SettingsGame& g) {
             EXPECT_FLOAT_EQ(g.vehicles->Settings().highSpeedSteerAngleAtSpeed, 180.0f);
             EXPECT_FLOAT_EQ(g.vehicles->Settings().steeringSensitivity, 12.0f);
         }},
        {"BRIGHTNESS LIGHT", SaveKeys::kBrightness, 1,
         [](SettingsGame& g) { EXPECT_EQ(g.look.grading.curve[0], g.ui->BrightnessCurve[0]); }},
        {"BRIGHTNESS DARK", SaveKeys::kBrightness, 2,
         [](SettingsGame& g) { EXPECT_EQ(g.look.grading.curve[1], g.ui->BrightnessCurve[2]); }},
        {"BRIGHTNESS NORMAL", SaveKeys::kBrightness, 0,
         [](SettingsGame& g) { EXPECT_EQ(g.look.grading.curve[2], g.ui->BrightnessCurve[1]); }},
        {"SMOKE REALISTIC", SaveKeys::kSmokeEffect, 1,
         [](SettingsGame& g) {
             // One tap has two results, the ui's flag and the texture on the builder's material,
             // and either could change without the other.
             EXPECT_FALSE(g.ui->CartoonEffects);
             EXPECT_TRUE(g.RealisticSmoke());
         }},
        {"SMOKE CARTOON", SaveKeys::kSmokeEffect, 0,
         [](SettingsGame& g) {
             EXPECT_TRUE(g.ui->CartoonEffects);
             EXPECT_FALSE(g.RealisticSmoke());
         }},
        // Off keeps the zone as the setting before left it: normal at start, and in the restart.
        {"TRAFFIC OFF", SaveKeys::kTraffic, 1, [](SettingsGame& g) { g.ExpectTraffic(0.8f, false); }},
        {"TRAFFIC MUCH", SaveKeys::kTraffic, 2, [](SettingsGame& g) { g.ExpectTraffic(0.5f, true); }},
        {"TRAFFIC NORMAL", SaveKeys::kTraffic, 0, [](SettingsGame& g) { g.ExpectTraffic(0.8f, true); }},
        {"SPEEDOMETER MPH", SaveKeys::kSpeedometer, 1,
         [](SettingsGame& g) { EXPECT_EQ(g.vehicles->Settings().units, SpeedUnit::Mph); }},
        {"SPEEDOMETER KM/H", SaveKeys::kSpeedometer, 0,
         [](SettingsGame& g) { EXPECT_EQ(g.vehicles->Settings().units, SpeedUnit::Kmh); }},
    };
    return options;
}

// Hands the folder back so that the save can be written inside the constructor call's argument,
// which is evaluated before the game boots.
std::filesystem::path PastIntroduction(const std::filesystem::path& folder) {
    Files::WriteAtomic(folder / "GameData.json", R"({"version": 1, "int": {"FIRST OPEN 1": 1}})");
    return folder;
}

TEST(PlayerSettings, EveryOptionButtonStoresItsValueMarksItselfAndTakesEffect) {
    // Declared before the game, so it is destroyed after it and the folder outlasts the game's use
    // of it.
    testing::TempFolder folder;
    SettingsGame g(PastIntroduction(folder.Path()));
    g.OpenSettings();
    for (const Option& option : Options()) {
        SCOPED_TRACE(option.button);
        // Stops at the first option that cannot be tapped, since later checks build on the state
        // earlier ones left.
        ASSERT_TRUE(g.TapOption(option.button));
        // No option stores -1, so a key that was never written fails instead of passing as a
        // default.
        EXPECT_EQ(SaveManager::GetInt(option.key, -1), option.value);
        Object* button = g.engine->System<WidgetSystem>()->FindWidget(option.button);
        // No null check is needed: TapOption has just found a widget of this name.
        EXPECT_EQ(button->GetComponent<Image>()->GetColor(), g.ui->ActiveSettingColor);
        option.check(g);
    }
}

TEST(PlayerSettings, EachChosenValueIsAppliedAgainAfterARestart) {
    testing::TempFolder folder;
    PastIntroduction(folder.Path());
    // One pass picks each option that differs from a first run's; the last pick of a setting stays.
    const std::vector<std::string> picks = {"QUALITY LOW",  "CONTROLS TILT",    "MUSIC OFF",       "SOUNDS OFF",
                                            "DOSED GAS ON", "SENSITIVITY HIGH", "BRIGHTNESS DARK", "SMOKE REALISTIC",
                                            "TRAFFIC OFF",  "SPEEDOMETER MPH"};
    {
        // The inner block ends the first game before the second one boots from the same folder.
        SettingsGame g(folder.Path());
        g.OpenSettings();
        for (const std::string& pick : picks) ASSERT_TRUE(g.TapOption(pick)) << pick;
        // Written out explicitly while the first game still runs, so the second boot does not
        // depend on a save happening at shutdown.
        SaveManager::SaveToDisk();
    }
    // Settings are not opened and nothing is tapped here: values, colours and effects must all
    // come from the start alone.
    SettingsGame again(folder.Path());
    for (const Option& option : Options()) {
        // The search compares a std::string with a const char* by text, not by address. Ten of the
        // options remain, one for each setting.
        if (std::find(picks.begin(), picks.end(), option.button) == picks.end()) continue;
        SCOPED_TRACE(option.button);
        EXPECT_EQ(SaveManager::GetInt(option.key, -1), option.value);
        Object* button = again.engine->System<WidgetSystem>()->FindWidget(option.button);
        EXPECT_EQ(button->GetComponent<Image>()->GetColor(), again.ui->ActiveSettingColor);
        // A headless run has no renderer for the look to land in at start; the frame rate shows the quality.
        if (option.key == SaveKeys::kQuality) {
            // Low asks for 60 and high for 120, so this tells those two apart. Brightness has only
            // its stored value and button colour checked, as `look` is hooked up after boot.
            EXPECT_EQ(again.engine->Application().targetFrameRate, 60);
        } else if (option.key != SaveKeys::kBrightness) {
            option.check(again);
        }
    }
}

// The city puts its look back whenever the player leaves the garage; the glow stays as the quality left it.
TEST(PlayerSettings, TheGlowFollowsTheQualityAfterAGarageVisit) {
    std::string error;
    // Declared before the harness, which gets only a raw pointer to it, so the window is destroyed
    // last.
    auto window = Window::Open({.title = "settings", .width = 640, .height = 360, .offscreen = true}, &error);
    ASSERT_NE(window, nullptr) << error;
    testing::TempFolder folder;
    testing::GameHarness game(1, folder.Path(), window.get());
    ASSERT_TRUE(game.BootIntoGame());
    // The folder holds no save, so this is a new game with the introduction's phone open; it has
    // to go before the garage button can be tapped.
    game.CloseIntroductionPhone();
    auto* ui = game.GetEngine().FindObjectOfType<GameUiController>(true);
    Renderer* renderer = game.GetDevices().renderer;
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(renderer, nullptr);
    // Both ways are needed: a return to the city that always switched the glow on would fail on
    // low, and one that always switched it off would fail on medium.
    for (const bool low : {true, false}) {
        SCOPED_TRACE(low ? "low" : "medium");
        low ? ui->LowQuality() : ui->MediumQuality();
        // Checked before the trip as well, so that a failure after it points at the garage visit
        // and not at the quality setting.
        EXPECT_EQ(renderer->Settings().glow.enabled, !low);
        ASSERT_TRUE(game.Tap(HudButtons::kGarage));
        ASSERT_TRUE(game.RunUntil([&] { return ui->IsPlayerInGarage; }, 600));
        // The flag marks the switch itself; 30 more frames, here and after the return, also catch
        // a look that is put in place a little later.
        game.RunFrames(30);
        ASSERT_TRUE(game.Tap(HudButtons::kBackToCity));
        ASSERT_TRUE(game.RunUntil([&] { return !ui->IsPlayerInGarage; }, 600));
        game.RunFrames(30);
        EXPECT_EQ(renderer->Settings().glow.enabled, !low);
    }
}

}  // namespace
}  // namespace skarveld
