#include <gtest/gtest.h>

#include <fstream>

#include "core/game_first_scene.h"
#include "localization/localize_manager.h"
#include "localization/supported_language.h"
#include "platform/system/files.h"
#include "save/save_keys.h"
#include "save/save_manager.h"
#include "support/game_harness.h"

namespace skarveld {
namespace {

TEST(GameScene, LoadsTheSaveOnEntryAndFlushesOnQuitAndAcrossARestart) {
    testing::TempFolder data;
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
        game.GetEngine().NotifyPause(true);
        EXPECT_NE(Files::ReadAll(data.Path() / "GameData.json").value_or("").find("4600"), std::string::npos);
        game.GetEngine().NotifyPause(false);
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
        game.GetEngine().Application().systemLanguage = c.system;  // what the app reads from LANG
        ASSERT_TRUE(game.BootIntoGame());
        EXPECT_EQ(LocalizeManager::Instance(game.GetEngine()).CurrentLanguage(), c.text) << c.system;
        EXPECT_FALSE(SaveManager::HasKey(SaveKeys::kSelectedLanguage)) << "a first run stores no pick";
    }
}

}  // namespace
}  // namespace skarveld
