// The traffic's rules on a small road graph of their own: two straight roads side by side, joined at
// both ends, on a flat floor, with the zone and two bare traffic cars on their wheels.

#include <gtest/gtest.h>

#include <cmath>

#include "car/follow_steering.h"
#include "core/traffic_car_control.h"
#include "core/traffic_car_sensor.h"
#include "core/traffic_control.h"
#include "core/waypoint_connect_point.h"
#include "core/waypoint_connector.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/engine.h"

namespace skarveld {
namespace {

// Tests traffic by stepping the engine by hand. For each TrafficRules test the fixture's
// constructor loads a scene through Build, which leaves pointers to the roads, junctions, zone and
// cars in the fixture. A test then writes car, zone or blocker state and calls Step, so that the
// next fixed steps act on it, and reads the same objects again. Place only writes a car's route
// into its fields, so a Step has to follow before the car's position means anything. The last test
// does without the fixture and calls FollowSteering directly on bare objects, with no engine tick.
constexpr int kRoadWaypoints = 6;
constexpr float kSpacing = 22.0f;    // m between waypoints
constexpr float kRoadApart = 60.0f;  // m between the two roads

/// Binds the zone for the cars of the fixture scene.
class RulesInstaller final : public Component, public Installer {
public:
    void InstallBindings(Container& container) override {
        // The zone is looked up when the bindings are installed, not when this component is added,
        // because Build creates the installer before the zone. With no zone in the scene nothing
        // is bound.
        if (auto zone = GameObject().GetScene().FindAll<TrafficControl>(true); !zone.empty())
            container.BindInstance<TrafficControl>(*zone.front());
    }
};

// Filled by Build; the scene holds the objects. Both roads span z = 0 to 110 but count their
// waypoints in opposite directions: index 0 is at z = 0 on oneLane and at z = 110 on twoLane. So
// south joins oneLane's first end to twoLane's last, and north joins oneLane's last end to
// twoLane's first.
struct Graph {
    Object* oneLane = nullptr;  ///< Runs north along x = 0; extra distance 1 m.
    Object* twoLane = nullptr;  ///< Runs south along x = 60.
    WaypointConnector* south = nullptr;
    WaypointConnector* north = nullptr;
};

// gtest constructs a new fixture for each test, so a junction or car changed by one test is not
// seen by the next. Members are initialised before the constructor's body runs, which is why Build
// may write graph, zone and cars while the scene loads there.
class TrafficRules : public ::testing::Test {
protected:
    TrafficRules() {
        engine.Scenes().Register(0, "Rules", [this](Scene& scene) { Build(scene); });
        engine.Scenes().LoadSceneNow(0);
        Step(15);  // past the zone's first placement of the pool
    }

    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) engine.Tick(TimeState::kFixedDeltaTime);
    }

    Object& Road(Scene& scene, const char* name, float x, bool northward, bool twoLanes, float more) {
        Object& road = scene.CreateObject(name);
        for (int i = 0; i < kRoadWaypoints; ++i) {
            Object& waypoint = scene.CreateObject("Waypoint " + std::to_string(i), &road);
            waypoint.SetTag("Waypoint");
            // Index 1 lies at z = 22 on a northward road and at (6 - 1 - 1) * 22 = 88 on a
            // southward one. The yaw below turns along with it, so a waypoint always faces the
            // next higher index.
            const float z = (northward ? i : kRoadWaypoints - 1 - i) * kSpacing;
            waypoint.SetPositionAndRotation({x, 0.5f, z}, Euler(0.0f, northward ? 0.0f : 180.0f, 0.0f));
            auto& trigger = waypoint.AddComponent<SphereCollider>();
            trigger.SetTrigger(true);
        }
        // Only the two end waypoints get a connect point, so a road's settings have to be read
        // from one of its ends; Place and the lane test use child 0.
        for (int end : {0, kRoadWaypoints - 1}) {
            auto& point = road.Child(end)->AddComponent<WaypointConnectPoint>();
            point.FirstWaypoint = end == 0;
            point.TwoLineWay = twoLanes;
            point.MoreDistanceToCenter = more;
        }
        return road;
    }

