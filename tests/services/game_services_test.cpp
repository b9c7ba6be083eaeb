/*
 * Checks the local achievements, scores and sign-in: the service alone on a temporary folder, the
 * achievement name lookup on a bare scene, and the id panel and screens of a booted game.
 * Persistence is tested by closing one service and opening another on the same folder. In the
 * scene tests the game has already signed in while booting, and what the control recorded is
 * compared with what the service reports.
 */
#include <gtest/gtest.h>

#include "platform/input/input_system.h"
#include "platform/online/local_game_services.h"
#include "platform/online/online_services.h"
#include "platform/scene/engine.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/text.h"
#include "services/achievement_manager.h"
#include "services/cloud_save_manager.h"
#include "services/play_services_control.h"
#include "services/user_id_text_controller.h"
#include "support/game_harness.h"
#include "support/temp_folder.h"

namespace skarveld {
namespace {

TEST(LocalGameServices, ReportsCountOnlySignedInAndOutliveTheProcess) {
    testing::TempFolder folder;
    const std::string board = "level";
    std::string id;
    {
        // The block ends this instance before the next one opens the same folder, so what `again`
        // sees was kept on disk.
        LocalGameServices services(folder.Path(), "Ana");
        services.DefineAchievement("win", "Win 1 Race", 1);
        services.DefineAchievement("near", "10 Near Miss", 10);
        // Reported before the sign-in and lost. The score of 9 makes that visible after the reload
        // too: had it counted, the best score would be 9, not 4.
        services.ReportProgress("win", 100.0);
        services.IncrementAchievement("near", 3);
        services.ReportScore(board, 9);
        EXPECT_FALSE(services.Achievements()[0].unlocked) << "nothing counts before the sign-in";
        EXPECT_TRUE(services.Leaderboard(board).empty());

        services.Authenticate({});
        id = services.UserId();
        EXPECT_EQ(id.size(), 16u);
        services.ReportProgress("win", 100.0);
        // Twelve steps towards a goal of 10: the achievement unlocks and its progress stops at 10
        // instead of reaching 12.
        for (int i = 0; i < 12; ++i) services.IncrementAchievement("near", 1);
        services.ReportScore(board, 4);
        services.ReportScore(board, 3);  // a lower score keeps the best
        services.ReportProgress("unknown", 100.0);
    }
    LocalGameServices again(folder.Path(), "Ana");
    // Defined again in the same order, because the checks below pick the achievements by index.
    again.DefineAchievement("win", "Win 1 Race", 1);
    again.DefineAchievement("near", "10 Near Miss", 10);
    again.Authenticate({});
    EXPECT_EQ(again.UserId(), id) << "the profile keeps its id";
    std::vector<LocalGameServices::Achievement> achievements = again.Achievements();
    EXPECT_TRUE(achievements[0].unlocked);
    EXPECT_TRUE(achievements[1].unlocked);
    EXPECT_EQ(achievements[1].progress, 10);
    // Both scores of the profile went into one row, which keeps the higher.
    ASSERT_EQ(again.Leaderboard(board).size(), 1u);
    EXPECT_EQ(again.Leaderboard(board)[0].score, 4);

    // Same folder, another profile: it gets an id of its own and starts with the achievement
    // locked.
    LocalGameServices other(folder.Path(), "Bo");
    other.DefineAchievement("win", "Win 1 Race", 1);
    other.Authenticate({});
    EXPECT_NE(other.UserId(), id);
    EXPECT_FALSE(other.Achievements()[0].unlocked) << "achievements belong to their profile";
}

TEST(AchievementManager, LooksNamesUpExactlyAndTakesTheFirstMatch) {
    Engine engine;
    engine.Scenes().Register(0, "Achievements", [](Scene& scene) {
        AchievementManager& manager = scene.CreateObject("AchievementManager").AddComponent<AchievementManager>();
        // Two entries share a name on purpose, so the id returned tells which of them wins.
        manager.achievementData = {{"Win 1 Race", "", "first"}, {"Win 1 Race", "", "second"}, {"Buy 1 Car", "", "car"}};
    });
    engine.Scenes().LoadSceneNow(0);
    AchievementManager* manager = engine.FindObjectOfType<AchievementManager>();
    struct Case {
        const char* name;
        const char* id;
    };
    // Case matters, so "win 1 race" finds nothing. A name without a match gives an empty id, not
    // an error.
    for (Case c : {Case{"Win 1 Race", "first"}, Case{"Buy 1 Car", "car"}, Case{"win 1 race", ""}, Case{"", ""}}) {
        EXPECT_EQ(manager->GetAchievementID(c.name), c.id) << c.name;
    }
}

/// The game scene's sign-in, id panel and screens.
class GameServicesScene : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.BootIntoGame());
        control = game.GetEngine().FindObjectOfType<PlayServicesControl>(true);
        // The tests read the id, the profile name and the scores from the local implementation;
        // with another one the cast gives null and the setup stops at the check below.
        services = dynamic_cast<LocalGameServices*>(&OnlineServices::Of(game.GetEngine())->GameServices());
        ASSERT_TRUE(control && services);
        ui = game.GetEngine().FindObjectOfType<CloudSaveManager>(true);
    }
    // Switches on the manager's object and then its panel, so the buttons inside can be tapped
    // without going through the garage.
    void OpenCloudPanel() {
        game.GetEngine().FindObjectOfType<CloudSaveManager>(true)->GameObject().SetActive(true);
        Object* panel = game.GetEngine().FindObjectOfType<CloudSaveManager>(true)->GameObject().Find("CloudPanel");
        ASSERT_NE(panel, nullptr);
        panel->SetActive(true);
    }

    testing::GameHarness game;
    PlayServicesControl* control = nullptr;
    LocalGameServices* services = nullptr;
    CloudSaveManager* ui = nullptr;
};

