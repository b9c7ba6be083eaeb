/*
 * Boots whole games to check what they take from outside and how the camera follows. The first
 * case hands a save file to the game and tracks a coin count through restart, pause and quit,
 * telling memory from disk by a new value at each stage. The others set the system language before
 * the boot, and measure the camera's distance behind an accelerating car.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_scancode.h>

#include <algorithm>
#include <fstream>

#include "core/game_control.h"
#include "core/game_first_scene.h"
#include "localization/localize_manager.h"
#include "localization/supported_language.h"
#include "platform/scene/engine.h"
#include "platform/system/files.h"
#include "platform/vehicle/chase_camera.h"
#include "save/save_keys.h"
#include "save/save_manager.h"
#include "support/game_harness.h"

namespace skarveld {
namespace {

TEST(GameScene, LoadsTheSaveOnEntryAndFlushesOnQuitAndAcrossARestart) {
    testing::TempFolder data;
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before the harness starts.
    std::ofstream(data.Path() / "GameData.json")
        << R"({"version": 1, "int": {"TOTAL COIN": 4400}, "float": {}, "text": {}})";
    {
        testing::GameHarness game(1, data.Path());
        ASSERT_TRUE(game.BootIntoGame());
        EXPECT_EQ(SaveManager::GetInt("TOTAL COIN", 0), 4400);
        SaveManager::SetInt("TOTAL COIN", 4500);

        // A restart through the boot scene reads the file again; the unflushed write is gone.
        game.GetEngine().Scenes().LoadScene(kBootSceneIndex);
        ASSERT_TRUE(game.RunUntil([&] { return !game.InGameScene(); }, 10));
        ASSERT_TRUE(game.BootIntoGame());
        EXPECT_EQ(SaveManager::GetInt("TOTAL COIN", 0), 4400);

        SaveManager::SetInt("TOTAL COIN", 4600);
        // The pause notice must write to disk: 4600 is looked for in the file itself, since GetInt
        // could answer from memory.
        game.GetEngine().NotifyPause(true);
        EXPECT_NE(Files::ReadAll(data.Path() / "GameData.json").value_or("").find("4600"), std::string::npos);
        game.GetEngine().NotifyPause(false);
        // Set after the pause flush, so 4700 can reach the file only through the quit.
        SaveManager::SetInt("TOTAL COIN", 4700);
    }  // the harness sends the quit notice
    EXPECT_NE(Files::ReadAll(data.Path() / "GameData.json").value_or("").find("4700"), std::string::npos);
}
}  // namespace
}  // namespace skarveld

namespace skarveld {
namespace {

TEST(GameScene, ANewGameSpeaksTheSystemLanguage) {
    struct Case {
        const char* system;
        SupportedLanguage text;
    };
    for (const Case& c : {Case{"tr", SupportedLanguage::Turkish}, Case{"de", SupportedLanguage::German},
                          Case{"xx", SupportedLanguage::English}}) {
        testing::GameHarness game;
        // Must come before the boot, which picks the language; the unknown code xx ends in
        // English.
        game.GetEngine().Application().systemLanguage = c.system;  // what the app reads from LANG
        ASSERT_TRUE(game.BootIntoGame());
        EXPECT_EQ(LocalizeManager::Instance(game.GetEngine()).CurrentLanguage(), c.text) << c.system;
        EXPECT_FALSE(SaveManager::HasKey(SaveKeys::kSelectedLanguage)) << "a first run stores no pick";
    }
}

TEST(GameScene, TheChaseCameraKeepsItsDistanceBehindACarDrivingOffInTraffic) {
    // The traffic zone's push box rides with the player's car; it is no wall for the camera to stop at.
    testing::GameHarness game(3);
    ASSERT_TRUE(game.BootIntoGame());
    game.CloseIntroductionPhone();
    Engine& engine = game.GetEngine();
    GameControl* control = engine.FindObjectOfType<GameControl>(true);
    ChaseCamera* camera = engine.FindObjectOfType<ChaseCamera>(true);
    ASSERT_TRUE(control && camera);
    ASSERT_TRUE(game.RunUntilCarSpawned(600));
    game.RunSeconds(1.5f);
    game.HoldKey(SDL_SCANCODE_W, true);
    game.RunSeconds(2.0f);
    float nearest = 1e9f;
    for (int frame = 0; frame < 60; ++frame) {
        game.RunFrames(1);
        const Vector3 car = control->GameObject().Position();
        const Vector3 eye = camera->GameObject().Position();
        // Height is left out, so a camera looking down from above cannot pass for one at a
        // distance. The smallest of 60 frames counts, as one short draw-in is enough to fail.
        nearest = std::min(nearest, Magnitude(Vector3{eye.x - car.x, 0.0f, eye.z - car.z}));
    }
    game.HoldKey(SDL_SCANCODE_W, false);
    EXPECT_GT(nearest, camera->tpsDistance * 0.8f) << "the camera was drawn in to " << nearest << " m";
}

}  // namespace
}  // namespace skarveld
