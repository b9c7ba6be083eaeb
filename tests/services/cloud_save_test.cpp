#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "localization/localize_manager.h"
#include "platform/online/local_advert_provider.h"
#include "platform/online/local_saved_games.h"
#include "platform/online/online_services.h"
#include "platform/scene/engine.h"
#include "platform/system/files.h"
#include "platform/widgets/text.h"
#include "save/save_keys.h"
#include "save/save_manager.h"
#include "services/cloud_save_manager.h"
#include "services/earn_car_control.h"
#include "services/play_services_control.h"
#include "services_fixture.h"
#include "support/temp_folder.h"
#include "ui/game_ui_controller.h"

namespace skarveld {
namespace {

/// Installations that share one cloud folder, each with its own data folder and profile.
class CloudSave : public ::testing::Test {
protected:
    /// Boots the game on a data folder whose settings name the cloud folder and a profile.
    std::unique_ptr<testing::GameHarness> Start(const std::filesystem::path& data, const std::string& profile,
                                                const std::filesystem::path& cloudFolder) {
        std::filesystem::create_directories(data);
        std::ofstream(data / "settings.json")
            << "{\"cloudFolder\": \"" << cloudFolder.string() << "\", \"profileName\": \"" << profile << "\"}";
        auto game = std::make_unique<testing::GameHarness>(1, data);
        EXPECT_TRUE(game->BootIntoGame());
        game->CloseIntroductionPhone();
        Bind(*game);
        return game;
    }
    void Bind(testing::GameHarness& game) {
        cloudPanel = game.GetEngine().FindObjectOfType<CloudSaveManager>(true);
        ui = game.GetEngine().FindObjectOfType<GameUiController>(true);
        ASSERT_TRUE(cloudPanel && ui);
    }
    /// Opens the cloud panel from the garage and taps one of its buttons.
    void TapCloud(testing::GameHarness& game, const std::string& button) {
        if (!ui->IsPlayerInGarage) {
            ui->OpenGarage();
            game.RunFrames(2);
        }
        if (!game.GetEngine().Find("CloudPanel")) {
            ASSERT_TRUE(game.Tap("CloudOpen"));
        }
        ASSERT_TRUE(game.Tap(button)) << button;
    }
    std::string PopupTitle() const { return cloudPanel->CloudSyncTitle->GetText(); }
    std::string PopupText() const { return cloudPanel->CloudSyncDescription->GetText(); }
    /// Runs until the popup shows the title of this word id, in the player's language.
    bool WaitForPopup(testing::GameHarness& game, const std::string& titleId) {
        words = &LocalizeManager::Instance(game.GetEngine());
        std::string title = Localized(titleId);
        return testing::RunUntilAnswered(
            game, [&] { return cloudPanel->CloudSync_Canvas->ActiveSelf() && PopupTitle() == title; });
    }
    std::string Localized(const std::string& id) const { return words->Convert(id); }
    /// Taps the restart and runs until the game scene is back.
    void Restart(testing::GameHarness& game) {
        ASSERT_TRUE(game.Tap("HardRestart_Button"));
        Ref<GameUiController> before = ui;  // empty once the old scene is gone
        ASSERT_TRUE(game.RunUntil(
            [&] {
                auto* now = game.GetEngine().FindObjectOfType<GameUiController>(true);
                return game.InGameScene() && now != nullptr && !before;
            },
            900));
        game.RunFrames(2);
        Bind(game);
    }
    std::filesystem::path Record() const {
        return cloud.Path() / (std::string(CloudSaveManager::CLOUD_FILE_NAME) + ".record");
    }

