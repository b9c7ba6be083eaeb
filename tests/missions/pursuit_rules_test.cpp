// The pursuits' arithmetic on its own: the offender's label and escort speed, and the rivals' rubber band
// and roaming speed.

#include <gtest/gtest.h>

#include <string>

#include "missions/ai_player_control.h"
#include "missions/ai_racer_control.h"

namespace skarveld {
namespace {

TEST(OffenderLabel, ShowsWholeMetresRoundedHalfToEvenAndNothingWhileCaught) {
    const struct {
        float distance;
        const char* label;
    } cases[] = {{57.2f, "57 m"}, {28.6f, "29 m"}, {28.4f, "28 m"}, {40.5f, "40 m"},
                 {41.5f, "42 m"}, {28.0f, "28 m"}, {27.9f, ""},     {0.0f, ""}};
    for (const auto& c : cases) EXPECT_EQ(AiPlayerControl::EscapeLabel(c.distance), c.label) << c.distance;
}

TEST(OffenderEscort, SpeedFollowsThePlayerAndTheWayToTheTargetWithinItsBounds) {
    EXPECT_FLOAT_EQ(AiPlayerControl::EscortSpeed(50.0f, 40.0f), 25.5f);
    EXPECT_FLOAT_EQ(AiPlayerControl::EscortSpeed(0.0f, 10.0f), 18.0f);     // a standing player: the floor
    EXPECT_FLOAT_EQ(AiPlayerControl::EscortSpeed(200.0f, 140.0f), 80.0f);  // far behind a fast player: the cap
}

TEST(RivalRubberBand, AheadOrNearTheEndARivalSlowsDown) {
    constexpr float kPlayer = 180.0f;  // km/h
    constexpr float kFloor = 26.0f;    // the speed floor once it has risen
    const float behind = AiRacerControl::DivisorGoal(3.5f, 0.0f, false);
    const float ahead = AiRacerControl::DivisorGoal(3.5f, 0.0f, true);
    const float nearTheEnd = AiRacerControl::DivisorGoal(3.5f, 1.0f, false);
    EXPECT_NEAR(AiRacerControl::RacingSpeed(kPlayer, behind, kFloor), 64.3f, 0.05f);
    EXPECT_FLOAT_EQ(AiRacerControl::RacingSpeed(kPlayer, ahead, kFloor), kFloor);  // 21.4, raised to the floor
    EXPECT_NEAR(AiRacerControl::RacingSpeed(kPlayer, nearTheEnd, kFloor), 28.6f, 0.05f);
    // At the start the floor is still 0, and a stopped player holds the rivals only until it rises.
    EXPECT_FLOAT_EQ(AiRacerControl::RacingSpeed(0.0f, behind, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(AiRacerControl::RacingSpeed(0.0f, behind, 13.0f), 13.0f);
    EXPECT_FLOAT_EQ(AiRacerControl::RacingSpeed(kPlayer, 1.0f, kFloor), 80.0f);
}

TEST(RivalRoaming, SpeedGrowsWithTheWayToTheWaypoint) {
    EXPECT_NEAR(AiRacerControl::RoamingSpeed(400.0f), 44.4f, 0.05f);
    EXPECT_FLOAT_EQ(AiRacerControl::RoamingSpeed(15.0f), 25.0f);
    EXPECT_FLOAT_EQ(AiRacerControl::RoamingSpeed(2000.0f), 80.0f);
}

TEST(RivalRoaming, PullsUpForACarInItsLaneWithinItsStoppingDistance) {
    constexpr float kBraking = AiRacerControl::kRoamAcceleration;
    const Vector3 at{10.0f, 0.0f, -20.0f}, north{0.0f, 0.0f, 1.0f};
    const struct {
        float speed;  // m/s
        Vector3 other;
        bool inTheWay;
    } cases[] = {
        {25.0f, {10.0f, 1.0f, -8.0f}, true},    // 12 m ahead: 6.25 m to stop and the margin
        {25.0f, {10.0f, 0.0f, -3.0f}, false},   // 17 m ahead: beyond them
        {50.0f, {10.0f, 0.0f, 10.0f}, true},    // 30 m ahead at twice the speed: 25 m to stop
        {25.0f, {13.0f, 0.0f, -12.0f}, true},   // 3 m aside: still in its lane
        {25.0f, {14.0f, 0.0f, -12.0f}, false},  // 4 m aside: beside it
        {25.0f, {10.0f, 0.0f, -25.0f}, false},  // behind it
        {0.0f, {10.0f, 0.0f, -12.0f}, true},    // standing: the margin alone
        {0.0f, {10.0f, 0.0f, -9.0f}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AiRacerControl::InTheWay(at, north, c.speed, kBraking, c.other), c.inTheWay)
            << c.speed << " m/s, other at " << c.other.x << " " << c.other.z;
    }
}

}  // namespace
}  // namespace skarveld
