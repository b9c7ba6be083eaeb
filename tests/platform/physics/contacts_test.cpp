/*
 * Checks which contact messages objects hear as colliders meet, rest, part, move fast or are
 * switched off. A test places boxes, spheres and bodies, attaches a ContactLog to those it
 * watches, steps the physics and compares the recorded lines in order. Lower-case words such as
 * "enter" stand for trigger messages and capitalised ones such as "Enter" for collisions. Contacts
 * are settled during a step, so moving an object shows up in a log only after the next Step, and
 * the number of steps decides how many "stay" lines appear.
 */
#include <functional>

#include "physics_fixture.h"
#include "platform/physics/physics_world.h"

namespace skarveld::testing {
namespace {

using Lines = std::vector<std::string>;

// One row of the table: `run` gets the fixture of the running test and returns two logs, which are
// compared with `first` and `second` in that order. Its parameter names ContactScenario with
// `class` because that type is defined further down.
struct ContactCase {
    const char* name;
    /// Builds the scene, drives it and returns what the watched objects heard.
    std::function<std::pair<Lines, Lines>(class ContactScenario&)> run;
    Lines first;
    Lines second;
};

class ContactScenario : public PhysicsTest {
public:
    // The log goes on the object that owns the component, so watching a body and watching its
    // collider come to the same. Each call adds another log.
    ContactLog& Watch(Component& c) { return c.GameObject().AddComponent<ContactLog>(); }
    Rigidbody& Kinematic(const std::string& name, const Vector3& at, bool trigger) {
        Rigidbody& body = Body(name, at);
        body.GetComponent<BoxCollider>()->SetTrigger(trigger);
        body.SetKinematic(true);
        return body;
    }
};

// The parameter is an index into kCases, not the case itself.
class ContactSemantics : public ContactScenario, public ::testing::WithParamInterface<int> {};

const ContactCase kCases[] = {
    {"TriggerEnterStayExitOnBothSides",
     [](ContactScenario& s) {
         // The zone reaches 1 m from the origin, so the first step, with the car at z = -5, is
         // silent. The two steps inside give enter and stay; of the two after leaving, only the
         // first reports, so there is one exit.
         ContactLog& zone = s.Watch(s.Box("Zone", Vector3(0.0f), Vector3(2.0f), true));
         Rigidbody& car = s.Body("Car", {0, 0, -5});
         ContactLog& carLog = s.Watch(car);
         s.Step();
         car.GameObject().SetPosition(Vector3(0.0f));
         s.Step(2);
         car.GameObject().SetPosition({0, 0, 10});
         s.Step(2);
         return std::make_pair(zone.lines, carLog.lines);
     },
     {"enter Car", "stay Car", "exit Car"},
     {"enter Zone", "stay Zone", "exit Zone"}},
    {"StaticTriggersIgnoreEachOther",
     [](ContactScenario& s) {
         // The boxes overlap, but neither has a body, so the pair stays silent for both.
         ContactLog& a = s.Watch(s.Box("A", Vector3(0.0f), Vector3(2.0f), true));
         ContactLog& b = s.Watch(s.Box("B", Vector3(0.5f), Vector3(2.0f), true));
         s.Step(2);
         return std::make_pair(a.lines, b.lines);
     },
     {},
     {}},
    {"TriggerSensesTriggerOnKinematicBody",
     [](ContactScenario& s) {
         // A body is enough to make two triggers notice each other, even a kinematic one. A single
         // step gives the enter without a stay.
         ContactLog& zone = s.Watch(s.Box("Zone", Vector3(0.0f), Vector3(2.0f), true));
         ContactLog& sensor = s.Watch(s.Kinematic("Sensor", {0.5f, 0, 0}, true));
         s.Step();
         return std::make_pair(zone.lines, sensor.lines);
     },
     {"enter Sensor"},
     {"enter Zone"}},
    {"TriggerSensesSolidKinematicBody",
     [](ContactScenario& s) {
         ContactLog& zone = s.Watch(s.Box("Zone", Vector3(0.0f), Vector3(2.0f), true));
         ContactLog& mover = s.Watch(s.Kinematic("Mover", {0.5f, 0, 0}, false));
         s.Step();
         return std::make_pair(zone.lines, mover.lines);
     },
     {"enter Mover"},
     {"enter Zone"}},
    {"KinematicAndStaticSolidsDoNotCollide",
     [](ContactScenario& s) {
         // Same layout as the case before, but with a solid wall: neither side is a trigger or a
         // body that can be pushed, so no collision is reported.
         ContactLog& wall = s.Watch(s.Box("Wall", Vector3(0.0f), Vector3(2.0f)));
         ContactLog& mover = s.Watch(s.Kinematic("Mover", {0.5f, 0, 0}, false));
         s.Step(2);
         return std::make_pair(wall.lines, mover.lines);
     },
     {},
     {}},
    {"TeleportGivesTheExitAndEnterItImplies",
     [](ContactScenario& s) {
         // One step after the jump must bring both messages, the exit from A before the enter to
         // B. The car's log is returned first here, then that of B.
         s.Box("A", Vector3(0.0f), Vector3(2.0f), true);
         ContactLog& b = s.Watch(s.Box("B", {20, 0, 0}, Vector3(2.0f), true));
         Rigidbody& car = s.Body("Car", Vector3(0.0f));
         ContactLog& carLog = s.Watch(car);
         s.Step();
         car.GameObject().SetPosition({20, 0, 0});
         s.Step();
         return std::make_pair(carLog.lines, b.lines);
     },
     {"enter A", "exit A", "enter B"},
     {"enter Car"}},
    {"SwitchingOffForgetsWithoutExitAndOnEntersAfresh",
     [](ContactScenario& s) {
         // Disabling the collider gives no exit, yet the overlap is forgotten, so enabling it in
         // the same place gives a second enter.
         ContactLog& zone = s.Watch(s.Box("Zone", Vector3(0.0f), Vector3(2.0f), true));
         Rigidbody& car = s.Body("Car", Vector3(0.0f));
         s.Step();
         car.GetComponent<BoxCollider>()->SetEnabled(false);
         s.Step(2);
         car.GetComponent<BoxCollider>()->SetEnabled(true);
         s.Step();
         // A copy taken before the whole object is switched off. The log must equal it afterwards,
         // which shows that SetActive(false) sends no exit either.
         Lines heard = zone.lines;
         car.GameObject().SetActive(false);
         s.Step();
         return std::make_pair(heard, zone.lines);
     },
     {"enter Car", "enter Car"},
     {"enter Car", "enter Car"}},
    {"ChildColliderReportsToItsObjectAndToTheBodyObject",
     [](ContactScenario& s) {
         s.Box("Zone", Vector3(0.0f), Vector3(2.0f), true);
         // The bumper ends up at z = -10 + 9 = -1, on the zone's face, while the car's own box
         // stays far outside. The car's line can therefore only come from its child.
         Rigidbody& car = s.Body("Car", {0, 0, -10});
         Object& bumper = s.scene->CreateObject("Bumper", &car.GameObject());
         bumper.SetLocalPosition({0, 0, 9});
         bumper.AddComponent<BoxCollider>().SetSize(Vector3(0.5f));
         ContactLog& bumperLog = bumper.AddComponent<ContactLog>();
         ContactLog& carLog = s.Watch(car);
         s.Step();
         return std::make_pair(bumperLog.lines, carLog.lines);
     },
     {"enter Zone"},
     {"enter Zone"}},
};

TEST_P(ContactSemantics, Case) {
    const ContactCase& c = kCases[GetParam()];
    SCOPED_TRACE(c.name);
    auto [first, second] = c.run(*this);
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(second, c.second);
}

// The range follows the size of the table, so a new row runs without further change. Row names
// become test names and must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Physics, ContactSemantics, ::testing::Range(0, static_cast<int>(std::size(kCases))),
                         [](const auto& info) { return std::string(kCases[info.param].name); });

TEST_F(ContactScenario, RestingBodyCollidesEveryStepWithContactData) {
    // The floor's top is at y = 0 and the crate's underside at 0.1. Falling at 3 m/s closes that
    // gap in about two steps, which leaves ample room for 20 stays out of 30.
    Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    Rigidbody& crate = Body("Crate", {0, 0.6f, 0}, Vector3(1.0f), 10.0f, true);
    crate.SetVelocity({0, -3, 0});
    ContactLog& log = Watch(crate);
    Step(30);
    ASSERT_FALSE(log.lines.empty());
    EXPECT_EQ(log.lines.front(), "Enter Floor");
    EXPECT_EQ(log.Count("Enter Floor"), 1);
    EXPECT_GE(log.Count("Stay Floor"), 20);
    // The first collision recorded belongs to the enter. The floor has no body, hence the null
    // `rigidbody`.
    const Collision& first = log.collisions.front();
    EXPECT_EQ(first.rigidbody, nullptr);
    EXPECT_LT(first.relativeVelocity.y, -1.0f);  // it was falling onto a floor at rest
    ASSERT_FALSE(first.contacts.empty());
    EXPECT_GT(first.contacts.front().normal.y, 0.9f);  // from the floor toward the crate
    EXPECT_GT(first.impulse.y, 0.0f);

    crate.GameObject().SetPosition({0, 5, 0});
    Step();
    EXPECT_EQ(log.lines.back(), "Exit Floor");
    // At an exit nothing touches any more, so the message carries no contact points.
    EXPECT_TRUE(log.collisions.back().contacts.empty());
}

/// Hears one contact step alone and leaves the others to the base class.
class OnlyTriggerStays final : public Component {
public:
    int stays = 0;

private:
    void OnTriggerStay(Collider&) override { ++stays; }
};
class OnlyCollisionExits final : public Component {
public:
    int exits = 0;

private:
    void OnCollisionExit(const Collision&) override { ++exits; }
};

TEST_F(ContactScenario, AComponentHearsTheStepsItTakesThoughItIgnoresTheOthers) {
    Box("Zone", Vector3(0.0f), Vector3(2.0f), true);
    Box("Wall", {0, 0, 4}, Vector3(2.0f));
    Rigidbody& car = Body("Car", {0, 0, -5});
    auto& stays = car.GameObject().AddComponent<OnlyTriggerStays>();
    auto& exits = car.GameObject().AddComponent<OnlyCollisionExits>();
    ContactLog& log = Watch(car);
    for (int round = 0; round < 2; ++round) {
        car.GameObject().SetPosition(Vector3(0.0f));
        // The first of these steps gives the enter and the other two a stay each, so two rounds
        // make the 4 expected below. The full log on the same object serves as the reference for
        // both counters.
        Step(3);
        car.GameObject().SetPosition({0, 0, 3});
        Step(2);
        car.GameObject().SetPosition({0, 0, -5});
        Step();
    }
    EXPECT_EQ(stays.stays, log.Count("stay Zone"));
    EXPECT_EQ(stays.stays, 4);
    EXPECT_EQ(exits.exits, log.Count("Exit Wall"));
    EXPECT_GE(exits.exits, 2);  // once a round, whether the wall pushed the car out or it was taken away
}

TEST_F(ContactScenario, LayerMatrixKeepsSensorsToTheirOwnBusiness) {
    constexpr int kZoneLayer = 8, kTrafficLayer = 9, kHelicopterLayer = 10;
    world->IgnoreLayerCollision(kZoneLayer, kHelicopterLayer);
    // Asked with the layers swapped, since the setting belongs to the pair and not to an order.
    EXPECT_TRUE(world->GetIgnoreLayerCollision(kHelicopterLayer, kZoneLayer));
    EXPECT_FALSE(world->GetIgnoreLayerCollision(kZoneLayer, kTrafficLayer));

    BoxCollider& zone = Box("Zone", Vector3(0.0f), Vector3(4.0f), true);
    zone.GameObject().SetLayer(kZoneLayer);
    ContactLog& log = Watch(zone);
    Body("Traffic", {1, 0, 0}).GameObject().SetLayer(kTrafficLayer);
    Body("Helicopter", {-1, 0, 0}).GameObject().SetLayer(kHelicopterLayer);
    Step();
    EXPECT_EQ(log.lines, Lines({"enter Traffic"}));

    world->IgnoreLayerCollision(kZoneLayer, kHelicopterLayer, false);
    // The helicopter has not moved: lifting the rule must be enough for the next step to report
    // the overlap.
    Step();
    EXPECT_EQ(log.Count("enter Helicopter"), 1);
}

// A trigger touches a box once the gap is at most a centimetre, and a box's edges and corners are
// rounded by its margin (4 cm on a 2 m box): both hold whichever side is a trigger and which came first.
struct SphereBoxCase {
    const char* name;
    Vector3 toward;     ///< In the box's frame: a face, edge or corner direction; zero for a centre inside.
    float gap;          ///< m between the sphere and the rounded box.
    bool boxIsTrigger;  ///< Otherwise the box is a moving solid body and the sphere alone a trigger.
    bool sphereFirst;
};

class SphereBoxTriggers : public ContactScenario, public ::testing::WithParamInterface<SphereBoxCase> {};

TEST_P(SphereBoxTriggers, TouchWithinACentimetreOfTheRoundedBox) {
    constexpr float kHalf = 1.0f, kMargin = 0.04f, kRadius = 0.7f, kTouch = 0.01f;  // m
    const SphereBoxCase& c = GetParam();
    const Vector3 boxAt{300.0f, 2.0f, -450.0f};  // far from the origin, as in the city
    const Quaternion turn = Euler(10.0f, 35.0f, 0.0f);
    // Used as it stands for the "Inside" cases, whose zero direction could not be normalised. It
    // puts the sphere's centre off the middle of the box but well within it.
    Vector3 local{0.3f, -0.2f, 0.1f};
    if (c.toward != Vector3(0.0f)) {
        // From the core's face, edge or corner straight out through the margin and the gap.
        const Vector3 core = Scale(c.toward, Vector3(kHalf - kMargin));
        // For a face with a 5 mm gap the centre lies at 0.96 + 0.04 + 0.7 + 0.005 = 1.705 m. At a
        // corner the rounding matters: a sharp one would stick out (√3 - 1) × 4 cm ≈ 2.9 cm
        // further and touch the sphere even across the 15 mm gap.
        local = core + Normalized(c.toward) * (kMargin + kRadius + c.gap);
    }
    // Works from `boxAt` rather than from the box, so the sphere can be made before the box
    // exists. Exactly one of the two calls below runs, and it sets `sphereLog`.
    auto sphere = [&] {
        auto& trigger = Make("Sphere", boxAt + Rotate(turn, local)).AddComponent<SphereCollider>();
        trigger.SetRadius(kRadius);
        trigger.SetTrigger(true);
        return &Watch(trigger);
    };
    ContactLog* sphereLog = c.sphereFirst ? sphere() : nullptr;
    Rigidbody& box = Body("Box", boxAt, Vector3(2.0f * kHalf));
    box.GameObject().SetRotation(turn);
    if (c.boxIsTrigger) {
        box.GetComponent<BoxCollider>()->SetTrigger(true);
        box.SetKinematic(true);
    }
    if (!c.sphereFirst) sphereLog = sphere();
    Step(2);
    const Lines touching{"enter Box", "stay Box"};
    // The inside cases carry a gap of -1, which counts as touching by the same comparison.
    EXPECT_EQ(sphereLog->lines, c.gap <= kTouch ? touching : Lines{});
}

// The gaps of 5 and 15 mm lie on either side of the 1 cm limit.
INSTANTIATE_TEST_SUITE_P(Physics, SphereBoxTriggers,
                         ::testing::Values(SphereBoxCase{"Face", {0, 0, 1}, 0.005f, true, true},
                                           SphereBoxCase{"FaceGap", {0, 0, 1}, 0.015f, true, false},
                                           SphereBoxCase{"Edge", {1, 0, -1}, 0.005f, true, false},
                                           SphereBoxCase{"EdgeGap", {1, 0, -1}, 0.015f, true, true},
                                           SphereBoxCase{"Corner", {-1, 1, 1}, 0.005f, true, true},
                                           SphereBoxCase{"CornerGap", {-1, 1, 1}, 0.015f, true, false},
                                           SphereBoxCase{"Inside", {0, 0, 0}, -1.0f, true, false},
                                           SphereBoxCase{"SolidCorner", {1, -1, 1}, 0.005f, false, true},
                                           SphereBoxCase{"SolidCornerGap", {1, -1, 1}, 0.015f, false, false},
                                           SphereBoxCase{"SolidInside", {0, 0, 0}, -1.0f, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A projectile at 260 km/h covers 1.44 m a step: it must still meet a thin trigger and stop at a wall.
class FastBodies : public ContactScenario, public ::testing::WithParamInterface<Vector3> {};

TEST_P(FastBodies, PassesNoWallAndMissesNoTrigger) {
    constexpr float kSpeed = 260.0f / 3.6f;  // m/s
    const Vector3 size = GetParam();
    ContactLog& gate = Watch(Box("Gate", {0, 0, 20.3f}, {10, 10, 0.05f}, true));
    BoxCollider& wall = Box("Wall", {0, 0, 40.1f}, {10, 10, 0.3f});
    Rigidbody& car = Body("Car", {0, 0, 0}, size, 1400.0f);
    car.SetVelocity({0, 0, kSpeed});
    float furthest = 0.0f;
    // 50 steps at full speed would cover 72 m, well past the wall at 40. If positions merely
    // jumped, the 0.3 m cube would go from z = 39.0 to 40.44 and skip the wall, which spans 39.95
    // to 40.25.
    for (int i = 0; i < 50; ++i) {
        Step();
        // Tracks the front face after each step, so a brief push through the wall counts even if
        // the body is thrown back later.
        furthest = std::max(furthest, car.GameObject().Position().z + size.z * 0.5f);
        ASSERT_TRUE(IsFinite(car.GameObject().Position()));
    }
    EXPECT_EQ(gate.Count("enter Car"), 1);
    EXPECT_EQ(gate.Count("exit Car"), 1);
    // Half the wall's 0.3 m thickness puts its back at z = 40.25. The front may sink into the wall
    // but not come out behind it.
    float wallBack = wall.GameObject().Position().z + 0.15f;
    EXPECT_LT(furthest, wallBack);
    EXPECT_LT(car.GameObject().Position().z, wall.GameObject().Position().z);
}

INSTANTIATE_TEST_SUITE_P(Physics, FastBodies, ::testing::Values(Vector3(1.8f, 1.2f, 4.4f), Vector3(0.3f)));

}  // namespace
}  // namespace skarveld::testing