    testing::TempFolder root;
    testing::TempFolder cloud;
    CloudSaveManager* cloudPanel = nullptr;
    LocalizeManager* words = nullptr;
    GameUiController* ui = nullptr;
};

TEST_F(CloudSave, ProgressUploadedInOneInstallationIsComparedLoadedAndPlayedInAnother) {
    {
        auto first = Start(root.Path() / "first", "Ana", cloud.Path());
        // A player past the introduction: until then every start writes the first-run defaults again.
        SaveManager::SaveValue<int>(SaveKeys::kFirstOpen, 1);
        SaveManager::SaveValue<int>(SaveKeys::kTotalCoin, 12345);
        SaveManager::SaveValue<int>(SaveKeys::kLevel, 7);
        TapCloud(*first, "CloudUpload");
        ASSERT_TRUE(WaitForPopup(*first, "Success")) << PopupTitle() << ": " << PopupText();
        EXPECT_EQ(PopupText(), Localized("Cloud save completed successfully."));
        EXPECT_EQ(SaveManager::Load<std::string>(SaveKeys::kOwnerName, ""), "Ana");
    }
    ASSERT_TRUE(Files::Exists(Record()));

    auto second = Start(root.Path() / "second", "Ana", cloud.Path());
    SaveManager::SaveValue<int>(SaveKeys::kTotalCoin, 50);
    TapCloud(*second, "CloudDownload");
    ASSERT_TRUE(testing::RunUntilAnswered(*second, [&] { return cloudPanel->ConflictPanel->ActiveSelf(); }));
    EXPECT_FALSE(cloudPanel->CannotCloudSaveImage->ActiveSelf());
    // The summary was built after the flush, so it counts what the payload holds.
    EXPECT_NE(cloudPanel->cloudInfo->GetText().find("12345"), std::string::npos) << cloudPanel->cloudInfo->GetText();
    EXPECT_NE(cloudPanel->localInfo->GetText().find("\n50\n"), std::string::npos) << cloudPanel->localInfo->GetText();
    EXPECT_EQ(cloudPanel->cloudOwnerName->GetText(), "Ana");

    ASSERT_TRUE(second->Tap("UseCloudSave"));
    ASSERT_TRUE(WaitForPopup(*second, "Success"));
    EXPECT_EQ(PopupText(), Localized("Cloud load completed successfully."));
    EXPECT_TRUE(cloudPanel->HardRestart_Button->ActiveSelf());
    EXPECT_FALSE(cloudPanel->CloudPanelOk_Button->ActiveSelf());
    second->RunSeconds(CloudSaveManager::kOkButtonDelay - 0.5f);
    EXPECT_FALSE(cloudPanel->CloudPanelOk_Button->ActiveSelf());
    second->RunSeconds(1.0f);
    EXPECT_TRUE(cloudPanel->CloudPanelOk_Button->ActiveSelf()) << "the OK button comes after its delay of game time";
    // Play goes on before the restart and flushes: the loaded progress survives them.
    SaveManager::SaveValue<int>(SaveKeys::kTotalCoin, 60);
    second->GetEngine().NotifyPause(true);
    second->GetEngine().NotifyPause(false);
    Restart(*second);
    EXPECT_EQ(SaveManager::Load<int>(SaveKeys::kTotalCoin, 0), 12345);
    EXPECT_EQ(SaveManager::Load<int>(SaveKeys::kLevel, 0), 7);
    EXPECT_EQ(SaveManager::Load<std::string>(SaveKeys::kOwnerName, ""), "Ana");

    // Played on after the restart, the progress is the installation's own again and outlives a quit.
    SaveManager::SaveValue<int>(SaveKeys::kTotalCoin, 12400);
    second.reset();
    auto again = Start(root.Path() / "second", "Ana", cloud.Path());
    EXPECT_EQ(SaveManager::Load<int>(SaveKeys::kTotalCoin, 0), 12400);
}

TEST_F(CloudSave, AnotherProfileIsRefusedUnreadableCloudBytesChangeNothingAndTheResetStartsANewGame) {
    const std::filesystem::path data = root.Path() / "shared";
    {
        auto owner = Start(data, "Ana", cloud.Path());
        SaveManager::SaveValue<int>(SaveKeys::kTotalCoin, 777);
        TapCloud(*owner, "CloudUpload");
        ASSERT_TRUE(WaitForPopup(*owner, "Success"));
    }
    std::optional<std::string> uploaded = Files::ReadAll(Record());
    ASSERT_TRUE(uploaded);

    {
        auto other = Start(data, "Bo", cloud.Path());
        TapCloud(*other, "CloudUpload");
        ASSERT_TRUE(WaitForPopup(*other, "Cloud Save Error"));
        EXPECT_EQ(PopupText(), Localized("Save owner") + ": Ana\n" + Localized("Signed in as") + ": Bo\n" +
                                   Localized("Please use the owner's account to save."));
        other->RunFrames(5);
        EXPECT_EQ(Files::ReadAll(Record()), uploaded) << "nothing is sent";

        ASSERT_TRUE(other->Tap("CloudPanelOk_Button"));
        ASSERT_TRUE(other->Tap("CloudDownload"));
        ASSERT_TRUE(testing::RunUntilAnswered(*other, [&] { return cloudPanel->ConflictPanel->ActiveSelf(); }));
        EXPECT_TRUE(cloudPanel->CannotCloudSaveImage->ActiveSelf());
        EXPECT_FALSE(other->Tap("UseCloudSave")) << "another account's progress cannot be taken";
    }

    {
        // Cloud bytes that are no save: the local file stays as it is.
        auto owner = Start(data, "Ana", cloud.Path());
        SaveManager::SaveToDisk();  // what this start changed is on disk before the comparison
        std::optional<std::string> local = Files::ReadAll(SaveManager::SaveFilePath());
        ASSERT_TRUE(local);
        SavedGamesProvider& records = OnlineServices::Of(owner->GetEngine())->SavedGames();
        auto handle = std::make_shared<SavedGameRecord>(SavedGameRecord{CloudSaveManager::CLOUD_FILE_NAME, ""});
        std::atomic<bool> written{false};
        records.Commit(
            handle, "{\"ownerName\":\"Ana\",\"coins\":5}", "not a save",
            [&](SavedGameStatus status, const SavedGameHandle&) { written = status == SavedGameStatus::Success; });
        ASSERT_TRUE(testing::RunUntilAnswered(*owner, [&] { return written.load(); }));
        TapCloud(*owner, "CloudDownload");
        ASSERT_TRUE(testing::RunUntilAnswered(*owner, [&] { return cloudPanel->ConflictPanel->ActiveSelf(); }));
        ASSERT_TRUE(owner->Tap("UseCloudSave"));
        ASSERT_TRUE(WaitForPopup(*owner, "Cloud Error"));
        EXPECT_EQ(PopupText(), Localized("Cloud not open cloud file."));
        EXPECT_EQ(Files::ReadAll(SaveManager::SaveFilePath()), local);
        EXPECT_FALSE(SaveManager::HoldsAdoptedFile());
    }

    // Another account with no cloud record: the comparison offers the reset.
    testing::TempFolder emptyCloud;
    auto other = Start(data, "Bo", emptyCloud.Path());
    TapCloud(*other, "CloudDownload");
    ASSERT_TRUE(testing::RunUntilAnswered(*other, [&] { return cloudPanel->ConflictPanel->ActiveSelf(); }));
    EXPECT_TRUE(cloudPanel->ResetGameSavePanel->ActiveSelf());
    EXPECT_EQ(cloudPanel->cloudOwnerName->GetText(), "Bo");
    ASSERT_TRUE(other->Tap("ResetGame"));
    ASSERT_TRUE(WaitForPopup(*other, "GameReset"));
    Restart(*other);
    EXPECT_EQ(SaveManager::Load<std::string>(SaveKeys::kOwnerName, "unset"), "");
    EXPECT_NE(SaveManager::Load<int>(SaveKeys::kTotalCoin, 0), 777);
}

}  // namespace
}  // namespace skarveld

