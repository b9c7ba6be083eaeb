/*
 * Drives agents over the baked town mesh and holds them to their limits on speed, turning, braking
 * and arrival. The fixture owns an engine with a navigation system and an empty scene; a test
 * spawns an agent, sets its limits, gives it a destination and ticks the engine by fixed amounts.
 * DriveToRest does the ticking for whole journeys and checks each frame, with FrameBound as its
 * time limit, while tests of halting or odd values tick by hand. The mesh has to be baked before
 * the first agent is asked anything. The last test builds its own engine to show an agent with no
 * mesh at all.
 */
#include "platform/navigation/nav_mesh_agent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/navigation/nav_mesh_system.h"
#include "platform/navigation/town.h"
#include "platform/scene/engine.h"

namespace skarveld {
namespace {

constexpr float kFrame = 1.0f / 60.0f;  // s

// Drops y, so height differences don't count. FlatDistance passes it a difference of positions,
// which turns the same formula into a distance: (3, 7, 4) gives 5.
float FlatSpeed(const Vector3& v) { return std::hypot(v.x, v.z); }
/// The mesh lies up to a cell height above the ground it was baked from, so arrival is judged in the plane.
float FlatDistance(const Vector3& a, const Vector3& b) { return FlatSpeed(a - b); }

class NavMeshAgentTest : public ::testing::Test {
protected:
    // The system is added and baked before the scene is loaded, so an agent has a mesh from the
    // moment it exists. The engine takes ownership; `navigation` and `scene` merely point into it.
    void SetUp() override {
        navigation = &engine.AddSystem(std::make_unique<NavMeshSystem>());
        navigation->Bake(testing::TownGeometry(), testing::TownSettings());
        engine.Scenes().Register(0, "Town", [](Scene&) {});
        scene = &engine.Scenes().LoadSceneNow(0);
    }

    // The position is set before the component is added, because tests ask IsOnNavMesh and
    // SetDestination straight away with no frame in between.
    NavMeshAgent& Spawn(const Vector3& at) {
        Object& car = scene->CreateObject("Car");
        car.SetPosition(at);
        return car.AddComponent<NavMeshAgent>();
    }

    /// Runs frames until the agent has come to rest at the end of its path, checking on every frame that it
    /// stays on the mesh, within its top speed and within its turning rate. Returns the frames it took, or -1.
    int DriveToRest(NavMeshAgent& agent, int maxFrames) {
        for (int frame = 1; frame <= maxFrames; ++frame) {
            // Read before the tick, so that the angle below is the turn of this one frame.
            const Quaternion before = agent.GameObject().Rotation();
            engine.Tick(kFrame);
            const Vector3 at = agent.GameObject().Position();
            NavMeshHit hit;
            // Finiteness is tested first, which keeps a NaN out of the mesh query. The 0.2 m
            // leaves room for the mesh lying a little above the ground.
            if (!IsFinite(at) || !navigation->SamplePosition(at, hit, 0.2f)) {
                ADD_FAILURE() << "frame " << frame << ": off the mesh at " << at.x << ", " << at.z;
                return -1;
            }
            const float speed = FlatSpeed(agent.Velocity());
            if (speed > agent.Speed() + 1e-3f) {
                ADD_FAILURE() << "frame " << frame << ": " << speed << " m/s is over the top speed";
                return -1;
            }
            const float turned = Angle(before, agent.GameObject().Rotation());
            // At 180 degrees a second one frame allows 3 degrees; the extra 0.05 absorbs rounding.
            if (turned > agent.AngularSpeed() * kFrame + 0.05f) {
                ADD_FAILURE() << "frame " << frame << ": turned " << turned << " degrees in one frame";
                return -1;
            }
            // A maximum that is not reset between calls, so it also covers earlier drives in the
            // same test.
            topSpeed = std::max(topSpeed, speed);
            // Low speed alone would also fit an agent that has not set off, and a short remaining
            // distance alone one that is still rolling in. Frames count from 1, which lets callers
            // test for success with > 0.
            if (agent.HasPath() && agent.RemainingDistance() <= agent.StoppingDistance() + 0.05f &&
                Magnitude(agent.Velocity()) < 1e-3f)
                return frame;
        }
        ADD_FAILURE() << "not at rest after " << maxFrames << " frames";
        return -1;
    }

