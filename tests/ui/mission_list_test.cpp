// The phone's mission page: one row for each mission point, and a tap on a row takes the car there.

#include <gtest/gtest.h>

#include <string>

#include "content/missions/mission_looks.h"
#include "content/phone/phone_screens.h"
#include "content/screens/game_hud.h"
#include "core/game_control.h"
#include "missions/mission_button.h"
#include "missions/race_point.h"
#include "missions/race_point_manager.h"
#include "platform/system/files.h"
#include "platform/widgets/image.h"
#include "platform/widgets/text.h"
#include "save/save_manager.h"
#include "support/game_harness.h"
#include "support/temp_folder.h"
#include "ui/game_ui_controller.h"

namespace skarveld {
namespace {

// The same number stands as the "1002" key in the save that SetUpTestSuite writes, so the two have
// to change together or the done mark is expected on the wrong row.
constexpr int kWonMission = 1002;  // won in the saved game
constexpr int kFramesPerSecond = 60;

// A null reference gives false before the object is touched, so a missing panel reads as hidden:
// EXPECT_FALSE passes on it and EXPECT_TRUE fails.
bool Shown(const Ref<Object>& object) { return object && object->ActiveInHierarchy(); }

/// A game past its introduction that has won one mission, every point switched on.
class MissionList : public ::testing::Test {
protected:
    // Boots one game for the whole suite, so each test inherits the state the one before left: an
    // open phone or a set OnRace would carry over.
    static void SetUpTestSuite() {
        folder_ = new testing::TempFolder();
        // The save has to be in the folder before the harness that reads from it boots.
        Files::WriteAtomic(folder_->Path() / "GameData.json",
                           R"({"version": 1, "int": {"FIRST OPEN 1": 1, "DIALOGUE": 1, "1002": 1}})");
        game_ = new testing::GameHarness(1, folder_->Path());
        ASSERT_TRUE(game_->BootIntoGame());
        ASSERT_TRUE(game_->RunUntil([] { return !Control().Spawning && Control().aaPlayerSpawnPos; }, 600));
        game_->RunSeconds(4.0f);  // every point is on
    }
    static void TearDownTestSuite() {
        // The game goes before the folder it was given to work in.
        delete game_;
        delete folder_;
        game_ = nullptr;
        folder_ = nullptr;
    }
    static GameControl& Control() { return *game_->GetEngine().FindObjectOfType<GameControl>(true); }
    static GameUiController& Ui() { return *game_->GetEngine().FindObjectOfType<GameUiController>(true); }

    // A failing ASSERT_TRUE leaves only this helper; the calling test goes on with the failure
    // recorded. The phone must be closed and on its menu for both taps to land.
    static void OpenMissionPage() {
        ASSERT_TRUE(game_->Tap(HudButtons::kPhone));
        ASSERT_TRUE(game_->Tap("PhoneMissionButton"));
    }

    static std::string TextOf(Object& row, const char* widget) {
        return row.FindDeep(widget)->GetComponent<Text>()->GetText();
    }