namespace skarveld {
namespace {

// The services' threads may still be answering when the game restarts or quits: nothing of theirs
// may reach a scene or an engine that is gone.
TEST_F(CloudSave, RestartingOrQuittingWithResultsOnTheirWayIsClean) {
    auto game = Start(root.Path() / "quitter", "Ana", cloud.Path());
    TapCloud(*game, "CloudUpload");
    Ref<GameUiController> before = ui;  // empty once the old scene is gone
    ui->ReloadGame();
    ASSERT_TRUE(game->RunUntil(
        [&] {
            auto* now = game->GetEngine().FindObjectOfType<GameUiController>(true);
            return game->InGameScene() && now != nullptr && !before;
        },
        900));
    Bind(*game);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    game->RunFrames(5);
    EXPECT_FALSE(cloudPanel->CloudSync_Canvas->ActiveSelf()) << "the old panel's answer reached the new one";

    auto* adverts = dynamic_cast<LocalAdvertProvider*>(&OnlineServices::Of(game->GetEngine())->Adverts());
    ASSERT_TRUE(testing::RunUntilAnswered(*game, [&] { return adverts->IsRewardedReady(""); }));
    game->GetEngine().FindObjectOfType<EarnCarControl>(true)->ShowCoinAdvert(100);
    game->RunFrames(2);
    ASSERT_EQ(adverts->Card(), LocalAdvertProvider::CardState::Counting);
    EXPECT_FALSE(game->Tap("CloudOpen")) << "the advert covers the screen";
    cloudPanel->LoadFromCloud();
    game.reset();  // quits under the advert, with the download on its way
}

}  // namespace
}  // namespace skarveld