    /// Enough frames to cover a path at top speed, speed up and brake, with a second to spare.
    static int FrameBound(float pathLength, const NavMeshAgent& agent) {
        // For 80 m at 10 m/s and 5 m/s² this gives 8 + 4 + 1 = 13 s, about 780 frames. Speed and
        // acceleration must be above zero, or the cast to int has no valid result.
        const float seconds = pathLength / agent.Speed() + 2.0f * agent.Speed() / agent.Acceleration() + 1.0f;
        return static_cast<int>(std::ceil(seconds / kFrame));
    }

    Engine engine;
    NavMeshSystem* navigation = nullptr;
    Scene* scene = nullptr;
    float topSpeed = 0.0f;  // m/s, the fastest the agent went in `DriveToRest`
};

TEST_F(NavMeshAgentTest, ReachesItsDestinationWithinItsLimits) {
    NavMeshAgent& agent = Spawn({25, 0, 0});
    agent.SetSpeed(8.0f);
    agent.SetAcceleration(10.0f);
    agent.SetAngularSpeed(180.0f);
    const Vector3 destination{75, 0, 100};
    ASSERT_TRUE(agent.IsOnNavMesh());
    ASSERT_TRUE(agent.SetDestination(destination));
    EXPECT_EQ(agent.PathStatus(), NavMeshPathStatus::Complete);
    EXPECT_FALSE(agent.PathPending());
    NavMeshPath path;
    ASSERT_TRUE(navigation->CalculatePath({25, 0, 0}, destination, path));
    // Before any frame has run, the agent must already report the length of the route that the
    // mesh computes on its own.
    EXPECT_NEAR(agent.RemainingDistance(), path.Length(), 0.5f);

    EXPECT_GT(DriveToRest(agent, FrameBound(path.Length(), agent)), 0);
    EXPECT_LT(FlatDistance(agent.GameObject().Position(), destination), 0.1f);
    EXPECT_GT(topSpeed, 0.95f * agent.Speed()) << "it should drive at its speed, not crawl";
}

TEST_F(NavMeshAgentTest, StopsAtTheStoppingDistanceAndStays) {
    // The rest points expected are x = 40, 37.5 and 34. Each round spawns its own agent, so no
    // speed or path carries over.
    for (float stopping : {0.0f, 2.5f, 6.0f}) {
        SCOPED_TRACE(stopping);
        NavMeshAgent& agent = Spawn({10, 0, 0});
        agent.SetSpeed(10.0f);
        agent.SetStoppingDistance(stopping);
        const Vector3 destination{40, 0, 0};
        ASSERT_TRUE(agent.SetDestination(destination));
        ASSERT_GT(DriveToRest(agent, FrameBound(30.0f, agent)), 0);
        const Vector3 rest = agent.GameObject().Position();
        EXPECT_NEAR(FlatDistance(rest, destination), stopping, 0.1f);
        for (int i = 0; i < 60; ++i) engine.Tick(kFrame);
        EXPECT_LT(Distance(agent.GameObject().Position(), rest), 1e-4f) << "it creeps after stopping";
        agent.GameObject().Destroy();
    }
}

TEST_F(NavMeshAgentTest, SwitchingOffHaltsItAtOnce) {
    NavMeshAgent& agent = Spawn({10, 0, 0});
    agent.SetSpeed(10.0f);
    ASSERT_TRUE(agent.SetDestination({90, 0, 0}));
    for (int i = 0; i < 60; ++i) engine.Tick(kFrame);
    agent.SetEnabled(false);
    // Read after the switch with no frame in between, so the equality below allows no braking
    // distance at all.
    const Vector3 halted = agent.GameObject().Position();
    for (int i = 0; i < 60; ++i) engine.Tick(kFrame);
    EXPECT_EQ(agent.GameObject().Position(), halted);
    EXPECT_EQ(agent.Velocity(), Vec3::Zero);
    EXPECT_FALSE(agent.HasPath());
    EXPECT_FALSE(agent.SetDestination({90, 0, 0})) << "a switched-off agent takes no destination";

    agent.SetEnabled(true);
    // Switching off dropped the path, so a new destination is needed. 80 m is the whole way from x
    // = 10 and therefore more than what is left.
    ASSERT_TRUE(agent.SetDestination({90, 0, 0}));
    EXPECT_GT(DriveToRest(agent, FrameBound(80.0f, agent)), 0);
}

TEST_F(NavMeshAgentTest, AStoppedAgentBrakesKeepsItsPathAndDrivesOn) {
    NavMeshAgent& agent = Spawn({10, 0, 0});
    agent.SetSpeed(10.0f);
    agent.SetAcceleration(5.0f);
    ASSERT_TRUE(agent.SetDestination({90, 0, 0}));
    // Reaching 10 m/s at 5 m/s² takes 120 frames and 10 m; the other 30 frames run at constant
    // speed. About 15 of the 80 m are used, so braking for the destination has not begun.
    for (int i = 0; i < 150; ++i) engine.Tick(kFrame);
    ASSERT_NEAR(FlatSpeed(agent.Velocity()), 10.0f, 0.01f);

    agent.SetStopped(true);
    const int brakingFrames = static_cast<int>(std::ceil(10.0f / 5.0f / kFrame)) + 2;
    for (int i = 0; i < brakingFrames; ++i) {
        const float before = FlatSpeed(agent.Velocity());
        engine.Tick(kFrame);
        // One frame may take off 5 / 60 ≈ 0.083 m/s, which rules out the instant halt that
        // switching off gives.
        EXPECT_LE(before - FlatSpeed(agent.Velocity()), 5.0f * kFrame + 1e-3f) << "it brakes harder than it may";
    }
    EXPECT_EQ(agent.Velocity(), Vec3::Zero);
    EXPECT_TRUE(agent.HasPath());
    const Vector3 halted = agent.GameObject().Position();
    engine.Tick(kFrame);
    EXPECT_EQ(agent.GameObject().Position(), halted);

    // No new destination is set: clearing the flag must be enough to resume the path it kept.
    agent.SetStopped(false);
    EXPECT_GT(DriveToRest(agent, FrameBound(80.0f, agent)), 0);
    EXPECT_LT(FlatDistance(agent.GameObject().Position(), {90, 0, 0}), 0.1f);
}

TEST_F(NavMeshAgentTest, DegenerateValuesNeverMakeANumberThatIsNot) {
    struct Case {
        const char* name;
        std::function<void(NavMeshAgent&)> setUp;
        Vector3 destination;
        bool moves;
    };
    // Values that are not finite read as zero, so a NaN speed holds the agent still, while an
    // infinite stopping distance becomes zero and lets it drive. The turning-rate case aims into
    // the block beside the road, so the agent can only get near, but it must move without turning.
    const Case cases[] = {
        {"zero speed", [](NavMeshAgent& a) { a.SetSpeed(0.0f); }, {40, 0, 0}, false},
        {"speed not a number", [](NavMeshAgent& a) { a.SetSpeed(std::nanf("")); }, {40, 0, 0}, false},
        {"zero acceleration", [](NavMeshAgent& a) { a.SetAcceleration(0.0f); }, {40, 0, 0}, false},
        {"zero turning rate", [](NavMeshAgent& a) { a.SetAngularSpeed(0.0f); }, {10, 0, 40}, true},
        {"destination where it stands", [](NavMeshAgent&) {}, {10, 0, 0}, false},
        {"infinite stopping distance",
         [](NavMeshAgent& a) { a.SetStoppingDistance(std::numeric_limits<float>::infinity()); },
         {40, 0, 0},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshAgent& agent = Spawn({10, 0, 0});
        c.setUp(agent);
        const Vector3 start = agent.GameObject().Position();
        const Quaternion facing = agent.GameObject().Rotation();
        agent.SetDestination(c.destination);
        // Every third frame has zero length, which leaves 160 frames or about 2.7 s to travel. The
        // count is fixed because FrameBound can't serve the cases with zero speed or acceleration.
        for (int i = 0; i < 240; ++i) {
            engine.Tick(i % 3 == 0 ? 0.0f : kFrame);  // frames of no time happen in normal play
            ASSERT_TRUE(IsFinite(agent.GameObject().Position()));
            ASSERT_TRUE(IsFinite(agent.Velocity()));
            ASSERT_TRUE(std::isfinite(agent.RemainingDistance()));
            const Quaternion q = agent.GameObject().Rotation();
            ASSERT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w));
        }
        EXPECT_EQ(Distance(agent.GameObject().Position(), start) > 0.5f, c.moves);
        // Tied to the case by its name, so the two strings must be changed together.
        if (std::string_view(c.name) == "zero turning rate") {
            EXPECT_LT(Angle(facing, agent.GameObject().Rotation()), 1e-3f);
        }
        agent.GameObject().Destroy();
    }
}

TEST_F(NavMeshAgentTest, ValuesThatAreNotRealOrNegativeReadAsZero) {
    NavMeshAgent& agent = Spawn({10, 0, 0});
    struct Case {
        void (NavMeshAgent::*set)(float);
        float (NavMeshAgent::*get)() const;
    };
    const Case cases[] = {{&NavMeshAgent::SetSpeed, &NavMeshAgent::Speed},
                          {&NavMeshAgent::SetAngularSpeed, &NavMeshAgent::AngularSpeed},
                          {&NavMeshAgent::SetAcceleration, &NavMeshAgent::Acceleration},
                          {&NavMeshAgent::SetStoppingDistance, &NavMeshAgent::StoppingDistance}};
    for (const Case& c : cases) {
        // Setting 7 before each bad value tells the outcomes apart: a setter that ignored the bad
        // value would leave 7, not 0.
        for (float bad : {std::nanf(""), std::numeric_limits<float>::infinity(), -3.0f}) {
            (agent.*c.set)(7.0f);
            (agent.*c.set)(bad);
            EXPECT_EQ((agent.*c.get)(), 0.0f) << bad;
        }
    }
}

TEST_F(NavMeshAgentTest, WithoutAutoBrakingItArrivesFastAndComesToRestBeyond) {
    NavMeshAgent& agent = Spawn({10, 0, 0});
    agent.SetSpeed(10.0f);
    agent.SetAcceleration(10.0f);
    agent.SetAutoBraking(false);
    ASSERT_TRUE(agent.SetDestination({40, 0, 0}));
    // Stays at -1 until the end is reached, so an agent that never gets there fails the speed
    // check below.
    float speedAtEnd = -1.0f;
    float farthest = 0.0f;
    // Ten seconds are ample: 1 s and 5 m to reach 10 m/s, 2.5 s for the other 25 m and 1 s to
    // coast out.
    for (int i = 0; i < 600; ++i) {
        engine.Tick(kFrame);
        const float x = agent.GameObject().Position().x;
        if (speedAtEnd < 0.0f && x >= 40.0f - 0.2f) speedAtEnd = FlatSpeed(agent.Velocity());
        farthest = std::max(farthest, x);
    }
    EXPECT_GT(speedAtEnd, 9.0f);
    EXPECT_EQ(agent.Velocity(), Vec3::Zero) << "it must settle, not swing about the end";
    // Coasting from 10 m/s at 10 m/s² takes 5 m.
    EXPECT_LT(farthest, 40.0f + 5.0f + 0.5f);
    // Resting at the farthest x it ever had shows that it did not turn back.
    EXPECT_NEAR(agent.GameObject().Position().x, farthest, 1e-3f);
}

TEST_F(NavMeshAgentTest, AReplacedMeshPlacesTheAgentAgain) {
    NavMeshAgent& agent = Spawn({10, 0, 0});
    ASSERT_TRUE(agent.SetDestination({90, 0, 0}));
    for (int i = 0; i < 30; ++i) engine.Tick(kFrame);
    // The new mesh is the far patch alone, from x = 200 to 220, so nothing is left under an agent
    // half a second away from x = 10.
    NavMeshGeometry island;
    island.AddGround(testing::kIsland.Min().x, testing::kIsland.Min().z, testing::kIsland.Max().x,
                     testing::kIsland.Max().z);
    navigation->Bake(island, testing::TownSettings());
    const Vector3 before = agent.GameObject().Position();
    for (int i = 0; i < 30; ++i) engine.Tick(kFrame);
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_EQ(agent.GameObject().Position(), before);
    ASSERT_TRUE(agent.Warp(testing::kIsland.center));
    EXPECT_TRUE(agent.SetDestination(testing::kIsland.center + Vector3(5, 0, 5)));
}

TEST_F(NavMeshAgentTest, ALongFrameStillMovesItAlongThePath) {
    NavMeshAgent& agent = Spawn({10, 0, 0});
    agent.SetSpeed(80.0f);
    agent.SetAcceleration(800.0f);
    ASSERT_TRUE(agent.SetDestination({90, 0, 0}));
    // 80 m/s is reached in 0.1 s over 4 m, and braking takes the same, so the trip ideally needs
    // 0.1 + 0.9 + 0.1 = 1.1 s. The four frames together must last at least that long.
    for (int i = 0; i < 4; ++i) engine.Tick(TimeState::kMaximumDeltaTime);
    EXPECT_LT(FlatDistance(agent.GameObject().Position(), {90, 0, 0}), 0.1f);
}

TEST_F(NavMeshAgentTest, OffTheMeshItWaitsUntilWarpedOn) {
    NavMeshAgent& agent = Spawn({25, 0, 25});  // in an empty lot
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({25, 0, 0}));
    for (int i = 0; i < 30; ++i) engine.Tick(kFrame);
    EXPECT_EQ(agent.GameObject().Position(), Vector3(25, 0, 25));