    // Links in both directions: the junction lists the end, and the end points back to its
    // junction. The end must already carry a WaypointConnectPoint, so Road has to have built it
    // and it must be child 0 or the last child.
    void Join(WaypointConnector& junction, Object& end) {
        junction.ConnectPoint.emplace_back(&end);
        end.GetComponent<WaypointConnectPoint>()->WaysConnector = &junction;
    }

    TrafficCarControl& Car(Scene& scene, const std::string& name, const Vector3& at) {
        Object& car = scene.CreateObject(name);
        car.SetTag("TrafficCar");
        car.SetPosition(at);
        Rigidbody& body = car.AddComponent<Rigidbody>();
        body.SetMass(1400.0f);
        body.SetLinearDamping(0.7f);
        body.SetAngularDamping(2.0f);
        body.SetCenterOfMass({0.0f, 0.45f, 0.0f});
        BoxCollider& shell = car.AddComponent<BoxCollider>();
        shell.SetSize({1.8f, 1.0f, 4.2f});
        shell.SetCenter({0.0f, 0.8f, 0.0f});
        TrafficCarControl& control = car.AddComponent<TrafficCarControl>();
        control.LookAtObject = &scene.CreateObject("LookAt", &car);
        // Front pair first, left before right: 0 and 1 are the front wheels, 2 and 3 the rear
        // ones. The order carries over to control.Wheels, which the tests index directly.
        const Vector3 wheels[4] = {
            {-0.8f, 0.45f, 1.3f}, {0.8f, 0.45f, 1.3f}, {-0.8f, 0.45f, -1.3f}, {0.8f, 0.45f, -1.3f}};
        for (int k = 0; k < 4; ++k) {
            Object& place = scene.CreateObject("Wheel " + std::to_string(k), &car);
            place.SetLocalPosition(wheels[k]);
            WheelCollider& wheel = place.AddComponent<WheelCollider>();
            wheel.SetRadius(0.32f);
            wheel.SetSuspensionDistance(0.25f);
            wheel.SetSuspensionSpring({35000.0f, 4000.0f, 0.5f});
            wheel.SetForceAppPointDistance(0.36f);
            // The curve is a local copy, so the changed stiffness reaches the wheel only through
            // the setter below.
            WheelFrictionCurve sideways = wheel.SidewaysFriction();
            sideways.stiffness = 2.0f;
            wheel.SetSidewaysFriction(sideways);
            control.Wheels[static_cast<std::size_t>(k)] = &wheel;
        }
        Object& sensor = scene.CreateObject("FrontSensor", &car);
        // Centred 4.5 m ahead and 4 m long, the trigger covers 2.5 m to 6.5 m in front of the car.
        // The shell ends at 2.1 m, so an obstacle can stand in the trigger without touching the
        // car.
        sensor.SetLocalPosition({0.0f, 0.9f, 4.5f});
        auto& trigger = sensor.AddComponent<BoxCollider>();
        trigger.SetSize({1.2f, 1.4f, 4.0f});
        trigger.SetTrigger(true);
        sensor.AddComponent<TrafficCarSensor>().car = &control;
        return control;
    }

