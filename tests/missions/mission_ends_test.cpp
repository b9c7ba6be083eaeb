// What the end of a mission or a chase gives back to free roam: the radio, the player's own car and
// the result panel's look and offers.

#include <gtest/gtest.h>

#include <cstdlib>

#include "content/screens/game_hud.h"
#include "core/game_control.h"
#include "garage/garage_controller.h"
#include "missions/police_car_control.h"
#include "missions/race_point.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/engine.h"
#include "platform/widgets/image.h"
#include "platform/widgets/rect_transform.h"
#include "platform/widgets/text.h"
#include "platform/widgets/widget_system.h"
#include "save/save_keys.h"
#include "save/save_manager.h"
#include "support/game_harness.h"
#include "support/temp_folder.h"
#include "ui/game_ui_controller.h"

namespace skarveld {
namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kStreetRace = 1001;
constexpr int kCopChase = 1901;

class MissionEnds : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = new testing::TempFolder();
        game_ = new testing::GameHarness(1, folder_->Path());
        ASSERT_TRUE(game_->BootIntoGame());
        Engine& engine = game_->GetEngine();
        control_ = engine.FindObjectOfType<GameControl>(true);
        ui_ = engine.FindObjectOfType<GameUiController>(true);
        garage_ = engine.FindObjectOfType<GarageController>(true);
        police_ = engine.FindObjectOfType<PoliceCarControl>(true);
        ASSERT_TRUE(game_->RunUntil([] { return control_->aaPlayerSpawnPos && !control_->Spawning; }, 600));
        game_->RunSeconds(4.0f);  // every point is on
        game_->CloseIntroductionPhone();
    }
    static void TearDownTestSuite() {
        delete game_;
        game_ = nullptr;
        delete folder_;
        folder_ = nullptr;
    }

    // Each case starts in free roam on the first spawn point, away from every mission point, with no
    // chase due after the next mission.
    void SetUp() override {
        control_->LastPoliceTimer = 0.0f;
        control_->SpawnPlayer(*control_->PlayerSpawnPosList.front());
        ASSERT_TRUE(game_->RunUntil([] { return !control_->Spawning; }, kFramesPerSecond * 10));
    }

    static RacePoint& Point(int id) {
        for (RacePoint* point : game_->GetEngine().FindObjectsOfType<RacePoint>(true)) {
            if (point->RaceId == id) return *point;
        }
        ADD_FAILURE() << "no mission " << id;
        std::abort();
    }

    static AudioSource& Radio() { return *ui_->GameMinVolumeAudioSources; }

    static void PlayTheRadio(SaveKeys::MusicPlayer choice) {
        if (choice == SaveKeys::MusicPlayer::Plays) {
            ui_->MusicPlay();
        } else {
            ui_->MusicPause();
        }
        ASSERT_EQ(Radio().IsPlaying(), choice == SaveKeys::MusicPlayer::Plays);
    }

    /// Takes the mission, starts it with the ready button and runs it past the countdown.
    static void Start(RacePoint& point) {
        point.PrepareToRace();
        game_->RunSeconds(0.5f);
        ui_->RaceReadyButton();
        ASSERT_TRUE(game_->RunUntil([&] { return point.CountDown <= -0.5f; }, kFramesPerSecond * 5));
    }

    /// Cancels the running mission and continues from its result panel back to free roam.
    static void CancelAndContinue(RacePoint& point) {
        ui_->CancelActiveMission();
        ASSERT_TRUE(game_->RunUntil([&] { return point.FinishRace; }, kFramesPerSecond * 2));
        game_->RunSeconds(1.0f);
        ui_->RaceFinishContinueButton();
        game_->RunFrames(2);
    }

    static inline testing::TempFolder* folder_ = nullptr;
    static inline testing::GameHarness* game_ = nullptr;
    static inline GameControl* control_ = nullptr;
    static inline GameUiController* ui_ = nullptr;
    static inline GarageController* garage_ = nullptr;
    static inline PoliceCarControl* police_ = nullptr;
};

TEST_F(MissionEnds, TheRadioPlaysAgainAfterAMissionUnlessThePlayerPausedIt) {
    for (SaveKeys::MusicPlayer choice : {SaveKeys::MusicPlayer::Plays, SaveKeys::MusicPlayer::PausedByPlayer}) {
        SCOPED_TRACE(static_cast<int>(choice));
        SetUp();
        PlayTheRadio(choice);
        RacePoint& race = Point(kStreetRace);
        Start(race);
        EXPECT_TRUE(Radio().IsPlaying());  // the race music
        CancelAndContinue(race);
        EXPECT_EQ(Radio().IsPlaying(), choice == SaveKeys::MusicPlayer::Plays);
        EXPECT_EQ(SaveManager::GetInt(SaveKeys::kMusicPlayer, -1), static_cast<int>(choice));
        game_->RunSeconds(6.5f);  // the point opens again
    }
}

TEST_F(MissionEnds, TheRadiosNextSongWaitsForTheEndOfARaceLong) {
    PlayTheRadio(SaveKeys::MusicPlayer::Plays);
    const float song = Radio().clip->Length();
    RacePoint& race = Point(kStreetRace);
    Start(race);
    const ClipRef raceMusic = Radio().clip;
    game_->RunSeconds(song + 1.0f);
    EXPECT_EQ(Radio().clip, raceMusic);
    CancelAndContinue(race);
    game_->RunSeconds(6.5f);
}

