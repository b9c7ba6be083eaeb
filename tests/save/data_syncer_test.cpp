/*
 * Checks when the save is loaded and flushed as a game scene starts, pauses, resumes and quits. A
 * scene is loaded in which an ordinary component reads the store while waking, ahead of the
 * DataSyncer in creation order; the tests then compare what it saw, or what the file holds, with
 * what was set.
 */
#include "save/data_syncer.h"

#include <gtest/gtest.h>

#include "platform/scene/engine.h"
#include "save/save_fixture.h"

namespace skarveld::testing {
namespace {

/// A component of default order that reads the store in its creation step, as the garage does.
class EarlyReader final : public Component {
public:
    // Tells three outcomes apart: -1 means the reader never woke, 0 that it woke before the load,
    // and the saved number that the load came first.
    int coins = -1;
    int legacyLevel = -1;

private:
    void OnAwake() override {
        coins = SaveManager::GetInt("TOTAL COIN", 0);
        legacyLevel = SaveManager::GetInt("LEVEL", 0);
    }
};

class SaveDataSyncer : public SaveFixture {
protected:
    /// Loads a game scene whose reader comes before the syncer in scene order.
    EarlyReader& LoadGameScene() {
        engine.Scenes().Register(0, "Game", [](Scene& scene) {
            scene.CreateObject("Reader").AddComponent<EarlyReader>();
            scene.CreateObject("Save").AddComponent<DataSyncer>();
        });
        Scene& scene = engine.Scenes().LoadSceneNow(0);
        return *scene.FindAll<EarlyReader>().front();
    }

    static EngineOptions OptionsFor(const std::filesystem::path& data) {
        EngineOptions options;
        options.dataFolder = data;
        return options;
    }

    // The folder belongs to the base class and is constructed first, so its path is ready when the
    // engine is built.
    Engine engine{OptionsFor(folder.Path())};
};

TEST_F(SaveDataSyncer, LoadsTheSaveBeforeOtherComponentsWake) {
    SaveManager::SetInt("TOTAL COIN", 4400);
    SaveManager::SaveToDisk();
    // Memory now says 0 and the file 4400, so the reader can get 4400 only if the file was loaded
    // before it woke.
    SaveManager::SetInt("TOTAL COIN", 0);
    WriteBytes(folder.Path() / PreferencesStore::kFileName, R"({"int": {"LEVEL": 3}})");

    EarlyReader& reader = LoadGameScene();
    EXPECT_EQ(reader.coins, 4400);
    EXPECT_EQ(reader.legacyLevel, 3);
}

TEST_F(SaveDataSyncer, FlushesOnPauseAndQuitButNotOnResume) {
    LoadGameScene();
    SaveManager::SetInt("TOTAL COIN", 1);
    engine.NotifyPause(true);
    EXPECT_EQ(IntOnDisk("TOTAL COIN"), 1);

    // The new value stays in memory: after the resume the file must still hold 1, and the quit is
    // what brings it to 2.
    SaveManager::SetInt("TOTAL COIN", 2);
    engine.NotifyPause(false);
    EXPECT_EQ(IntOnDisk("TOTAL COIN"), 1);

    engine.NotifyQuit();
    EXPECT_EQ(IntOnDisk("TOTAL COIN"), 2);
}

}  // namespace
}  // namespace skarveld::testing