    // The order matters: the junctions need finished roads to join, and the zone and the pool must
    // exist before the cars are listed in one and parented to the other.
    void Build(Scene& scene) {
        scene.CreateObject("Installer").AddComponent<RulesInstaller>();
        Object& floor = scene.CreateObject("Floor");
        // A box 1 m high centred at y = -0.5 puts the driving surface at y = 0. x = 30 and z = 55
        // are the middle of the road graph.
        floor.SetPosition({30.0f, -0.5f, 55.0f});
        floor.AddComponent<BoxCollider>().SetSize({400.0f, 1.0f, 400.0f});
        graph.oneLane = &Road(scene, "OneLane", 0.0f, true, false, 1.0f);
        graph.twoLane = &Road(scene, "TwoLane", kRoadApart, false, true, 2.0f);
        Object& junctions = scene.CreateObject("Junctions");
        graph.south = &scene.CreateObject("South", &junctions).AddComponent<WaypointConnector>();
        graph.north = &scene.CreateObject("North", &junctions).AddComponent<WaypointConnector>();
        Join(*graph.south, *graph.oneLane->Child(0));
        Join(*graph.south, *graph.twoLane->Child(kRoadWaypoints - 1));
        Join(*graph.north, *graph.oneLane->Child(kRoadWaypoints - 1));
        Join(*graph.north, *graph.twoLane->Child(0));

        Object& zoneObject = scene.CreateObject("TrafficControl");
        Rigidbody& body = zoneObject.AddComponent<Rigidbody>();
        body.SetKinematic(true);
        auto& volume = zoneObject.AddComponent<BoxCollider>();
        // Reaches 250 m from the origin along x and z, which takes in both roads and the cars'
        // starting places. Tests that want something outside the zone therefore move it thousands
        // of metres away.
        volume.SetSize({500.0f, 20.0f, 500.0f});
        volume.SetTrigger(true);
        zone = &zoneObject.AddComponent<TrafficControl>();
        zone->ConnectorParent = &junctions;
        Object& pool = scene.CreateObject("Pool");
        zone->AllTrafficCarsParent = &pool;
        // Both cars start well off the roads, so a car found near the graph later must have been
        // moved there by a placement.
        cars[0] = &Car(scene, "Car A", {-200.0f, 1.0f, -150.0f});
        cars[1] = &Car(scene, "Car B", {-190.0f, 1.0f, -150.0f});
        for (TrafficCarControl* car : cars) {
            car->GameObject().SetParent(&pool);
            zone->SpawnedTrafficCars.emplace_back(&car->GameObject());
        }
    }

    /// A body tagged as the player's, parked far away until a test moves it in front of a car.
    Object& PlayerBlocker() {
        Object& blocker = engine.Scenes().LoadedScenes().front()->CreateObject("PlayerChassis");
        blocker.SetTag("Player");
        blocker.SetPosition({0.0f, 0.0f, -3000.0f});
        blocker.AddComponent<BoxCollider>().SetSize({1.8f, 1.2f, 4.0f});
        // Kinematic, so the blocker neither falls nor is pushed by a car and stays exactly where a
        // test puts it.
        blocker.AddComponent<Rigidbody>().SetKinematic(true);
        return blocker;
    }

    /// Puts a car on a waypoint in a lane and direction, as a placement would, and lets it land.
    void Place(TrafficCarControl& car, Object& road, int index, int line, bool backward) {
        const auto* settings = road.Child(0)->GetComponent<WaypointConnectPoint>();
        car.Target = road.Child(index);
        car.CurrentWayPoint = index;
        // Holds the last valid index rather than the number of waypoints: 5 for a road of six.
        car.CurrentWaypointParentChildCount = road.ChildCount() - 1;
        car.CurrentLine = line;
        car.LineOffset = TrafficCarControl::LaneOffset(line);
        car.MoreDistanceToCenterValue = TrafficCarControl::RoadOffset(line, settings->MoreDistanceToCenter);
        car.OppositeWay = backward;
        // Nothing in Place touches the car's transform. With this flag set, the next Step is
        // expected to put the car beside its waypoint, so callers step before they read a
        // position.
        car.ComeFromSpawner = true;
        car.CarLifeTime = 0.0f;
        car.GasPressed = 1;
        car.ComeFromConnector = false;
        car.CurrentConnector = Ref<WaypointConnector>();
    }

    Engine engine;
    Graph graph;
    TrafficControl* zone = nullptr;
    TrafficCarControl* cars[2] = {};
};

TEST_F(TrafficRules, ZoneCollectsItsWaypointsAndPlacesCarsOnlyOnThem) {
    EXPECT_EQ(zone->ActiveWaypointList.size(), static_cast<std::size_t>(kRoadWaypoints * 2));
    // The first placement, a moment after the start, put both cars on the graph.
    for (TrafficCarControl* car : cars) {
        ASSERT_TRUE(car->Target);
        EXPECT_TRUE(car->Target->Parent() == graph.oneLane || car->Target->Parent() == graph.twoLane);
        // The roads span z = 0 to 110, at most 55 m from the middle, which leaves 25 m to spare. A
        // car still at its starting z of -150 would be 205 m away and fail.
        EXPECT_LT(std::fabs(car->GameObject().Position().z - 55.0f), 80.0f) << "the car was moved onto its lane";
    }
    // Once the zone moves away from every waypoint, a re-route leaves the car as it is.
    zone->GameObject().SetPosition({0.0f, 0.0f, 5000.0f});
    // The zone's list changes only when the engine has run a step and seen the waypoints leave the
    // volume, so the emptiness check has to wait for it.
    Step();
    EXPECT_TRUE(zone->ActiveWaypointList.empty());
    const int before = zone->ReRouteCount;
    Object* target = cars[0]->Target.Get();
    zone->ResetAllTrafficCars();
    EXPECT_EQ(zone->ReRouteCount, before);
    EXPECT_EQ(cars[0]->Target.Get(), target);
    // A flag left set would have the next step treat the car as freshly placed, although no
    // waypoint was chosen for it.
    EXPECT_FALSE(cars[0]->ComeFromSpawner);
}