TEST_F(MissionEnds, ACopChaseIsDrivenInPoliceModeAndTheOwnCarComesBack) {
    const int own = SaveManager::GetInt(SaveKeys::kRealSelectedCar, 0);
    RacePoint& chase = Point(kCopChase);
    Start(chase);
    EXPECT_TRUE(garage_->isPoliceModeOn);
    EXPECT_GE(garage_->SelectedCarCode, 33);
    EXPECT_LE(garage_->SelectedCarCode, 35);
    CancelAndContinue(chase);
    EXPECT_FALSE(garage_->isPoliceModeOn);
    EXPECT_EQ(garage_->SelectedCarCode, own);
    EXPECT_EQ(SaveManager::GetInt(SaveKeys::kSelectedCar, -1), own);
    game_->RunSeconds(6.5f);
}

TEST_F(MissionEnds, AChaseHoldsTheRadioBackUntilItEndsLong) {
    PlayTheRadio(SaveKeys::MusicPlayer::Plays);
    const float song = Radio().clip->Length();
    police_->PoliceActivating(true);
    game_->RunSeconds(song + 1.0f);  // a player who stands still is busted on the way
    EXPECT_FALSE(Radio().IsPlaying());
    if (police_->BustedPlayer) {
        ui_->RaceFinishContinueButton();
    } else {
        police_->PoliceActivating(false);
    }
    game_->RunFrames(2);
    EXPECT_FALSE(police_->GameObject().ActiveSelf());
    EXPECT_TRUE(Radio().IsPlaying());
}

/// The horizontal centre of a widget on the canvas.
float CentreX(Engine& engine, const char* name) {
    Object* widget = engine.System<WidgetSystem>()->FindWidget(name);
    if (widget == nullptr) {
        ADD_FAILURE() << "no widget " << name;
        return 0.0f;
    }
    const Rect rect = RectTransform::Of(*widget).CanvasRect();
    return rect.x + rect.width * 0.5f;
}

// The doubled reward is a watched advert that pays the result's payout once more, so the result panel
// offers it only when there is a payout; otherwise continue stands alone in the middle of the panel.
TEST_F(MissionEnds, TheResultPanelOffersToDoubleOnlyAPayout) {
    enum class End { Win, Loss, Cancel };
    struct Case {
        const char* name;
        int reward;
        End end;
        const char* paid;
    };
    const Case cases[] = {{"won", 400, End::Win, "+400"},
                          {"lost, consoled with an eighth", 400, End::Loss, "+50"},
                          {"lost, an eighth of 7 is nothing", 7, End::Loss, "+0"},
                          {"cancelled", 400, End::Cancel, "+0"}};
    Engine& engine = game_->GetEngine();
    engine.MutableSettings().offline = true;  // a tap on the offer brings the offline notice, not an advert
    RacePoint& race = Point(kStreetRace);
    const int sceneReward = race.Reward;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        race.Reward = c.reward;
        Start(race);
        if (c.end == End::Cancel) {
            ASSERT_TRUE(game_->Tap(HudButtons::kCancelMission));
            ASSERT_TRUE(game_->RunUntil([&] { return race.FinishRace; }, kFramesPerSecond * 2));
        } else {
            race.LeftTime = c.end == End::Win ? 0.0f : race.TargetValue + 1.0f;
            race.FinishedRace();
        }
        game_->RunSeconds(2.0f);  // the panel has faded in
        EXPECT_EQ(ui_->FinalRewardText->GetText(), c.paid);
        const bool offered = std::string(c.paid) != "+0";
        EXPECT_EQ(game_->Tap("DoubleCoinButton"), offered);
        if (offered) {
            EXPECT_TRUE(ui_->OfflinePanel->ActiveSelf());
            ASSERT_TRUE(game_->Tap("OfflinePanelClose"));
        } else {
            EXPECT_EQ(ui_->LastEarnedReward, 0);
            EXPECT_NEAR(CentreX(engine, HudButtons::kContinue), CentreX(engine, "FinalPanel"), 0.5f);
        }
        ASSERT_TRUE(game_->Tap(HudButtons::kContinue));
        game_->RunSeconds(6.5f);  // the point opens again
    }
    race.Reward = sceneReward;
    engine.MutableSettings().offline = false;
}

TEST_F(MissionEnds, ABustTintsTheResultPanelAndLeavesItsBackAsSeeThroughAsAMissionDoes) {
    Image& back = *ui_->FinalPanelBackImage;
    const float seeThrough = back.GetColor().a;
    police_->PoliceActivating(true);
    game_->RunFrames(2);
    police_->Busted();
    const Color failed = ui_->MissionFailedColor;
    for (const Color& tint : {ui_->FinalPanelImage->GetColor(), back.GetColor()}) {
        EXPECT_EQ(tint.r, failed.r);
        EXPECT_EQ(tint.g, failed.g);
        EXPECT_EQ(tint.b, failed.b);
    }
    EXPECT_EQ(back.GetColor().a, seeThrough);
    game_->RunSeconds(2.0f);  // the panel has faded in; a bust's reward is not doubled
    EXPECT_FALSE(game_->Tap("DoubleCoinButton"));
    ASSERT_TRUE(game_->Tap(HudButtons::kContinue));
    game_->RunFrames(2);
    EXPECT_FALSE(police_->GameObject().ActiveSelf());
}

}  // namespace
}  // namespace skarveld