TEST_F(GameServicesScene, TheSilentSignInRecordsThePlayerWhoseIdTheIdPanelCopies) {
    // The test itself calls no sign-in: these values were recorded while the game booted.
    EXPECT_EQ(control->playerID, services->UserId());
    EXPECT_EQ(control->playerName, services->ProfileName());
    EXPECT_FALSE(ui->ServicesLogin_Button->ActiveSelf()) << "signed in, the button hides";

    OpenCloudPanel();
    ASSERT_TRUE(game.Tap("PlayerIdButton"));
    auto* field = game.GetEngine().FindObjectOfType<InputField>(false);
    UserIDTextController* label = game.GetEngine().FindObjectOfType<UserIDTextController>(false);
    ASSERT_TRUE(field && label);
    EXPECT_EQ(field->GetText(), "ID: " + control->playerID);
    ASSERT_TRUE(game.Tap("PlayerIdCopy"));
    // The field shows the id behind an "ID: " prefix, but the clipboard gets the bare id.
    EXPECT_EQ(game.GetEngine().System<InputSystem>()->GetDesktop().ClipboardText(), control->playerID);
    EXPECT_TRUE(label->isCopied);
    EXPECT_GT(label->copiedText->GetColor().a, 0.5f);
    // The copied notice goes away by itself: once the flag falls, its text must have faded to an
    // alpha of 0.
    ASSERT_TRUE(game.RunUntil([&] { return !label->isCopied; }, 120));
    EXPECT_EQ(label->copiedText->GetColor().a, 0.0f);

    label->CopyToClipboard("");
    EXPECT_FALSE(label->isCopied) << "an empty field copies nothing";
}

TEST_F(GameServicesScene, TheButtonSignInRecordsThePlayerTooAndTheScreensShowTheProfile) {
    // Emptied first, so an id found afterwards proves that the button's own sign-in wrote it.
    control->playerID.clear();
    control->playerName.clear();
    control->Login_GameServices_Button();
    EXPECT_EQ(control->playerID, services->UserId());
    EXPECT_EQ(ui->CloudSyncTitle->GetText(), "Login Successful");
    ASSERT_TRUE(game.Tap("CloudPanelOk_Button"));

    control->SubmitScore(7, control->leaderboardID_PlayerLevel_Android, "");
    OpenCloudPanel();
    ASSERT_TRUE(game.Tap("LeaderboardButton"));
    Object* screen = game.GetEngine().Find("GameServicesScreen");
    ASSERT_NE(screen, nullptr);
    std::string rows = screen->Find("Rows")->GetComponent<Text>()->GetText();
    EXPECT_NE(rows.find(services->ProfileName()), std::string::npos) << rows;
    EXPECT_NE(rows.find('7'), std::string::npos) << rows;

    control->UnlockAchievement("ach_buy_1_car");
    ASSERT_TRUE(game.Tap("GameServicesClose"));
    ASSERT_TRUE(game.Tap("AchievementsButton"));
    // One screen object serves both lists, so its rows are read again once the achievements have
    // replaced the scores.
    rows = screen->Find("Rows")->GetComponent<Text>()->GetText();
    EXPECT_NE(rows.find("Buy 1 Car   1/1"), std::string::npos) << rows;
}

}  // namespace
}  // namespace skarveld