TEST_F(TrafficRules, LanesFollowTheRoadTheCarIsPlacedOn) {
    int laneOne = 0, backward = 0, draws = 400;
    for (int i = 0; i < draws; ++i) {
        // No step runs between draws, so the loop tests the choice of road, lane and direction
        // alone, read from the fields right after the call.
        zone->TrafficCarChangeRoute(cars[0]->GameObject());
        TrafficCarControl& car = *cars[0];
        const auto* settings = car.Target->Parent()->Child(0)->GetComponent<WaypointConnectPoint>();
        const float more = settings->MoreDistanceToCenter;
        if (!settings->TwoLineWay) {
            EXPECT_EQ(car.CurrentLine, 0);
            EXPECT_FLOAT_EQ(car.LineOffset + car.MoreDistanceToCenterValue, 2.6f + more);
        } else if (car.CurrentLine == 1) {
            ++laneOne;
            // With the two-lane road's extra distance of 2 m this is 6.6 + 2.5 = 9.1 m from the
            // waypoint line; the one-lane road above gives 2.6 + 1 = 3.6 m.
            EXPECT_FLOAT_EQ(car.LineOffset + car.MoreDistanceToCenterValue, 6.6f + 1.25f * more);
        }
        backward += car.OppositeWay ? 1 : 0;
        EXPECT_EQ(car.CurrentWaypointParentChildCount, kRoadWaypoints - 1);
        EXPECT_EQ(car.Target->SiblingIndex(), car.CurrentWayPoint);
    }
    // About half the two-lane placements (half of all draws) take lane 1; half of all drive backward.
    EXPECT_GT(laneOne, draws / 4 - 40);
    // Expected are 100 of 400 draws in lane 1 and 200 backward. The standard deviations are about
    // 8.7 and 10, so margins of 40 and 60 let random draws pass while a choice that is clearly
    // skewed fails.
    EXPECT_LT(laneOne, draws / 4 + 40);
    EXPECT_GT(backward, draws / 2 - 60);
    EXPECT_LT(backward, draws / 2 + 60);
}

TEST_F(TrafficRules, PlacedCarStandsBesideItsWaypointAndHeadsOn) {
    TrafficCarControl& car = *cars[0];
    Place(car, *graph.oneLane, 2, 0, false);
    Step();
    // 3.6 m to the right of the line, inside the 7 m arrival radius: it already heads for the next one.
    const Vector3 at = car.GameObject().Position();
    EXPECT_NEAR(at.x, 3.6f, 0.05f);
    EXPECT_NEAR(at.z, 2 * kSpacing, 0.05f);
    EXPECT_EQ(car.CurrentWayPoint, 3);
    // It cruises north along its lane and takes the junction onto the other road, which it enters at
    // that road's first waypoint and so drives forward.
    float cruise = 0.0f;
    // At most 750 steps, or 15 s, for the 66 m from waypoint 2 to the road's end. The loop stops
    // at the turn itself, before the car leaves its lane for the other road, so the lane check
    // holds for every step in it.
    for (int step = 0; step < 50 * 15 && car.CurrentConnector.Get() != graph.north; ++step) {
        Step();
        // Overwritten on each step towards waypoint 4, so it ends as the last speed on that
        // stretch, when the car has had time to accelerate. It stays 0 and fails the check below
        // if the car never gets that far.
        if (car.CurrentWayPoint == 4) cruise = car.TrafficCarSpeed;
        EXPECT_NEAR(car.GameObject().Position().x, 3.6f, 1.0f) << "out of lane at step " << step;
    }
    EXPECT_EQ(car.CurrentConnector.Get(), graph.north);
    EXPECT_EQ(car.Target.Get(), graph.twoLane->Child(0));
    EXPECT_FALSE(car.OppositeWay);
    EXPECT_EQ(car.CurrentLine, 0);
    EXPECT_GT(cruise, 35.0f);
    EXPECT_LT(cruise, 60.0f);
    EXPECT_EQ(car.reRoutes.tipped + car.reRoutes.stuck, 0);
}

