// The city's solid streets in a headless engine: the ground under every waypoint, cars dropped at the
// spawn points, a car crossing a kerb at speed, the sea that catches what falls in, and the railway's
// own collider.

#include <gtest/gtest.h>

#include "content/city_fixture.h"

#include <algorithm>
#include <optional>

#include "content/city/city_layers.h"
#include "content/city/city_model.h"
#include "content/city/city_scene.h"
#include "core/waypoint_connect_point.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/scene/engine.h"

namespace skarveld::testing {
namespace {

constexpr float kStep = 0.02f;         // s, one physics step per frame
constexpr float kRoadHeight = 0.0f;    // m, the asphalt; sidewalks, plates and open land lie off it
constexpr float kHeightSlack = 0.02f;  // m
constexpr float kRayTop = 60.0f;       // m, above every ramp and railing, below the towers' roofs
constexpr float kHighway = 27.8f;      // m/s, 100 km/h
constexpr std::uint32_t kSolidLayers = CityLayers::Mask(CityLayers::kGround) | CityLayers::Mask(CityLayers::kBuilding);

/// Counts the trigger entries that reach its object, by the other side's tag.
class TriggerLog final : public Component {
public:
    int Entries(std::string_view tag) const {
        return static_cast<int>(std::count(tags.begin(), tags.end(), std::string(tag)));
    }
    std::vector<std::string> tags;

private:
    void OnTriggerEnter(Collider& other) override { tags.push_back(other.GameObject().Tag()); }
};

/// A simple four-wheeled car on wheel colliders: 1400 kg, spring 35000, damper 4000, 0.25 m travel.
struct TestCar {
    Object* object = nullptr;
    Rigidbody* body = nullptr;
    std::vector<WheelCollider*> wheels;

    float Tilt() const { return Angle(object->Up(), Vec3::Up); }
    int Grounded() const {
        return static_cast<int>(std::count_if(wheels.begin(), wheels.end(), [](auto* w) { return w->IsGrounded(); }));
    }
};

class CityStreetsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        loaded = new LoadedCity(LoadCity());
        engine = loaded->engine.get();
        north = loaded->north;
        city = loaded->model;
        world = &PhysicsWorld::Of(*engine);
    }
    static void TearDownTestSuite() {
        city.reset();
        delete loaded;
        loaded = nullptr;
        engine = nullptr;
    }
    void TearDown() override {
        for (Object* object : made) object->Destroy();
        engine->Tick(kStep);
    }

    static void Step(int steps) {
        for (int i = 0; i < steps; ++i) engine->Tick(kStep);
    }
    static std::optional<RaycastHit> GroundBelow(const Vector3& at, std::uint32_t mask = kSolidLayers) {
        world->SyncTransforms();
        return world->Raycast({at.x, kRayTop, at.z}, -Vec3::Up, kRayTop + 50.0f, mask);
    }

    TestCar MakeCar(const Vector3& at, float yaw) {
        TestCar car;
        car.object = &north->CreateObject("Test car");
        made.push_back(car.object);
        car.object->SetPositionAndRotation(at, Euler(0, yaw, 0));
        BoxCollider& chassis = car.object->AddComponent<BoxCollider>();
        chassis.SetSize({1.8f, 0.5f, 4.2f});
        chassis.SetCenter({0, 0.7f, 0});
        car.body = &car.object->AddComponent<Rigidbody>();
        car.body->SetMass(1400.0f);
        car.body->SetAngularDamping(2.0f);
        car.body->SetLinearDamping(0.1f);
        car.body->SetCenterOfMass({0, 0.5f, 0});
        for (const Vector3& hang : {Vector3{-0.8f, 0.35f, 1.3f}, Vector3{0.8f, 0.35f, 1.3f},
                                    Vector3{-0.8f, 0.35f, -1.3f}, Vector3{0.8f, 0.35f, -1.3f}}) {
            Object& hub = north->CreateObject("Wheel", car.object);
            hub.SetLocalPosition(hang);
            WheelCollider& wheel = hub.AddComponent<WheelCollider>();
            wheel.SetRadius(0.35f);
            wheel.SetSuspensionDistance(0.25f);
            wheel.SetSuspensionSpring({35000.0f, 4000.0f, 0.5f});
            wheel.SetForceAppPointDistance(0.5f);
            WheelFrictionCurve sideways = wheel.SidewaysFriction();
            sideways.stiffness = 2.0f;
            wheel.SetSidewaysFriction(sideways);
            car.wheels.push_back(&wheel);
        }
        return car;
    }