    static inline testing::TempFolder* folder_ = nullptr;
    static inline testing::GameHarness* game_ = nullptr;
};

TEST_F(MissionList, EachPointHasARowWithItsNumberModeRewardAndDoneMark) {
    OpenMissionPage();
    const RacePointManager& manager = *game_->GetEngine().FindObjectOfType<RacePointManager>(true);
    Object& list = *Ui().PhoneMissionPanel->FindDeep(PhoneWidgets::kMissionList);
    // The lower bound keeps the loop below from passing on an empty or nearly empty list.
    ASSERT_GE(manager.points.size(), 30u);
    // Rows and points are paired by index below, so the counts must agree before `points[i]` may
    // be read.
    ASSERT_EQ(list.ChildCount(), static_cast<int>(manager.points.size()));
    for (int i = 0; i < list.ChildCount(); ++i) {
        Object& row = *list.Child(i);
        const RacePoint& point = *manager.points[static_cast<std::size_t>(i)];
        SCOPED_TRACE(point.RaceId);
        // Compares addresses: row i must hold the very point at index i, which also fixes the
        // order of the list.
        ASSERT_EQ(row.GetComponent<MissionButton>()->MissionInfo.Get(), &point);
        // The number shown is the place in the list counted from 1, not the RaceId: row 0 shows
        // "1".
        EXPECT_EQ(TextOf(row, "MissionIndexText"), std::to_string(i + 1));
        EXPECT_EQ(TextOf(row, "MissionRewardText"), std::to_string(point.Reward));
        EXPECT_FALSE(TextOf(row, "MissionModeText").empty());
        EXPECT_EQ(row.FindDeep("MissionModeImage")->GetComponent<Image>()->GetSprite(), point.RaceModeSprite);
        // Without this, a row and a point that both lack a picture would pass the comparison
        // above.
        EXPECT_NE(point.RaceModeSprite, nullptr);
        // Won once, or a speed trap, which never shows the new-mission badge.
        const bool done = point.RaceId == kWonMission || point.RacePointMode == RacePoint::Mode::Radar;
        EXPECT_EQ(row.FindDeep("CompleteImage")->ActiveSelf(), done);
    }
    EXPECT_EQ(TextOf(*list.Child(0), "MissionModeText"), "STREET RACE");
    // Back first, then close, so the phone is left on its menu and the next OpenMissionPage finds
    // the mission button there.
    Ui().PhoneMissionBack();
    Ui().PhoneCloseButton();
}

TEST_F(MissionList, ARowTakesTheCarIntoItsPointWithThePhoneClosedAndTheMissionPrepares) {
    RacePoint* point = nullptr;
    for (const Ref<RacePoint>& each : game_->GetEngine().FindObjectOfType<RacePointManager>(true)->points) {
        if (each->RaceId == 1001) point = each.Get();
    }
    ASSERT_NE(point, nullptr);
    const Vector3 before = Control().GameObject().Position();
    // A start more than 50 away means the arrival check below, under 5, cannot pass with a car
    // that never moved.
    ASSERT_GT(Distance(before, point->GameObject().Position()), 50.0f);

    // During a mission, a chase or a speed-trap payout the list takes the player nowhere.
    OpenMissionPage();
    // Stands in for a running mission: only the flag is set, no point is entered.
    Control().OnRace = true;
    ASSERT_TRUE(game_->Tap("Mission 1001"));
    EXPECT_TRUE(Shown(Ui().PhonePanel));
    EXPECT_LT(Distance(Control().GameObject().Position(), before), 5.0f);
    // Cleared before the second tap, which would otherwise be refused too. It also makes the
    // OnRace check further down prove that the game set the flag itself. The phone is still open,
    // so the same row can be tapped again.
    Control().OnRace = false;

    ASSERT_TRUE(game_->Tap("Mission 1001"));
    EXPECT_FALSE(Shown(Ui().PhonePanel));
    EXPECT_TRUE(Ui().PhoneMainMenuPanel->ActiveSelf()) << "the phone opens on its menu next time";
    EXPECT_FALSE(Ui().PhoneMissionPanel->ActiveSelf());
    // Position is read only once spawning has ended, within 300 frames; the point then gets up to
    // 360 more to become the current one.
    ASSERT_TRUE(game_->RunUntil([] { return !Control().Spawning; }, kFramesPerSecond * 5));
    EXPECT_LT(Distance(Control().GameObject().Position(), point->GameObject().Position()), 5.0f);
    ASSERT_TRUE(game_->RunUntil([&] { return Control().CurrentRacePoint.Get() == point; }, kFramesPerSecond * 6));
    EXPECT_TRUE(Shown(Ui().RaceReadyPanel));
    EXPECT_TRUE(Control().OnRace);
    // The ready panel shows the mode as the list did: its tile, with its glyph on it, and its name.
    ASSERT_TRUE(Ui().RaceModeImage);
    EXPECT_TRUE(Ui().RaceModeImage->GameObject().ActiveInHierarchy());
    EXPECT_EQ(Ui().RaceModeImage->GetSprite(), point->RaceModeSprite);
    const Object* glyph = Ui().RaceModeImage->GameObject().Find("Glyph");
    ASSERT_NE(glyph, nullptr);
    EXPECT_EQ(glyph->GetComponent<Text>()->GetText(), LookOf(point->RacePointMode).glyph);
    EXPECT_EQ(Ui().RaceModeText->GetText(), "STREET RACE");
}

}  // namespace
}  // namespace skarveld
