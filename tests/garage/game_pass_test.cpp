/*
 * Checks the season pass in a running game: experience gives a level, the level turns locked
 * rewards collectable, and a claim hands out the prize and marks it collected. The cases either
 * tap the open screen or call GamePassControl directly, then read the outcome from the save, the
 * widgets and the car. The save is the state they share, so SetUp rewinds it there rather than in
 * the pass object. After a case writes experience or level, LevelControl has to run, or the pass
 * be opened, before the rewards follow.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "car/car_and_upgrades.h"
#include "content/garage/pass_screen.h"
#include "content/screens/game_hud.h"
#include "garage/game_pass_buttons.h"
#include "garage/game_pass_control.h"
#include "garage/garage_controller.h"
#include "garage/pass_rewards.h"
#include "missions/level_curve.h"
#include "platform/scene/engine.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/scroll_view.h"
#include "platform/widgets/slider.h"
#include "platform/widgets/text.h"
#include "save/save_keys.h"
#include "save/save_manager.h"
#include "support/game_harness.h"
#include "ui/game_ui_controller.h"

namespace skarveld {
namespace {

using SaveKeys::GamePassFree;
using SaveKeys::GamePassGold;

// A reward's state is one saved integer per track and level. The checks read it with kLocked as
// the default, so a missing key counts as locked.
constexpr int kLocked = 0;
constexpr int kCollectable = 1;
constexpr int kCollected = 2;

/// One booted game for the whole suite; each case starts from a player with no pass progress.
class SeasonPass : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        game = std::make_unique<testing::GameHarness>();
        ASSERT_TRUE(game->BootIntoGame());
    }
    static void TearDownTestSuite() { game.reset(); }

    // The values go straight into the save, past the pass itself, so labels and slider may still
    // show the previous case until LevelControl runs or the pass is opened.
    void SetUp() override {
        ASSERT_NE(game, nullptr);
        pass = game->GetEngine().FindObjectOfType<GamePassControl>(true);
        garage = game->GetEngine().FindObjectOfType<GarageController>(true);
        ASSERT_NE(pass, nullptr);
        ASSERT_NE(garage, nullptr);
        for (int level = 1; level <= PassRewards::kLevelCount; ++level) {
            SaveManager::SetInt(GamePassFree(level), kLocked);
            SaveManager::SetInt(GamePassGold(level), kLocked);
        }
        SaveManager::SetFloat(SaveKeys::kXp, 0.0f);
        SaveManager::SetInt(SaveKeys::kLevel, 1);
        SaveManager::SetInt(SaveKeys::kTotalCoin, 0);
        // Closing goes through the pass's own method instead of just hiding the panel, because
        // opening also switches the game camera off.
        if (pass->gamePassPanel->ActiveSelf()) pass->GamePassCanvasClose();
        pass->ClaimAnimationPanel->SetActive(false);
    }

    void Open() {
        ASSERT_TRUE(game->Tap(HudButtons::kPass));
        ASSERT_TRUE(pass->gamePassPanel->ActiveInHierarchy());
    }

    // Finds a reward's button by name below the pass panel, which also works while the pass is
    // closed. The level must have a button on the given track.
    GamePassButtons& Button(bool freeTrack, int level) {
        Object* found = pass->gamePassPanel->FindDeep(PassButtons::Reward(freeTrack, level));
        EXPECT_NE(found, nullptr);
        return *found->GetComponent<GamePassButtons>();
    }

    /// Scrolls the list so that a level's column lies in view, as a drag of the player's would.
    void ScrollTo(int level) {
        ScrollView* scroll = pass->gamePassPanel->FindDeep(PassButtons::kScroll)->GetComponent<ScrollView>();
        // Maps level 1 to 0 and the last level to 1. The cast makes this a float division; with
        // integers each level before the last would come out as 0.
        const float t = static_cast<float>(level - 1) / (PassRewards::kLevelCount - 1);
        scroll->SetNormalizedPosition({t, 0.0f});
        // The pass reacts to the new position as frames run, so a column scrolled into view has
        // already begun to fade in when this returns.
        game->RunFrames(2);
    }

    static int Coins() { return SaveManager::GetInt(SaveKeys::kTotalCoin, 0); }

    static inline std::unique_ptr<testing::GameHarness> game;
    GamePassControl* pass = nullptr;
    GarageController* garage = nullptr;
};

TEST_F(SeasonPass, ANewPlayerIsAtLevelOneWithBothFirstRewardsCollectable) {
    // The set-up leaves the values a new player reads: no experience, level 1.
    Open();
    EXPECT_EQ(pass->PassLevelText->GetText(), "Lv. 1");
    // Level 2 begins at 2500, four times the 625 at which level 1 begins. A new player thus stands
    // below the start of level 1, and the slider below 1.
    EXPECT_EQ(pass->PassExpText->GetText(), "0/2500");
    // Level 1 plus the share of its span below zero experience: 1 - 625/1875.
    EXPECT_NEAR(pass->PassProgressSlider->Value(), 2.0f / 3.0f, 1e-5f);
    EXPECT_EQ(SaveManager::GetInt(GamePassFree(1), kLocked), kCollectable);
    EXPECT_EQ(SaveManager::GetInt(GamePassGold(1), kLocked), kCollectable);
    EXPECT_EQ(SaveManager::GetInt(GamePassFree(2), kLocked), kLocked);
    EXPECT_EQ(Button(true, 1).ButtonBoldText->GetText(), "COLLECT");
    EXPECT_EQ(Button(true, 2).ButtonThinText->GetText(), "LOCKED");
    EXPECT_TRUE(Button(true, 2).RewardLock->ActiveSelf());
}

TEST_F(SeasonPass, ExperienceRaisesTheLevelSeveralStepsAtOnceButNeverLowersIt) {
    struct Case {
        float xp;
        int savedLevel;
        int level;
    };
    // 2500 and 10000 are the first points of levels 2 and 4, so reaching a threshold exactly is
    // enough. The last case has no experience but a saved level of 7, which must stand.
    for (const Case& c : {Case{2500.0f, 1, 2}, Case{10000.0f, 1, 4}, Case{9999.0f, 1, 3}, Case{0.0f, 7, 7}}) {
        SCOPED_TRACE(c.xp);
        // The 10000 round unlocks level 4, and the 9999 round after it expects the free reward of
        // level 4 to be locked, so the free track is cleared each time.
        for (int level = 1; level <= PassRewards::kLevelCount; ++level)
            SaveManager::SetInt(GamePassFree(level), kLocked);
        SaveManager::SetFloat(SaveKeys::kXp, c.xp);
        SaveManager::SetInt(SaveKeys::kLevel, c.savedLevel);
        pass->LevelControl();
        EXPECT_EQ(SaveManager::GetInt(SaveKeys::kLevel, 0), c.level);
        EXPECT_EQ(pass->PassLevelText->GetText(), "Lv. " + std::to_string(c.level));
        EXPECT_EQ(SaveManager::GetInt(GamePassGold(c.level), kLocked), kCollectable);
        EXPECT_EQ(SaveManager::GetInt(GamePassFree(c.level + 1), kLocked), kLocked);
    }
    // Experience beyond any sensible level ends at the cap at once rather than counting for ever.
    SaveManager::SetFloat(SaveKeys::kXp, 3e38f);
    SaveManager::SetInt(SaveKeys::kLevel, 1);
    pass->LevelControl();
    EXPECT_EQ(SaveManager::GetInt(SaveKeys::kLevel, 0), 1000000);
    EXPECT_EQ(SaveManager::GetInt(GamePassGold(24), kLocked), kCollectable);

    // A collected reward stays collected when its level is reached again.
    SaveManager::SetInt(GamePassFree(1), kCollected);
    pass->LevelControl();
    EXPECT_EQ(SaveManager::GetInt(GamePassFree(1), kLocked), kCollected);
}

TEST_F(SeasonPass, TappingARewardClaimsItOnceAndPlaysTheClaimAnimation) {
    Open();
    ASSERT_TRUE(game->Tap(PassButtons::Reward(false, 1)));
    EXPECT_EQ(Coins(), 10000);
    EXPECT_EQ(SaveManager::GetInt(GamePassGold(1), kLocked), kCollected);
    EXPECT_EQ(Button(false, 1).ButtonBoldText->GetText(), "COLLECTED");
    ASSERT_TRUE(pass->ClaimAnimationPanel->ActiveInHierarchy());
    Object* copy = pass->ClaimedCopy();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<GamePassButtons>(), nullptr) << "the copy is a picture, not a second button";
    EXPECT_FLOAT_EQ(copy->LocalScale().x, 1.2f);
    // The copy already reads COLLECTED, so it is taken after the claim has updated the button; an
    // earlier copy would show COLLECT.
    EXPECT_EQ(copy->FindDeep("Bold")->GetComponent<Text>()->GetText(), "COLLECTED");

    // A second claim of the same reward, or one of a locked level, gives nothing.
    ASSERT_TRUE(game->Tap(PassButtons::kClaimClose));
    ASSERT_TRUE(game->Tap(PassButtons::Reward(false, 1)));
    ASSERT_TRUE(game->Tap(PassButtons::Reward(true, 2)));
    EXPECT_EQ(Coins(), 10000);
    EXPECT_FALSE(pass->ClaimAnimationPanel->ActiveInHierarchy());

    // Claiming another replaces the copy.
    ASSERT_TRUE(game->Tap(PassButtons::Reward(true, 1)));
    EXPECT_EQ(Coins(), 15000);
    // The frame gives the first claim's copy time to leave its parent before the children are
    // counted.
    game->RunFrames(1);
    EXPECT_EQ(pass->CloneRewardButtonParentForAnim->ChildCount(), 1);
}

TEST_F(SeasonPass, EmptyRewardsAreCollectedAndGiveNothing) {
    // Level 22 is the highest in the list below, so its starting experience unlocks all nine
    // rewards.
    SaveManager::SetFloat(SaveKeys::kXp, LevelCurve::Floor(22));
    pass->LevelControl();
    const int before = Coins();
    for (int level : {2, 5, 7, 9, 11, 14, 17, 20, 22}) {
        SCOPED_TRACE(level);
        ASSERT_EQ(PassRewards::Of(true, level).kind, PassPrizeKind::Nothing);
        pass->GP_RewardButtonClick(&Button(true, level));
        EXPECT_EQ(SaveManager::GetInt(GamePassFree(level), kLocked), kCollected);
    }
    EXPECT_EQ(Coins(), before);
}

TEST_F(SeasonPass, CollectAllGrantsEveryCollectableRewardWithoutAnAnimation) {
    SaveManager::SetFloat(SaveKeys::kXp, LevelCurve::Floor(6));  // levels 1 to 6
    // Free 1 pays 5000 when claimed, so a repeated grant would raise the total below from 30000 to
    // 35000.
    SaveManager::SetInt(GamePassFree(1), kCollected);            // already taken
    // SetUp does not rewind wallpapers and cars, so they are cleared here; a 1 left by an earlier
    // case would pass for a grant.
    for (int k = 2; k <= 13; ++k) SaveManager::SetInt(SaveKeys::Wallpaper(k), 0);
    for (int code : {10, 28}) SaveManager::SetInt(SaveKeys::CarStatus(code), 0);
    Open();
    ASSERT_TRUE(game->Tap(PassButtons::kCollectAll));
    // Free 4: 5000; gold 1 and 4: 10000 + 15000; free 1 was already collected; 5 and 6 pay no coins.
    EXPECT_EQ(Coins(), 5000 + 10000 + 15000);
    for (int k : {2, 3, 4, 5}) EXPECT_EQ(SaveManager::GetInt(SaveKeys::Wallpaper(k), 0), 1) << k;
    EXPECT_EQ(SaveManager::GetInt(SaveKeys::Wallpaper(6), 0), 0);
    EXPECT_EQ(SaveManager::GetInt(SaveKeys::CarStatus(10), 0), 1) << "the free car of level 6";
    EXPECT_EQ(SaveManager::GetInt(SaveKeys::CarStatus(28), 0), 1) << "the gold car of level 6";
    for (int level = 1; level <= 6; ++level) {
        EXPECT_EQ(SaveManager::GetInt(GamePassFree(level), kLocked), kCollected) << level;
        EXPECT_EQ(SaveManager::GetInt(GamePassGold(level), kLocked), kCollected) << level;
    }
    EXPECT_EQ(SaveManager::GetInt(GamePassGold(7), kLocked), kLocked);
    EXPECT_FALSE(pass->ClaimAnimationPanel->ActiveInHierarchy());
    // The flag must be down again once the run is over, since the pass outlives this case.
    EXPECT_FALSE(pass->CollectingAll());
}

TEST_F(SeasonPass, APartRewardGoesToTheLastNormalCarAndUnlocksItForEveryCar) {
    const int car = garage->SelectedCarCode;
    const int other = car == 3 ? 4 : 3;
    for (int c : {car, other}) {
        SaveManager::SetInt(SaveKeys::Smoke(c), 0);
        SaveManager::SetInt(SaveKeys::Bought(SaveKeys::kSmoke, c, CarAndUpgrades::kColorfulSmoke), 0);
    }
    // Despite the name, a PassLock of 0 means the item is still locked and 1 that the pass has
    // released it.
    SaveManager::SetInt(SaveKeys::PassLock(SaveKeys::kSmoke, CarAndUpgrades::kColorfulSmoke), 0);
    CarAndUpgrades* builder = game->GetEngine().FindObjectOfType<CarAndUpgrades>(true);
    ASSERT_NE(builder, nullptr);

    // Before the pass hands it out, the colour-cycling smoke is locked in the shop.
    garage->SmokeSelect(CarAndUpgrades::kColorfulSmoke);
    EXPECT_FALSE(garage->ShopPages[static_cast<int>(ShopKind::Smoke)].buyButton->ActiveSelf());
    EXPECT_TRUE(garage->ShopPages[static_cast<int>(ShopKind::Smoke)].lockedButton->ActiveSelf());
    // Returns the car to its saved parts, so that a smoke merely tried on cannot be what the
    // builder shows after the claim.
    garage->AllUpgradesChecking();

    // Claimed for another car, it does not show on the garage's car.
    SaveManager::SetInt(SaveKeys::kLastNormalCar, other);
    // Level 13 also covers the gold reward of level 9, which is claimed further down without
    // another LevelControl.
    SaveManager::SetFloat(SaveKeys::kXp, LevelCurve::Floor(13));
    pass->LevelControl();
    pass->GP_RewardButtonClick(&Button(true, 13));
    EXPECT_EQ(SaveManager::GetInt(SaveKeys::Smoke(other), 0), CarAndUpgrades::kColorfulSmoke);
    EXPECT_EQ(SaveManager::GetInt(SaveKeys::Bought(SaveKeys::kSmoke, other, CarAndUpgrades::kColorfulSmoke), 0), 1);
    // The smoke and its bought mark belong to one car, but the release is stored once per item, so
    // it opens the shop for all cars.
    EXPECT_EQ(SaveManager::GetInt(SaveKeys::PassLock(SaveKeys::kSmoke, CarAndUpgrades::kColorfulSmoke), 0), 1);
    EXPECT_FALSE(builder->ColorfulSmoke);

    // Now any car may buy it, at the pass price.
    garage->SmokeSelect(CarAndUpgrades::kColorfulSmoke);
    EXPECT_TRUE(garage->ShopPages[static_cast<int>(ShopKind::Smoke)].buyButton->ActiveSelf());
    EXPECT_EQ(garage->SmokePrice, 23000);
    garage->AllUpgradesChecking();

    // The gold smoke of level 9 goes to the garage's car when that is the last normal car, and shows.
    SaveManager::SetInt(SaveKeys::kLastNormalCar, car);
    pass->GP_RewardButtonClick(&Button(false, 9));
    EXPECT_EQ(SaveManager::GetInt(SaveKeys::Smoke(car), 0), CarAndUpgrades::kColorfulSmoke);
    EXPECT_TRUE(builder->ColorfulSmoke);
}

TEST_F(SeasonPass, TheSkinRewardSwitchesTheCarToItsSkin) {
    const int car = garage->SelectedCarCode;
    SaveManager::SetInt(SaveKeys::kLastNormalCar, car);
    // 0 shows the paint and 1 the skin, so the claim has to flip this besides storing the skin
    // number.
    SaveManager::SetInt(SaveKeys::PaintOrSkin(car), 0);
    SaveManager::SetFloat(SaveKeys::kXp, LevelCurve::Floor(13));
    pass->LevelControl();
    pass->GP_RewardButtonClick(&Button(false, 13));
    EXPECT_EQ(SaveManager::GetInt(SaveKeys::Skin(car), 0), CarAndUpgrades::kAnimatedSkin);
    EXPECT_EQ(SaveManager::GetInt(SaveKeys::PaintOrSkin(car), 0), 1);
    EXPECT_EQ(SaveManager::GetInt(SaveKeys::Bought(SaveKeys::kSkin, car, CarAndUpgrades::kAnimatedSkin), 0), 1);
    EXPECT_EQ(SaveManager::GetInt(SaveKeys::PassLock(SaveKeys::kSkin, CarAndUpgrades::kAnimatedSkin), 0), 1);
    // Put the car back as it was for the cases that follow.
    SaveManager::SetInt(SaveKeys::PaintOrSkin(car), 0);
    garage->AllUpgradesChecking();
}

TEST_F(SeasonPass, ButtonsOutsideTheVisibleWindowVanishAndThoseInsideFadeIn) {
    Open();
    GamePassButtons& near = Button(true, 1);
    GamePassButtons& far = Button(true, 24);
    ScrollTo(24);
    EXPECT_FLOAT_EQ(near.Group()->Alpha(), 0.0f) << "scrolled out, it is gone at once";
    EXPECT_GT(far.Group()->Alpha(), 0.0f);

    ScrollTo(1);
    EXPECT_FLOAT_EQ(far.Group()->Alpha(), 0.0f);
    // ScrollTo has already run two frames, so this is the alpha early in the fade. Running more
    // frames there could carry it past the 0.5 checked below.
    const float first = near.Group()->Alpha();
    EXPECT_GT(first, 0.0f);
    EXPECT_LT(first, 0.5f) << "it fades in rather than popping";
    game->RunFrames(1);
    EXPECT_GT(near.Group()->Alpha(), first);
}

TEST_F(SeasonPass, TheLastGoldRewardIsReachedEvenWithFewerLevelDots) {
    std::vector<Ref<Image>> dots = pass->LevelPointImages;
    // Ten dots stand for a screen with fewer dots than levels. The free track then stops at level
    // 10, while the gold reward of level 24 is still unlocked.
    pass->LevelPointImages.resize(10);
    SaveManager::SetFloat(SaveKeys::kXp, LevelCurve::Floor(24));
    pass->LevelControl();
    // The full list goes back before the checks, because the pass is shared with later cases.
    pass->LevelPointImages = dots;
    EXPECT_EQ(SaveManager::GetInt(GamePassGold(24), kLocked), kCollectable);
    EXPECT_EQ(SaveManager::GetInt(GamePassFree(10), kLocked), kCollectable);
    EXPECT_EQ(SaveManager::GetInt(GamePassFree(11), kLocked), kLocked) << "levels past the dots wait for them";
}

TEST_F(SeasonPass, ClosingThePassBringsTheCameraBack) {
    GameUiController* ui = game->GetEngine().FindObjectOfType<GameUiController>(true);
    ASSERT_NE(ui, nullptr);
    Open();
    EXPECT_FALSE(ui->GameCameraParent->ActiveSelf());
    ASSERT_TRUE(game->Tap(PassButtons::kClose));
    EXPECT_FALSE(pass->gamePassPanel->ActiveSelf());
    EXPECT_TRUE(ui->GameCameraParent->ActiveSelf());
}

}  // namespace
}  // namespace skarveld
