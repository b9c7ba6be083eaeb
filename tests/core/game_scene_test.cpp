#include <gtest/gtest.h>

#include <fstream>

#include "core/game_first_scene.h"
#include "platform/system/files.h"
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