    // A warp that finds no mesh near its target fails as a whole: the position stays as it was.
    EXPECT_FALSE(agent.Warp({600, 0, 600}));
    EXPECT_EQ(agent.GameObject().Position(), Vector3(25, 0, 25));

    ASSERT_TRUE(agent.Warp({25, 0.5f, 1}));
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.HasPath());
    EXPECT_LT(Distance(agent.GameObject().Position(), {25, 0, 1}), 0.3f);
    EXPECT_TRUE(agent.SetDestination({25, 0, 50}));
}

TEST_F(NavMeshAgentTest, APartialPathEndsAtTheRoadNearestTheTarget) {
    NavMeshAgent& agent = Spawn({25, 0, 0});
    // A target off the mesh is still accepted. The lot's centre is 20.5 m from the walkable edge
    // on each side, and the end expected is the edge of the road the agent stands on, at z = 4.5.
    ASSERT_TRUE(agent.SetDestination({25, 0, 25}));
    EXPECT_EQ(agent.PathStatus(), NavMeshPathStatus::Partial);
    ASSERT_GT(DriveToRest(agent, FrameBound(10.0f, agent)), 0);
    EXPECT_NEAR(agent.GameObject().Position().z, testing::kRoadHalfWidth - 0.5f, 0.6f);
}