    std::vector<Object*> made;
    static inline LoadedCity* loaded = nullptr;
    static inline Engine* engine = nullptr;
    static inline Scene* north = nullptr;
    static inline PhysicsWorld* world = nullptr;
    static inline std::shared_ptr<CityModel> city;
};

TEST_F(CityStreetsTest, RaysFromAboveHitTheRoadAtEveryWaypoint) {
    Object* roads = north->Find("Roads");
    ASSERT_NE(roads, nullptr);
    int checked = 0;
    for (Object* road : roads->Children())
        for (Object* waypoint : road->Children()) {
            const std::optional<RaycastHit> hit = GroundBelow(waypoint->Position());
            ASSERT_TRUE(hit) << road->Name() << " " << waypoint->Name();
            EXPECT_EQ(hit->collider->GameObject().Layer(), CityLayers::kGround)
                << road->Name() << " " << waypoint->Name();
            EXPECT_NEAR(hit->point.y, kRoadHeight, kHeightSlack) << road->Name() << " " << waypoint->Name();
            ++checked;
        }
    EXPECT_GT(checked, 500);
}

TEST_F(CityStreetsTest, ACarDroppedAtEverySpawnPointLandsOnARoadAndStandsStill) {
    Object* spawns = north->Find("PlayerSpawnPoints");
    ASSERT_NE(spawns, nullptr);
    ASSERT_EQ(spawns->ChildCount(), 6);
    std::vector<TestCar> cars;
    for (Object* spawn : spawns->Children()) cars.push_back(MakeCar(spawn->Position(), spawn->EulerAngles().y));
    Step(200);  // 4 s to drop, settle and come to rest
    for (std::size_t i = 0; i < cars.size(); ++i) {
        SCOPED_TRACE(spawns->Child(static_cast<int>(i))->Name());
        const TestCar& car = cars[i];
        EXPECT_EQ(car.Grounded(), 4);
        EXPECT_LT(car.Tilt(), 3.0f);
        EXPECT_LT(Magnitude(car.body->Velocity()), 0.05f);
        // Every wheel stands on asphalt, not on a kerb, a sidewalk or the ground beside the road.
        for (WheelCollider* wheel : car.wheels) {
            WheelHit hit;
            ASSERT_TRUE(wheel->GetGroundHit(hit));
            EXPECT_NEAR(hit.point.y, kRoadHeight, kHeightSlack);
        }
    }
}

// A car swerving over a kerb at 100 km/h, up onto the sidewalk or down from it, keeps its wheels down.
struct KerbCase {
    const char* name;
    float angle;  ///< degrees between the car's heading and the road
    bool fromSidewalk;
};

class KerbCrossing : public CityStreetsTest, public ::testing::WithParamInterface<KerbCase> {};