TEST_F(TrafficRules, BackwardCarTurnsAtTheFirstWaypointsJunctionIntoTheOtherRoadBackward) {
    TrafficCarControl& car = *cars[0];
    Place(car, *graph.twoLane, 1, 1, true);
    Step();
    // Index 1 backward: the next target is index 0, the road's first end...
    EXPECT_EQ(car.CurrentWayPoint, 0);
    Step();
    // ...and the next step turns at its junction into the one-lane road's last end: backward, lane 0.
    EXPECT_EQ(car.CurrentConnector.Get(), graph.north);
    EXPECT_TRUE(car.ComeFromConnector);
    EXPECT_EQ(car.Target.Get(), graph.oneLane->Child(kRoadWaypoints - 1));
    EXPECT_TRUE(car.OppositeWay);
    EXPECT_EQ(car.CurrentLine, 0);
    // Both parts of the offset must be taken anew from the road entered: 2.6 + 1 = 3.6 m. Keeping
    // the old road's lane 1 values would give 9.1 m.
    EXPECT_FLOAT_EQ(car.LineOffset + car.MoreDistanceToCenterValue, 3.6f);
    // Back on a two-lane road later, it keeps lane 0.
    car.ConnectingNewRoad(*graph.oneLane->Child(0));
    EXPECT_EQ(car.Target->Parent(), graph.twoLane);
    EXPECT_EQ(car.CurrentLine, 0);
}

TEST_F(TrafficRules, JunctionWithoutAnotherRoadIsADeadEnd) {
    TrafficCarControl& car = *cars[0];
    // A junction that lists only the end the car arrives at.
    graph.north->ConnectPoint = {graph.oneLane->Child(kRoadWaypoints - 1)};
    Place(car, *graph.oneLane, kRoadWaypoints - 1, 0, false);
    Step(2);
    // The dead end has to be counted as a re-route, and the car must still have a target
    // afterwards instead of being left without a goal.
    EXPECT_GE(car.reRoutes.deadEnd, 1);
    EXPECT_TRUE(car.Target);
}

TEST_F(TrafficRules, FrontSensorBrakesForPlayerAndTraffic) {
    TrafficCarControl& car = *cars[0];
    Place(car, *graph.oneLane, 1, 0, false);
    Step(25);
    Object& blocker = PlayerBlocker();
    // Placed relative to where the car is now, as it has been rolling for 25 steps. The 4 m long
    // box covers 4 m to 8 m ahead and so reaches into the sensor's 2.5 m to 6.5 m.
    blocker.SetPosition(car.GameObject().TransformPoint({0.0f, 0.8f, 6.0f}));
    Step();
    EXPECT_EQ(car.GasPressed, 0);
    Step();  // the wheels take it in the next step
    EXPECT_FLOAT_EQ(car.Wheels[0]->BrakeTorque(), TrafficCarControl::kBrakeTorque);
    EXPECT_FLOAT_EQ(car.Wheels[0]->MotorTorque(), 0.0f);
    blocker.SetPosition({0.0f, 0.0f, -3000.0f});
    // Two steps again: one for the sensor to notice that the way is clear, one for the wheels to
    // take the new torques.
    Step(2);
    EXPECT_EQ(car.GasPressed, 1);
    EXPECT_FLOAT_EQ(car.Wheels[1]->BrakeTorque(), 0.0f);
    EXPECT_GT(car.Wheels[1]->MotorTorque(), 0.0f);
}

