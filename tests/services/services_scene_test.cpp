/*
 * Plays the rewarded adverts of the real game scene from button to payout, and checks the offline
 * panel and the reminders left at launch. A case taps a button, the advert card comes up and the
 * clock freezes, then the card is watched until it has paid or is closed early; wallet and saved
 * keys show what was given. The cases share one booted game and its save, so they compare coins
 * with a value read beforehand, and SetUp brings back the street, the online setting and a ready
 * advert.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/garage/garage_screens.h"
#include "content/screens/game_hud.h"
#include "core/exp_box_control.h"
#include "garage/garage_controller.h"
#include "platform/online/local_advert_provider.h"
#include "platform/online/local_reminders.h"
#include "platform/online/online_services.h"
#include "platform/scene/engine.h"
#include "save/save_keys.h"
#include "save/save_manager.h"
#include "services/ad_manager.h"
#include "services/earn_car_control.h"
#include "services/play_services_control.h"
#include "services_fixture.h"
#include "ui/game_ui_controller.h"

namespace skarveld {
namespace {

constexpr float kShortWatch = 0.3f;  // s of real time on the card in these runs

/// One booted game for the suite: the adverts of the real scene, reached by taps.
class ServicesScene : public ::testing::Test {
protected:
    // Booting is done once for the suite, so the wallet, the car steps and open panels carry over
    // from case to case. The cases built on MissionPaid therefore hide the result panel before
    // they end.
    static void SetUpTestSuite() {
        game = new testing::GameHarness();
        ASSERT_TRUE(game->BootIntoGame());
        game->CloseIntroductionPhone();
    }
    static void TearDownTestSuite() {
        delete game;
        game = nullptr;
    }
    void SetUp() override {
        engine = &game->GetEngine();
        // The offline case leaves this set to true, so it is put back before each case.
        engine->MutableSettings().offline = false;
        ui = engine->FindObjectOfType<GameUiController>(true);
        ads = engine->FindObjectOfType<AdManager>(true);
        earn = engine->FindObjectOfType<EarnCarControl>(true);
        card = dynamic_cast<LocalAdvertProvider*>(&OnlineServices::Of(*engine)->Adverts());
        ASSERT_TRUE(ui && ads && earn && card);
        card->SetWatchSeconds(kShortWatch);
        if (ui->IsPlayerInGarage) {
            // An earned car is shown in the garage; each case starts on the street.
            ui->OpenGame();
            game->RunSeconds(1.5f);
        }
        // The case before may have used up the loaded advert, and the next one becomes ready in
        // real time, not in frames.
        ASSERT_TRUE(testing::RunUntilAnswered(*game, [&] { return card->IsRewardedReady(""); }));
    }
    int Coins() const { return SaveManager::Load<int>(SaveKeys::kTotalCoin, 0); }
    /// The result panel of a mission that paid `reward`, with its double-coin button.
    void MissionPaid(int reward) {
        // Sets the panel up by hand instead of driving a mission. The mission's own coins are not
        // added, so a watched advert raises the wallet by `reward` alone.
        ui->LastEarnedReward = reward;
        ui->FinalPanel->SetActive(true);
        ui->DoubleCoinButtonUi->SetActive(true);
    }
    bool CardShown() { return engine->Find("AdvertCard") != nullptr; }
    // Waiting for Paid before the tap is what separates a watched advert from one closed early.
    // The tap is not the end of it: frames run on until the manager has taken in the closing. An
    // assertion that fails in here leaves this helper but not the calling test.
    void WatchToTheEndAndClose() {
        ASSERT_TRUE(
            testing::RunUntilAnswered(*game, [&] { return card->Card() == LocalAdvertProvider::CardState::Paid; }));
        ASSERT_TRUE(game->Tap("AdvertClose"));
        ASSERT_TRUE(testing::RunUntilAnswered(*game, [&] { return !ads->IsAdShowing(); }));
    }

    // Static, because the suite's set-up fills it before a fixture object exists.
    static testing::GameHarness* game;
    Engine* engine = nullptr;
    GameUiController* ui = nullptr;
    AdManager* ads = nullptr;
    EarnCarControl* earn = nullptr;
    LocalAdvertProvider* card = nullptr;
};
testing::GameHarness* ServicesScene::game = nullptr;

TEST_F(ServicesScene, DoubleCoinsPayOnceWhileTheGameStandsStill) {
    int before = Coins();
    MissionPaid(800);
    ASSERT_TRUE(game->Tap("DoubleCoinButton"));
    game->RunFrames(2);
    ASSERT_TRUE(CardShown());
    EXPECT_EQ(engine->Time().timeScale, 0.0f);
    // Exact equality is possible below, since a time scale of 0 adds nothing to the clock.
    double frozenAt = engine->Time().time;
    game->RunFrames(10);
    EXPECT_EQ(engine->Time().time, frozenAt) << "the game stands still under the advert";
    WatchToTheEndAndClose();
    EXPECT_EQ(Coins(), before + 800);
    EXPECT_FALSE(ui->DoubleCoinButtonUi->ActiveSelf());
    // Paying also clears the reward and hides the button, so the same mission cannot be doubled
    // twice.
    EXPECT_EQ(ui->LastEarnedReward, 0);
    EXPECT_EQ(engine->Time().timeScale, 1.0f);
    EXPECT_FALSE(CardShown());
    game->RunFrames(5);
    EXPECT_GT(engine->Time().time, frozenAt) << "and runs again after it";
    // Read again after frames of play, so a second or late payout would show.
    EXPECT_EQ(Coins(), before + 800);
    ui->FinalPanel->SetActive(false);
}

TEST_F(ServicesScene, AnAdvertClosedEarlyPaysNothing) {
    int before = Coins();
    MissionPaid(500);
    ASSERT_TRUE(game->Tap("DoubleCoinButton"));
    game->RunFrames(2);
    ASSERT_TRUE(CardShown());
    ASSERT_TRUE(game->Tap("AdvertClose"));
    ASSERT_TRUE(testing::RunUntilAnswered(*game, [&] { return !ads->IsAdShowing(); }));
    // Give a countdown that was on its way every chance to pay.
    std::this_thread::sleep_for(std::chrono::duration<float>(kShortWatch * 2.0f));
    // The wait above is 0.6 s, twice the watch time of 0.3 s; these frames then give a posted
    // payout its turn on the main thread.
    game->RunFrames(3);
    EXPECT_EQ(Coins(), before);
    // With nothing paid the offer stays open.
    EXPECT_TRUE(ui->DoubleCoinButtonUi->ActiveSelf());
    EXPECT_EQ(engine->Time().timeScale, 1.0f);
    ui->FinalPanel->SetActive(false);
}

TEST_F(ServicesScene, OfflineTheAdvertButtonBringsTheOfflinePanel) {
    engine->MutableSettings().offline = true;
    MissionPaid(300);
    ASSERT_TRUE(game->Tap("DoubleCoinButton"));
    EXPECT_TRUE(ui->OfflinePanel->ActiveSelf());
    EXPECT_FALSE(ads->IsAdShowing());
    EXPECT_FALSE(CardShown());
    ASSERT_TRUE(game->Tap("OfflinePanelClose"));
    EXPECT_FALSE(ui->OfflinePanel->ActiveSelf());
    ui->FinalPanel->SetActive(false);
}

TEST_F(ServicesScene, EachEarnCarStepTakesOneWatchedAdvertAndTheLastGivesTheCar) {
    ui->OpenGarage();
    game->RunFrames(2);
    ASSERT_TRUE(game->Tap("EarnCarOpen"));
    EXPECT_TRUE(earn->earnCarPanel->ActiveSelf());
    EXPECT_FALSE(game->Tap("EarnCarStepButton1")) << "a locked step has no open button to tap";
    ASSERT_TRUE(game->Tap("EarnCarStepButton0"));
    WatchToTheEndAndClose();
    // A watched step goes from 1, open, to 2, done, and opens the step after it.
    EXPECT_EQ(SaveManager::Load<int>(SaveKeys::EarnCar(0), 0), 2);
    EXPECT_EQ(SaveManager::Load<int>(SaveKeys::EarnCar(1), 0), 1);

    // Steps 1 to 3 done already: the last one gives the car at its catalogue position.
    for (int step = 1; step < earn->StepCount() - 1; ++step) SaveManager::SaveValue<int>(SaveKeys::EarnCar(step), 2);
    SaveManager::SaveValue<int>(SaveKeys::EarnCar(earn->StepCount() - 1), 1);
    // The steps were written straight into the save, so the buttons have to be brought in line
    // before one can be tapped.
    earn->EarnCarButtonChecker();
    ASSERT_TRUE(card->IsRewardedReady("") ||
                testing::RunUntilAnswered(*game, [&] { return card->IsRewardedReady(""); }));
    ASSERT_TRUE(game->Tap("EarnCarStepButton" + std::to_string(earn->StepCount() - 1)));
    WatchToTheEndAndClose();
    int last = earn->StepCount() - 1;
    // Unlike the steps before it, the last one stays at 1; the key after it, which belongs to no
    // step, is set to 1 as well.
    EXPECT_EQ(SaveManager::Load<int>(SaveKeys::EarnCar(last), 0), 1);
    EXPECT_EQ(SaveManager::Load<int>(SaveKeys::EarnCar(last + 1), 0), 1);
    // A wallet in debt and a browse just before the gift change neither what is given nor its price.
    GarageController* garage = engine->FindObjectOfType<GarageController>(true);
    ASSERT_NE(garage, nullptr);
    // Goes straight into the save, so the wallet can be negative. It has to read -50 at the end
    // too: the car is not charged.
    SaveManager::SetInt(SaveKeys::kTotalCoin, -50);
    // The gift comes after a delay. The run stops 0.2 s short of it, browses to another car, then
    // runs 0.4 s and so ends 0.2 s past it. The car given must still be the one at the fixed
    // catalogue position.
    game->RunSeconds(EarnCarControl::kEarnedCarDelay - 0.2f);
    garage->CarChange(true);
    game->RunSeconds(0.4f);
    const int car = garage->CarList.at(EarnCarControl::kEarnedCarPosition);
    EXPECT_EQ(SaveManager::Load<int>(SaveKeys::CarStatus(car), 0), 1);
    EXPECT_EQ(SaveManager::Load<int>(SaveKeys::kRealSelectedCar, -1), car);
    EXPECT_EQ(SaveManager::Load<int>(SaveKeys::kLastNormalCar, -1), car);
    EXPECT_EQ(Coins(), -50);
    EXPECT_FALSE(earn->EarnCar_GarageButton->ActiveSelf());
    EXPECT_FALSE(earn->earnCarPanel->ActiveSelf());
}

TEST_F(ServicesScene, TheBoxSetsAdvertDoublesThePayoutOnceAndOnlyWhenWatched) {
    ExpBoxControl* boxes = engine->FindObjectOfType<ExpBoxControl>(true);
    ASSERT_NE(boxes, nullptr);
    // Collects boxes of kind 0 until the set is full and its panel is up. An assertion that fails
    // in here leaves the lambda but not the test.
    auto fillSilverSet = [&] {
        for (int i = 0; i < boxes->BoxTrashold; ++i) boxes->NewBoxColleted(0);
        ASSERT_TRUE(game->RunUntil([&] { return boxes->BoxBigPanel->ActiveInHierarchy(); }, 300));
        game->RunSeconds(0.5f);  // the panel's appear animation
    };
    fillSilverSet();
    int before = Coins();
    ASSERT_TRUE(game->Tap("CollectBoxButton"));
    // The plain payout is measured, not written down, so the doubled one can be checked against
    // it: if a set paid 150, the advert would have to bring 300.
    int plain = Coins() - before;
    ASSERT_GT(plain, 0);

    fillSilverSet();
    before = Coins();
    ASSERT_TRUE(game->Tap("CollectBoxDoubleButton"));
    game->RunFrames(2);
    ASSERT_TRUE(CardShown());
    // An early close leaves the set uncollected: the same button is tapped again below without new
    // boxes.
    ASSERT_TRUE(game->Tap("AdvertClose"));
    ASSERT_TRUE(testing::RunUntilAnswered(*game, [&] { return !ads->IsAdShowing(); }));
    EXPECT_EQ(Coins(), before) << "closed early, the advert pays nothing";

    ASSERT_TRUE(testing::RunUntilAnswered(*game, [&] { return card->IsRewardedReady(""); }));
    ASSERT_TRUE(game->Tap("CollectBoxDoubleButton"));
    WatchToTheEndAndClose();
    game->RunFrames(5);
    EXPECT_EQ(Coins(), before + 2 * plain);
    EXPECT_FALSE(boxes->BoxBigPanel->ActiveSelf());
}

TEST_F(ServicesScene, TheGaragesFreeCoinsAndTestDrivePayOnlyThroughAWatchedAdvert) {
    GarageController* garage = engine->FindObjectOfType<GarageController>(true);
    ASSERT_NE(garage, nullptr);
    ASSERT_TRUE(game->Tap(HudButtons::kGarage));
    game->RunSeconds(0.5f);

    // Free coins: the shop's button shows an advert that pays 2000 once it is watched.
    ASSERT_TRUE(game->Tap(GarageButtons::kShop));
    int before = Coins();
    ASSERT_TRUE(game->Tap(GarageButtons::kFreeCoins));
    game->RunFrames(2);
    ASSERT_TRUE(CardShown());
    ASSERT_TRUE(game->Tap("AdvertClose"));
    ASSERT_TRUE(testing::RunUntilAnswered(*game, [&] { return !ads->IsAdShowing(); }));
    EXPECT_EQ(Coins(), before) << "closed early, the free coins are not paid";
    ASSERT_TRUE(testing::RunUntilAnswered(*game, [&] { return card->IsRewardedReady(""); }));
    ASSERT_TRUE(game->Tap(GarageButtons::kFreeCoins));
    WatchToTheEndAndClose();
    game->RunFrames(2);
    EXPECT_EQ(Coins(), before + GarageController::kFreeCoinReward);
    ASSERT_TRUE(game->Tap(GarageButtons::kShopClose));

    // The test drive: a car not owned, tried on the street after its advert.
    ASSERT_TRUE(testing::RunUntilAnswered(*game, [&] { return card->IsRewardedReady(""); }));
    ASSERT_TRUE(game->Tap(GarageButtons::kCars));
    // A tap on the slot of a car not owned offers its test drive.
    bool offered = false;
    // Tries the slots in turn until one leads to a test drive. The second tap is made only if the
    // first one worked, and `offered` ends the loop, so a single drive is requested.
    for (int code = 0; code < 47 && !offered; ++code) {
        offered = game->Tap(GarageButtons::kSlotPrefix + std::to_string(code)) && game->Tap(GarageButtons::kTestDrive);
    }
    ASSERT_TRUE(offered) << "no car offered a test drive";
    game->RunFrames(2);
    ASSERT_TRUE(CardShown()) << "the test drive showed no advert";
    EXPECT_FALSE(garage->isTestDriveActive) << "the drive waits for the advert";
    WatchToTheEndAndClose();
    game->RunFrames(2);
    EXPECT_TRUE(garage->isTestDriveActive);
    EXPECT_FALSE(ui->IsPlayerInGarage) << "the test drive is on the street";
    // The car on trial is saved under a key of its own and must be the one the garage has
    // selected.
    EXPECT_EQ(SaveManager::Load<int>(SaveKeys::kTestDriveCarId, -1), garage->SelectedCarCode);
}

TEST_F(ServicesScene, TheLaunchLeavesFourRemindersFromNow) {
    auto* reminders = dynamic_cast<LocalReminders*>(&OnlineServices::Of(*engine)->Reminders());
    ASSERT_NE(reminders, nullptr);
    std::vector<LocalReminders::Pending> pending = reminders->PendingReminders();
    ASSERT_EQ(pending.size(), 4u);
    const int hours[] = {24, 48, 72, 168};
    for (std::size_t i = 0; i < pending.size(); ++i) {
        // Measured from the first reminder, so the time of launch need not be known. The offsets
        // are 0, 86400, 172800 and 518400 s, the last from (168 - 24) * 3600.
        EXPECT_EQ(pending[i].dueAt - pending[0].dueAt, (hours[i] - 24) * 3600);
        EXPECT_EQ(pending[i].reminder.data, "Skarveld");
    }
    EXPECT_EQ(pending[2].reminder.text, "Tavessa Skarveld");
}

}  // namespace
}  // namespace skarveld