TEST_P(KerbCrossing, AtHighwaySpeedTheCarStaysOnItsWheels) {
    const KerbCase& c = GetParam();
    // A long straight avenue of the plan, at its middle.
    const RoadPlan& plan = city->Plan();
    const RoadPlan::Road* avenue = nullptr;
    std::vector<Vector2> line;
    for (std::size_t i = 0; i < plan.roads.size() && avenue == nullptr; ++i) {
        if (plan.roads[i].kind != "avenue" || plan.roads[i].arc || !plan.roads[i].bends.empty()) continue;
        line = plan.CentreLine(static_cast<int>(i));
        if (glm::length(line.back() - line.front()) > 150.0f) avenue = &plan.roads[i];
    }
    ASSERT_NE(avenue, nullptr);
    const Vector2 middle = (line.front() + line.back()) * 0.5f, along = Normalized(line.back() - line.front());
    const Vector2 right{along.y, -along.x};
    const float kerb = avenue->width * 0.5f;
    // Start 3 m on the near side of the kerb and head across it.
    const float startOffset = c.fromSidewalk ? kerb + 3.0f : kerb - 3.0f;
    const Vector2 start = middle + right * startOffset - along * 20.0f;
    const float towardKerb = c.fromSidewalk ? -1.0f : 1.0f;
    const Vector2 heading =
        Normalized(along * std::cos(glm::radians(c.angle)) + right * towardKerb * std::sin(glm::radians(c.angle)));
    const std::optional<RaycastHit> ground = GroundBelow({start.x, 0, start.y});
    ASSERT_TRUE(ground);
    TestCar car = MakeCar({start.x, ground->point.y + 0.14f, start.y}, YawOf(heading));
    Step(25);  // settle on the springs
    car.body->SetVelocity(Vector3{heading.x, 0, heading.y} * kHighway);
    const float crossSeconds = 6.0f / (kHighway * std::sin(glm::radians(c.angle)));  // to 3 m beyond the kerb
    float worstTilt = 0, fastestRise = 0;
    for (int i = 0; i * kStep < crossSeconds; ++i) {
        Step(1);
        worstTilt = std::max(worstTilt, car.Tilt());
        fastestRise = std::max(fastestRise, car.body->Velocity().y);
    }
    const float reached = glm::dot(Vector2{car.object->Position().x, car.object->Position().z} - middle, right);
    EXPECT_GT(std::abs(reached - startOffset), 5.0f) << "the kerb stopped the car";
    EXPECT_LT(worstTilt, 12.0f);
    EXPECT_LT(fastestRise, 1.5f);  // m/s: a bump, not a launch
    EXPECT_GE(car.Grounded(), 3);
}

INSTANTIATE_TEST_SUITE_P(City, KerbCrossing,
                         ::testing::Values(KerbCase{"UpAtAShallowAngle", 10, false},
                                           KerbCase{"UpAtASteepAngle", 35, false},
                                           KerbCase{"DownAtASteepAngle", 35, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Where a falling body ends up: in the water off the coast, under the island, or on a street.
struct SeaCase {
    const char* name;
    Vector3 from;
    bool inSea;
};

class SeaTrigger : public CityStreetsTest, public ::testing::WithParamInterface<SeaCase> {};

TEST_P(SeaTrigger, FiresWhenABodyFallsIntoTheWater) {
    const SeaCase& c = GetParam();
    Object& body = north->CreateObject("Falling box");
    made.push_back(&body);
    body.SetPosition(c.from);
    body.AddComponent<BoxCollider>().SetSize({2, 1, 4});
    body.AddComponent<Rigidbody>().SetMass(1000.0f);
    TriggerLog& log = body.AddComponent<TriggerLog>();
    Step(150);
    EXPECT_EQ(log.Entries("Sea"), c.inSea ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(City, SeaTrigger,
                         ::testing::Values(SeaCase{"OffTheSouthCoast", {0, 5, -1300}, true},
                                           SeaCase{"PastTheMapsEdge", {1500, 5, 1500}, true},
                                           SeaCase{"UnderTheIsland", {0, -20, 0}, true},
                                           SeaCase{"OnAStreet", {2.6f, 2, -60}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CityStreetsTest, TheRailwayHasItsOwnColliderThatCanBeSwitchedOff) {
    ASSERT_FALSE(city->Plan().rails.empty());
    Object* rail = north->Find("TrainWay");
    ASSERT_NE(rail, nullptr);
    auto* collider = rail->GetComponent<MeshCollider>();
    ASSERT_NE(collider, nullptr);
    const RoadPlan::Rail& track = city->Plan().rails.front();
    // Beside the parked train, on the bed between the rails.
    const Vector2 bed = track.from + Normalized(track.to - track.from) * 20.0f;
    const Vector3 above{bed.x, 0, bed.y};
    std::optional<RaycastHit> hit = GroundBelow(above);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, collider);
    collider->SetEnabled(false);
    hit = GroundBelow(above);
    ASSERT_TRUE(hit);
    EXPECT_NE(hit->collider, collider);
    EXPECT_LT(hit->point.y, 0.0f);  // the gravel under the track bed
    collider->SetEnabled(true);
}

}  // namespace
}  // namespace skarveld::testing