TEST_F(NavMeshAgentTest, AMovedAgentDrivesOnFromWhereItWasPut) {
    NavMeshAgent& agent = Spawn({10, 0, 0});
    agent.SetSpeed(10.0f);
    const Vector3 destination{90, 0, 0};
    ASSERT_TRUE(agent.SetDestination(destination));
    for (int i = 0; i < 60; ++i) engine.Tick(kFrame);
    const Vector3 put{0, 0, 40};
    agent.GameObject().SetPosition(put);
    engine.Tick(kFrame);
    // One frame at 10 m/s covers 0.17 m, so the agent must still be beside `put` and not back on
    // its old route.
    EXPECT_LT(FlatDistance(agent.GameObject().Position(), put), 10.0f * kFrame + 0.1f);
    EXPECT_TRUE(agent.HasPath());
    // 40 m down the side road and 90 m along the main one make 130 m; cutting the corner only
    // shortens that.
    EXPECT_GT(DriveToRest(agent, FrameBound(130.0f, agent)), 0);
    EXPECT_LT(FlatDistance(agent.GameObject().Position(), destination), 0.1f);
}

// Stays clear of the fixture, whose SetUp would add a navigation system. Without one the calls
// must fail and leave the object at its default position.
TEST(NavMeshAgentWithoutMesh, StandsStillAndTakesNoDestination) {
    Engine engine;
    engine.Scenes().Register(0, "Empty", [](Scene&) {});
    Scene& scene = engine.Scenes().LoadSceneNow(0);
    NavMeshAgent& agent = scene.CreateObject("Car").AddComponent<NavMeshAgent>();
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({1, 0, 1}));
    EXPECT_FALSE(agent.Warp({1, 0, 1}));
    engine.Tick(kFrame);
    EXPECT_EQ(agent.GameObject().Position(), Vec3::Zero);
}

}  // namespace
}  // namespace skarveld