TEST_F(TrafficRules, FrontSensorHoldsTheBrakeWhileAnythingStillBlocksTheWay) {
    TrafficCarControl& car = *cars[0];
    Place(car, *graph.oneLane, 1, 0, false);
    Step(25);
    Object& first = PlayerBlocker();
    Object& second = PlayerBlocker();
    first.SetPosition(car.GameObject().TransformPoint({0.0f, 0.8f, 6.0f}));
    // This one covers 3 m to 7 m ahead, so both blockers are in the sensor at once and either
    // alone is enough to hold the brake.
    second.SetPosition(car.GameObject().TransformPoint({0.0f, 0.8f, 5.0f}));
    Step();
    ASSERT_EQ(car.GasPressed, 0);
    first.SetPosition({0.0f, 0.0f, -3000.0f});
    Step(2);
    EXPECT_EQ(car.GasPressed, 0) << "one of two leaving released the brake";
    car.GasPressed = 1;  // what a junction turn or a placement writes
    // The blocker does not enter the sensor anew here, it merely stays. The brake must therefore
    // come from what is still inside, not only from the moment of entering.
    Step();
    EXPECT_EQ(car.GasPressed, 0) << "the car drove on into what stands in front of it";
    second.SetPosition({0.0f, 0.0f, -3000.0f});
    Step(2);
    EXPECT_EQ(car.GasPressed, 1);
}

TEST_F(TrafficRules, SlowTimeAddsUpOverSeparateStops) {
    TrafficCarControl& car = *cars[0];
    Place(car, *graph.oneLane, 1, 0, false);
    Step();
    Object& blocker = PlayerBlocker();
    // Each stop puts the blocker in front of the car's current position, since the car drives on
    // in between. The blocker is moved away without a step, so the car notices only in the next
    // Step.
    auto stopFor = [&](float seconds) {
        blocker.SetPosition(car.GameObject().TransformPoint({0.0f, 0.8f, 6.0f}));
        Step(static_cast<int>(seconds / TimeState::kFixedDeltaTime));
        blocker.SetPosition({0.0f, 0.0f, -3000.0f});
    };
    stopFor(2.0f);
    Step(50);  // drives on for a second
    EXPECT_EQ(car.reRoutes.stuck, 0);
    stopFor(2.0f);
    // Neither stop is long enough alone, but together they pass the limit, so the second of
    // driving in between must not clear the slow time. Exactly one also means that the re-route
    // starts the count afresh.
    EXPECT_EQ(car.reRoutes.stuck, 1);
}

TEST_F(TrafficRules, TippedCarIsSetUprightAndPlacedElsewhereInTheSameStep) {
    TrafficCarControl& car = *cars[0];
    Place(car, *graph.oneLane, 2, 0, false);
    Step(10);
    const int before = zone->ReRouteCount;
    car.GameObject().SetEulerAngles({0.0f, 0.0f, 25.0f});
    Step();
    EXPECT_EQ(car.reRoutes.tipped, 1);
    EXPECT_GT(zone->ReRouteCount, before);
    const float roll = car.GameObject().EulerAngles().z;
    // Euler angles read 0 to 360, so a slight lean to the other side, say -5 degrees, comes back
    // as 355 and needs the second half of the test.
    EXPECT_TRUE(roll < 20.0f || roll > 340.0f) << roll;
}

TEST_F(TrafficRules, CarLeavingTheZoneSoonAfterPlacementIsLeftAlone) {
    for (float life : {0.3f, 0.5f}) {
        TrafficCarControl& car = *cars[0];
        // The second round starts with the car still far outside. Placing it and stepping brings
        // it back into the zone, without which it could not leave again.
        Place(car, *graph.oneLane, 2, 0, false);
        Step(5);
        // One step short of the wanted age, so the car reaches it during the very step in which it
        // is seen leaving the zone.
        car.CarLifeTime = life - TimeState::kFixedDeltaTime;
        const int before = zone->ReRouteCount;
        car.GameObject().SetPosition({0.0f, 1.0f, -4000.0f});
        Step();
        EXPECT_EQ(zone->ReRouteCount - before, life > TrafficControl::kSettledLifeTime ? 1 : 0) << life;
    }
}

