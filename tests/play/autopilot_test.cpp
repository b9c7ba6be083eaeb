#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "core/game_control.h"
#include "platform/navigation/nav_mesh_path.h"
#include "platform/navigation/nav_mesh_system.h"
#include "platform/scene/object.h"
#include "support/autopilot.h"
#include "support/game_harness.h"

namespace skarveld {
namespace {

constexpr float kRouteLength = 300.0f;    // m along the roads from the first spawn
constexpr float kRouteTolerance = 60.0f;  // m either way that a chosen goal may miss it by
constexpr int kCandidateBearings = 24;    // directions tried around the spawn
constexpr float kSnapDistance = 25.0f;    // m from a tried point to the road it snaps to
constexpr std::size_t kMinCorners = 3;    // start, a turn and the goal
constexpr int kMaxDriveFrames = 60 * 75;  // 75 s at 60 frames a second: over 14 km/h on average

/// A point on the roads whose route from `from` is close to `length` metres long and turns at least
/// once, so that the drive steers through a junction.
std::optional<Vector3> GoalAlongTheRoads(const NavMeshSystem& navigation, const Vector3& from, float length) {
    std::optional<Vector3> best;
    float bestMiss = kRouteTolerance;
    for (float reach : {length * 0.6f, length * 0.8f, length}) {
        for (int i = 0; i < kCandidateBearings; ++i) {
            const float bearing = 6.2831853f * static_cast<float>(i) / kCandidateBearings;
            NavMeshHit hit;
            const Vector3 tried = from + Vector3(std::sin(bearing), 0.0f, std::cos(bearing)) * reach;
            if (!navigation.SamplePosition(tried, hit, kSnapDistance)) continue;
            NavMeshPath path;
            if (!navigation.CalculatePath(from, hit.position, path) || path.Status() != NavMeshPathStatus::Complete) {
                continue;
            }
            const float miss = std::fabs(path.Length() - length);
            if (path.Corners().size() >= kMinCorners && miss < bestMiss) {
                bestMiss = miss;
                best = hit.position;
            }
        }
    }
    return best;
}

/// Boots the game and waits until the player's car stands on its wheels at the first spawn point; null
/// when the game never got there.
GameControl* OnItsWheels(testing::GameHarness& game) {
    constexpr int kMostSpawnFrames = 300;
    constexpr float kSettleSeconds = 1.5f;
    if (!game.BootIntoGame()) return nullptr;
    GameControl* control = game.GetEngine().FindObjectOfType<GameControl>(true);
    if (control == nullptr || !game.RunUntilCarSpawned(kMostSpawnFrames)) return nullptr;
    game.RunSeconds(kSettleSeconds);
    return control;
}

TEST(Autopilot, DrivesFromTheFirstSpawnToAPointThreeHundredMetresAlongTheRoadsWithoutTipping) {
    testing::GameHarness game;
    GameControl* control = OnItsWheels(game);
    ASSERT_NE(control, nullptr);

    const NavMeshSystem* navigation = game.GetEngine().System<NavMeshSystem>();
    ASSERT_NE(navigation, nullptr);
    const Vector3 start = control->GameObject().Position();
    const std::optional<Vector3> goal = GoalAlongTheRoads(*navigation, start, kRouteLength);
    ASSERT_TRUE(goal) << "no road point about " << kRouteLength << " m from the spawn";

    testing::Autopilot pilot(game);
    ASSERT_TRUE(pilot.PlanTo(*goal));
    EXPECT_NEAR(pilot.RouteLength(), kRouteLength, kRouteTolerance);
    const bool arrived = pilot.Drive(kMaxDriveFrames);
    const Vector3 end = pilot.CarPosition();
    EXPECT_TRUE(arrived) << "stopped at (" << end.x << ", " << end.z << "), " << glm::length(*goal - end)
                         << " m short after " << pilot.FramesDriven() << " frames";
    EXPECT_FALSE(pilot.EverTipped());
}

// A chase starts with the offender at the car's back as often as ahead of it: a quick driver turns round
// on the street by backing up, rather than sweeping a full circle into the kerb and backing out of it.
TEST(Autopilot, AQuickDriverWhoseWayLiesBehindTurnsRoundByBackingUp) {
    constexpr float kBehind = 40.0f;         // m behind the car on its street
    constexpr float kOnTheStreet = 6.0f;     // m from that point to the road it snaps to
    constexpr int kStandingFrames = 40;      // as patient as the cop chase's driver
    constexpr int kMaxTurnFrames = 60 * 20;  // the turn and the short drive back
    constexpr float kBackwards = -0.02f;     // m moved against the car's nose in a frame that counts as backing
    testing::GameHarness game;
    GameControl* control = OnItsWheels(game);
    ASSERT_NE(control, nullptr);

    const Object& car = control->GameObject();
    const Vector3 nose = glm::normalize(Vector3(car.Forward().x, 0.0f, car.Forward().z));
    NavMeshHit behind;
    ASSERT_TRUE(game.GetEngine().System<NavMeshSystem>()->SamplePosition(car.Position() - nose * kBehind, behind,
                                                                         kOnTheStreet));
    testing::Autopilot pilot(game);
    pilot.SetQuickRecovery(kStandingFrames);
    ASSERT_TRUE(pilot.PlanTo(behind.position));
    bool backed = false, arrived = false;
    for (int frame = 0; frame < kMaxTurnFrames && !arrived; ++frame) {
        const Vector3 from = car.Position();
        const Vector3 facing = car.Forward();
        arrived = pilot.Drive(1);
        backed = backed || glm::dot(car.Position() - from, facing) < kBackwards;
    }
    EXPECT_TRUE(arrived) << glm::length(behind.position - car.Position()) << " m short";
    EXPECT_TRUE(backed) << "the car turned round going forward";
    EXPECT_EQ(pilot.BackOuts(), 0) << "the car stood against something";
    EXPECT_FALSE(pilot.EverTipped());
}

}  // namespace
}  // namespace skarveld
