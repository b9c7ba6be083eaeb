/*
 * Checks the mission rules without starting a game: how times and speeds are written, how
 * experience turns into levels, which modes the watchdog covers, and how the mission table is
 * parsed and laid out. Most tests call the rule functions directly on fixed cases. The fixture
 * instead reads the real table and road plan from the source tree, and its test lays each row out
 * on the plan and compares the resulting points with one another, so an edit to either data file
 * can fail it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "content/city/road_plan.h"
#include "content/missions/mission_points.h"
#include "missions/level_curve.h"
#include "missions/mission_modes.h"
#include "missions/mission_text.h"
#include "platform/system/files.h"

namespace skarveld {
namespace {

// The time is rounded to whole seconds before it is split into minutes: 59.6 becomes 60 and reads
// 1:00, while 59.4 becomes 59. Negative times are held at 0:00.
TEST(MissionText, ClocksRoundToTheSecondSoTheyNeverReadSixtySeconds) {
    struct Case {
        float seconds;
        const char* shown;
    } cases[] = {{75.4f, "1:15"}, {59.6f, "1:00"}, {59.4f, "0:59"}, {0.0f, "0:00"}, {-3.0f, "0:00"}, {600.0f, "10:00"}};
    for (const Case& c : cases) EXPECT_EQ(MissionText::Clock(c.seconds), c.shown) << c.seconds;
    EXPECT_EQ(MissionText::ShownSpeed(238.0f), "319 km/h");
}

// The thresholds fit 625 * (level + 1)^2, and meeting one exactly is enough: 625 reaches level 1,
// 624 does not. From level 0, 6000 passes 625, 2500 and 5625, yet the limit of 2 given to Climb
// stops it at level 2. From level 3, 10500 passes 10000 but not 15625.
TEST(LevelCurve, APayoutClimbsAtMostTwoLevels) {
    struct Case {
        float xp;
        int level;
        int reached;
    } cases[] = {{10500.0f, 3, 4}, {6000.0f, 0, 2}, {624.0f, 0, 0}, {625.0f, 0, 1}, {390625.0f, 24, 25}};
    for (const Case& c : cases) EXPECT_EQ(LevelCurve::Climb(c.xp, c.level, 2).level, c.reached) << c.xp;
    EXPECT_FLOAT_EQ(LevelCurve::Threshold(0), 625.0f);
    EXPECT_FLOAT_EQ(LevelCurve::Threshold(3), 10000.0f);
    EXPECT_FLOAT_EQ(LevelCurve::Floor(4), 10000.0f);
}

TEST(MissionModes, OnlyTheCheckpointModesArePutBackByTheWatchdog) {
    using Mode = RacePoint::Mode;
    for (Mode mode : {Mode::TimeLeft, Mode::PassNear, Mode::Radar, Mode::Speed, Mode::DriftFree, Mode::Helicopter}) {
        EXPECT_FALSE(RulesOf(static_cast<int>(mode)).watchdog) << static_cast<int>(mode);
    }
    for (Mode mode : {Mode::Sprint, Mode::Circuit, Mode::Drift, Mode::Truck, Mode::Limousine}) {
        EXPECT_TRUE(RulesOf(static_cast<int>(mode)).watchdog) << static_cast<int>(mode);
    }
    EXPECT_EQ(RulesOf(static_cast<int>(Mode::MotorcycleStunt)).nameWord, nullptr);
    EXPECT_EQ(RulesOf(99).frame, nullptr);
}

/// The shipped table against the shipped road plan.
class MissionTable : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path assets = SKARVELD_SOURCE_DIR "/assets";
        std::optional<std::string> text = Files::ReadAll(assets / "missions.txt");
        // A fatal failure in SetUp skips the test body, so no test runs on data that failed to
        // load.
        ASSERT_TRUE(text);
        std::string error;
        std::optional<std::vector<MissionRow>> parsed = ParseMissionTable(*text, &error);
        ASSERT_TRUE(parsed) << error;
        rows = *parsed;
        std::optional<RoadPlan> loaded = RoadPlan::Load(assets / "city" / "road_plan.txt");
        ASSERT_TRUE(loaded);
        plan = *loaded;
    }
    std::vector<MissionRow> rows;
    RoadPlan plan;
};

constexpr float kPointsApart = 30.0f;  // m between two points' centres: their 7-m triggers and a car's length

TEST_F(MissionTable, EveryRouteLiesOnTheRoadsWithGatesThatASlowDriverReachesBeforeTheWatchdog) {
    EXPECT_GE(rows.size(), 30u);
    int streetRaces = 0, speedTraps = 0;
    std::vector<MissionLayout> layouts;
    for (const MissionRow& row : rows) {
        std::string error;
        std::optional<MissionLayout> layout = LayOutMission(plan, row, &error);
        // Stopping at the first row that cannot be laid out keeps layouts[i] matched to rows[i],
        // which the pair checks below rely on.
        ASSERT_TRUE(layout) << row.id << ": " << error;
        for (std::size_t g = 1; g < layout->gates.size(); ++g) {
            EXPECT_LE(Distance(layout->gates[g].position, layout->gates[g - 1].position),
                      MaxGateSpacing(row.mode) + 1.0f)
                << row.id;
        }
        EXPECT_TRUE(plan.OnLand({layout->point.x, layout->point.z})) << row.id;
        streetRaces += row.mode == RacePoint::Mode::Sprint;
        speedTraps += row.mode == RacePoint::Mode::Radar;
        layouts.push_back(*layout);
    }
    EXPECT_GE(streetRaces, 2);
    EXPECT_GE(speedTraps, 2);
    // No two points share ground: a car standing in both would be taken by both at once, and the
    // ready button starts only one of them.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (std::size_t j = i + 1; j < rows.size(); ++j) {
            EXPECT_GE(Distance(layouts[i].point, layouts[j].point), kPointsApart) << rows[i].id << " " << rows[j].id;
        }
    }
    // A speed trap stands apart, so that its payout never falls inside another point.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].mode != RacePoint::Mode::Radar) continue;
        // Looks at earlier rows as well as later ones, since only row i has to be a trap. The row
        // itself is skipped because its distance of 0 would fail.
        for (std::size_t j = 0; j < rows.size(); ++j) {
            if (i == j) continue;
            EXPECT_GE(Distance(layouts[i].point, layouts[j].point), 250.0f) << rows[i].id << " " << rows[j].id;
        }
    }
}

TEST(MissionTableParse, ABadLineIsNamed) {
    std::string error;
    EXPECT_FALSE(ParseMissionTable("# note\nmission 1 Sprint 10 5 route a\n", &error));
    EXPECT_NE(error.find("line 2"), std::string::npos);
    EXPECT_FALSE(ParseMissionTable("mission 1 Flying 10 5 at 0 0 0\n", &error));
    EXPECT_NE(error.find("Flying"), std::string::npos);
}

}  // namespace
}  // namespace skarveld