TEST_F(TrafficRules, TrafficSettingScalesTheZoneAndShowsThePool) {
    Object& pool = *zone->AllTrafficCarsParent;
    zone->TrafficSettingApply(1);
    EXPECT_FALSE(pool.ActiveSelf());
    zone->TrafficSettingApply(0);
    EXPECT_TRUE(pool.ActiveSelf());
    EXPECT_FLOAT_EQ(zone->GameObject().LocalScale().x, TrafficControl::kNormalScale);
    zone->TrafficSettingApply(2);
    EXPECT_FLOAT_EQ(zone->GameObject().LocalScale().x, TrafficControl::kDenseScale);
    zone->TrafficSettingApply(1);
    EXPECT_FALSE(pool.ActiveSelf());
    // Setting 1 only hides the pool; the zone keeps the scale of the setting before it, here the
    // dense one.
    EXPECT_FLOAT_EQ(zone->GameObject().LocalScale().x, TrafficControl::kDenseScale);
}

TEST(FollowSteering, WheelsAimAtTheAimPointWithinTheirLimitAndSteerWithFullTurnAngles) {
    Engine engine;
    engine.Scenes().Register(0, "Steer", [](Scene&) {});
    Scene& scene = engine.Scenes().LoadSceneNow(0);
    Object& car = scene.CreateObject("Car");
    Object& lookAt = scene.CreateObject("LookAt", &car);
    std::array<Object*, 4> wheels{};
    for (int k = 0; k < 4; ++k) {
        wheels[static_cast<std::size_t>(k)] = &scene.CreateObject("Wheel", &car);
        // Odd indices are on the right and the first two in front, the same order as in the
        // fixture's cars.
        wheels[static_cast<std::size_t>(k)]->SetLocalPosition({k % 2 ? 0.8f : -0.8f, 0.3f, k < 2 ? 1.3f : -1.3f});
    }
    FollowSteering steering;
    steering.Create(car, nullptr);
    EXPECT_EQ(steering.followObj->Name(), "Car FollowObj");
    Object& target = scene.CreateObject("Target");
    struct Case {
        float bearing;   // degrees of the aim point from the front-left wheel, positive to the right
        float steer;     // the look-at object's yaw, 0..360
        float wheelYaw;  // the visible wheel's, signed
    };
    // The middle case separates the two outputs: at a bearing of 40 degrees the look-at object
    // turns the full 40, while the visible wheel stops at 30. The negative bearings show the wrap,
    // -15 becoming 345 for the look-at yaw.
    for (const Case& c : {Case{-15.0f, 345.0f, -15.0f}, Case{40.0f, 40.0f, 30.0f}, Case{-10.0f, 350.0f, -10.0f}}) {
        const float radians = c.bearing * 3.14159265f / 180.0f;
        const Vector3 wheel = wheels[0]->Position();
        // Far enough that the wheel and the car's centre see it at almost the same bearing.
        target.SetPosition(wheel + Vector3{std::sin(radians), 0.0f, std::cos(radians)} * 4000.0f);
        steering.Follow(target, 0.0f, Vector3(0.0f));
        EXPECT_NEAR(steering.SteerAngle(lookAt), c.steer, 0.1f) << c.bearing;
        steering.PoseWheels(wheels, 0.0f, TimeState::kFixedDeltaTime);
        float yaw = wheels[0]->LocalEulerAngles().y;
        // Brings a yaw read as 345 back to -15, so it can be compared with the signed value in the
        // table.
        if (yaw > 180.0f) yaw -= 360.0f;
        EXPECT_NEAR(yaw, c.wheelYaw, 0.1f) << c.bearing;
        EXPECT_NEAR(wheels[1]->LocalEulerAngles().y, wheels[0]->LocalEulerAngles().y, 0.01f);
        EXPECT_NEAR(wheels[2]->LocalEulerAngles().y, 0.0f, 0.01f);
    }
    // A follow frame turned round puts the aim point's offset on the other side.
    target.SetPositionAndRotation({0.0f, 0.0f, 100.0f}, Identity());
    steering.Follow(target, 180.0f, {3.0f, 0.0f, 0.0f});
    EXPECT_NEAR(steering.AimPoint().x, -3.0f, 1e-3f);
}

}  // namespace
}  // namespace skarveld
