/*
 * Pins down the conventions of the math library: which way turns go, the order of Euler angles,
 * and what degenerate input gives. Rotations are compared by what they do to a vector, since a
 * quaternion and its negative stand for the same rotation.
 */
#include <gtest/gtest.h>

#include "platform/math/math.h"

namespace skarveld {
namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Math, YawTurnsRightAndPitchDipsTheNose) {
    ExpectNear(Euler(0, 90, 0) * Vec3::Forward, Vec3::Right);
    ExpectNear(Euler(90, 0, 0) * Vec3::Forward, -Vec3::Up);
    // Roll about forward: positive z turns the right side up... and x right to y up.
    ExpectNear(Euler(0, 0, 90) * Vec3::Right, Vec3::Up);
}

TEST(Math, EulerAppliesZThenXThenY) {
    Quaternion combined = Euler(30, 40, 50);
    // Products act from right to left on a vector: 50 degrees about z, then 30 about x, then 40
    // about y.
    Quaternion stepwise = AngleAxis(40, Vec3::Up) * AngleAxis(30, Vec3::Right) * AngleAxis(50, Vec3::Forward);
    Vector3 probe(0.3f, -0.2f, 0.9f);
    ExpectNear(combined * probe, stepwise * probe);
}

TEST(Math, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vector3 in;
        Vector3 out;
    };
    const Case cases[] = {
        {{10, 20, 30}, {10, 20, 30}}, {{-10, -20, -30}, {350, 340, 330}},
        {{0, 370, 0}, {0, 10, 0}},    {{45, 200, 0}, {45, 200, 0}},
        {{0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        Vector3 back = EulerAngles(Euler(c.in));
        ExpectNear(back, c.out, 1e-2f);
        // The range is half open, so a full turn has to read as 0 and not 360.
        EXPECT_TRUE(back.x >= 0 && back.x < 360 && back.y >= 0 && back.y < 360 && back.z >= 0 && back.z < 360);
    }
    // Straight down: the angles still rebuild the same rotation.
    Quaternion down = Euler(90, 30, 0);
    // At a pitch of 90 yaw and roll turn about the same axis, so the angles may come back
    // different.
    ExpectNear(Euler(EulerAngles(down)) * Vec3::Forward, down * Vec3::Forward);
}

TEST(Math, DegenerateInputsGiveNoNaN) {
    EXPECT_EQ(Normalized(Vector3(0.0f)), Vector3(0.0f));
    EXPECT_EQ(LookRotation(Vector3(0.0f)), Identity());
    // Looking straight up leaves the usual up vector no help in choosing a roll.
    EXPECT_TRUE(IsFinite(LookRotation(Vec3::Up) * Vec3::Forward));
    EXPECT_EQ(Angle(Vector3(0.0f), Vec3::Up), 0.0f);
    EXPECT_EQ(AngleAxis(30, Vector3(0.0f)), Identity());
    EXPECT_EQ(Mathf::InverseLerp(2, 2, 5), 0.0f);
    float velocity = 0;
    // With no time passed the value stays at 1.
    EXPECT_EQ(Mathf::SmoothDamp(1, 5, velocity, 0.3f, 0.0f), 1.0f);
    // Opposite vectors have no single turning axis, so only a finite result is asked for.
    EXPECT_TRUE(IsFinite(FromToRotation(Vec3::Up, -Vec3::Up) * Vec3::Up));
}

TEST(Math, AnglesAndInterpolation) {
    // The shorter way round from 350 to 10 is 20 forwards, not 340 back.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 2), 10);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 360), 359);
    EXPECT_NEAR(SignedAngle(Vec3::Forward, Vec3::Right, Vec3::Up), 90, 1e-3);
    ExpectNear(LookRotation(Vec3::Right) * Vec3::Forward, Vec3::Right);
}

}  // namespace
}  // namespace skarveld
