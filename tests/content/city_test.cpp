// The city made from the island's plan, loaded as the two map scenes of a headless engine: the road
// graph traffic drives on, the marked places, buildings clear of every road, and the map picture.

#include <gtest/gtest.h>

#include "content/city_fixture.h"
#include "core/collider_close_detector.h"

#include <cmath>
#include <set>

#include <fmt/format.h>

#include "content/city/city_map.h"
#include "content/city/city_model.h"
#include "content/city/city_scene.h"
#include "core/waypoint_connect_point.h"
#include "core/waypoint_connector.h"
#include "platform/navigation/nav_mesh_system.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/engine.h"
#include "platform/widgets/image.h"

namespace skarveld::testing {
namespace {

// One loaded city serves the whole suite, since every test here only reads it. A test that changed
// a scene or the model would change what the tests after it see.
class CityTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        loaded = new LoadedCity(LoadCity());
        engine = loaded->engine.get();
        north = loaded->north;
        south = loaded->south;
        city = loaded->model;
    }
    static void TearDownTestSuite() {
        // This static pointer shares ownership of the model, so it is let go before the engine is
        // deleted; otherwise the model would live on until the program's statics are destroyed.
        city.reset();
        delete loaded;
        loaded = nullptr;
        engine = nullptr;
    }

    // Owns the engine; the engine and scene pointers below only borrow from it and are good until
    // the suite is torn down.
    static inline LoadedCity* loaded = nullptr;
    static inline Engine* engine = nullptr;
    static inline Scene* north = nullptr;
    static inline Scene* south = nullptr;
    static inline std::shared_ptr<CityModel> city;
};

TEST_F(CityTest, RoadsAreWaypointChainsJoinedAtJunctions) {
    ASSERT_TRUE(city);
    Object* roads = north->Find("Roads");
    ASSERT_NE(roads, nullptr);
    EXPECT_EQ(roads->ChildCount(), static_cast<int>(city->Plan().roads.size()));
    for (Object* road : roads->Children()) {
        // Two ends and at least one waypoint between them. The checks after the loop index the
        // last waypoint but one, so a shorter road stops the test here.
        ASSERT_GE(road->ChildCount(), 3) << road->Name();
        for (int i = 0; i < road->ChildCount(); ++i) {
            Object& w = *road->Child(i);
            EXPECT_TRUE(w.CompareTag("Waypoint"));
            // Covers the waypoints between the ends, each measured back to the one before it. With
            // five waypoints this checks the gaps 0-1, 1-2 and 2-3; the gap 3-4 has its own rule
            // after the loop.
            if (i > 0 && i + 1 < road->ChildCount()) {
                const float step = Distance(w.Position(), road->Child(i - 1)->Position());
                EXPECT_GE(step, kWaypointSpacingMin - 0.05f) << road->Name() << " " << i;
                EXPECT_LE(step, kWaypointSpacingMax + 0.05f) << road->Name() << " " << i;
                EXPECT_EQ(w.GetComponent<WaypointConnectPoint>(), nullptr);
            }
            // The waypoint faces along the road, toward the next one.
            if (i + 1 < road->ChildCount()) {
                const Vector3 ahead = Normalized(road->Child(i + 1)->Position() - w.Position());
                // A dot product of 0.95 allows about 18 degrees between the waypoint's facing and
                // the direction to the next one, which leaves room for bends.
                EXPECT_GT(Dot(ahead, w.Forward()), 0.95f) << road->Name() << " " << i;
            }
        }
        const int last = road->ChildCount() - 1;
        // The last gap takes whatever length is left over, so it has an upper limit but no lower
        // one.
        EXPECT_LE(Distance(road->Child(last)->Position(), road->Child(last - 1)->Position()), kLastWaypointLead);
        for (int end : {0, last}) {
            auto* point = road->Child(end)->GetComponent<WaypointConnectPoint>();
            ASSERT_NE(point, nullptr) << road->Name();
            EXPECT_EQ(point->FirstWaypoint, end == 0);
            ASSERT_TRUE(point->WaysConnector) << road->Name();
            const auto& listed = point->WaysConnector->ConnectPoint;
            // The link must hold both ways: the end waypoint names its connector, and that
            // connector lists this very object, compared by address.
            EXPECT_NE(std::find_if(listed.begin(), listed.end(),
                                   [&](const Ref<Object>& r) { return r.Get() == road->Child(end); }),
                      listed.end());
            // The end waypoint stands at its junction.
            EXPECT_LT(Distance(point->WaysConnector->GameObject().Position(), road->Child(end)->Position()), 1.0f);
        }
    }
    const auto connectors = north->FindAll<WaypointConnector>();
    EXPECT_EQ(connectors.size(), city->Plan().nodes.size());
    // A connector with a single point would offer traffic no other road to go on to.
    for (WaypointConnector* c : connectors) EXPECT_GE(c->ConnectPoint.size(), 2u) << c->GameObject().Name();
}

TEST_F(CityTest, TwoLaneFlagFollowsTheRoadWidth) {
    for (Object* road : north->Find("Roads")->Children()) {
        const auto* settings = road->Child(0)->GetComponent<WaypointConnectPoint>();
        const float width = settings->TwoLineWay ? 19.0f : 11.0f;
        // The outer lane's centre, plus half a car, stays on the asphalt of every road.
        const float outerLane = (settings->TwoLineWay ? 6.6f : 2.6f) + settings->MoreDistanceToCenter;
        // Both widths leave the same room: 6.6 + 1 against 9.5, and 2.6 + 1 against 5.5.
        // MoreDistanceToCenter may therefore be at most 1.9 on either kind of road.
        EXPECT_LE(outerLane + 1.0f, width * 0.5f) << road->Name();
    }
}

TEST_F(CityTest, MarkedPlacesAreThere) {
    // Gives -1 for a missing parent, so that a failure tells it apart from a parent with no
    // children.
    auto children = [&](const char* name) {
        Object* parent = north->Find(name);
        return parent ? parent->ChildCount() : -1;
    };
    EXPECT_EQ(children("PlayerSpawnPoints"), 6);
    EXPECT_EQ(children("BoxPlaces"), 30);
    Object* garage = north->Find("GaragePoint");
    ASSERT_NE(garage, nullptr);
    EXPECT_TRUE(garage->CompareTag("Garage"));
    Object* sea = north->Find("Sea");
    ASSERT_NE(sea, nullptr);
    EXPECT_TRUE(sea->CompareTag("Sea"));
    EXPECT_NE(north->Find("TrainWay"), nullptr);
    int sidewalks = 0;
    for (Object* sidewalk : north->Find("Sidewalks")->Children()) {
        EXPECT_TRUE(sidewalk->CompareTag("Sidewalk"));
        EXPECT_GE(sidewalk->ChildCount(), 8);
        ++sidewalks;
    }
    EXPECT_GT(sidewalks, 20);
    // Neon in all three colours names the shops.
    std::set<std::string> colours;
    // Colours are compared as text rounded to one decimal, so tiny float differences do not count
    // as new colours: 0.98 and 1.02 both become "1.0".
    for (const CityModel::Sign& sign : city->Signs())
        colours.insert(fmt::format("{:.1f} {:.1f} {:.1f}", sign.color.r, sign.color.g, sign.color.b));
    EXPECT_GT(city->Signs().size(), 30u);
    EXPECT_EQ(colours.size(), 3u);
}

// Searches the segments of every road's centre line until one has the spawn beside it, at the
// lane's distance and facing the right way. One match is enough.
TEST_F(CityTest, SpawnPointsStandOnALaneFacingAlongTheRoad) {
    const RoadPlan& plan = city->Plan();
    for (const RoadPlan::Place& spawn : plan.spawns) {
        bool onLane = false;
        for (std::size_t i = 0; i < plan.roads.size() && !onLane; ++i) {
            const std::vector<Vector2> line = plan.CentreLine(static_cast<int>(i), 2.0f);
            for (std::size_t k = 1; k < line.size() && !onLane; ++k) {
                const Vector2 dir = Normalized(line[k] - line[k - 1]);
                // The right-hand side of the segment: a direction of (0, 1) gives (1, 0).
                const Vector2 right{dir.y, -dir.x};
                const float along = glm::dot(spawn.position - line[k - 1], dir);
                const float side = glm::dot(spawn.position - line[k - 1], right);
                // Yaw 0 faces along the plan's y axis and yaw 90 along x. The plan's y is the
                // world's z.
                const Vector2 facing{std::sin(glm::radians(spawn.yaw)), std::cos(glm::radians(spawn.yaw))};
                // 1 when the spawn faces along the segment, -1 when it faces back along it, each
                // within about 8 degrees, and 0 for any other heading, which rules the segment
                // out.
                const float sign = glm::dot(facing, dir) > 0.99f ? 1.0f : glm::dot(facing, dir) < -0.99f ? -1.0f : 0.0f;
                // Multiplying by the sign measures the offset from the driver's own right. A spawn
                // 2.6 to the left of the segment and facing back has side -2.6 and sign -1, which
                // gives 2.6 and passes. Offsets between 2.1 and 3.1 are accepted.
                onLane = sign != 0 && along >= 0 && along <= glm::length(line[k] - line[k - 1]) &&
                         std::abs(side * sign - 2.6f) < 0.5f;
            }
        }
        EXPECT_TRUE(onLane) << spawn.position.x << " " << spawn.position.y;
    }
}

TEST_F(CityTest, BuildingsStandClearOfEveryRoad) {
    const RoadPlan& plan = city->Plan();
    // Without a minimum count, a city with no buildings would pass the loops below.
    ASSERT_GT(city->Buildings().size(), 300u);
    std::vector<std::vector<Vector2>> lines;
    for (std::size_t i = 0; i < plan.roads.size(); ++i) lines.push_back(plan.CentreLine(static_cast<int>(i), 2.0f));
    for (const CityModel::Footprint& b : city->Buildings()) {
        // The building's own axes in the plan: f is its facing and r its right. At yaw 0 they are
        // (0, 1) and (1, 0), so size.x runs across the building and size.y along its facing.
        const Vector2 f{std::sin(glm::radians(b.yaw)), std::cos(glm::radians(b.yaw))}, r{f.y, -f.x};
        for (float u : {-0.5f, 0.0f, 0.5f})
            for (float v : {-0.5f, 0.0f, 0.5f}) {
                // Nine points stand for the footprint: the corners, the middles of the sides and
                // the centre. For a 20 by 10 building at yaw 0, u 0.5 and v -0.5 give the centre
                // plus (10, -5).
                const Vector2 p = b.centre + r * (b.size.x * u) + f * (b.size.y * v);
                for (std::size_t i = 0; i < lines.size(); ++i)
                    for (const Vector2& q : lines[i])
                        ASSERT_GT(glm::length(p - q), plan.roads[i].width * 0.5f)
                            << "building at " << b.centre.x << " " << b.centre.y << " on road " << plan.roads[i].name;
            }
    }
}

TEST_F(CityTest, ChunksAreSplitBetweenTheHalvesAndStatic) {
    int northParts = 0, southParts = 0;
    // Adds one for each static renderer. Others in the north are passed over, while in the south
    // anything not static must be a breakable prop.
    for (MeshRenderer* r : north->FindAll<MeshRenderer>(true)) northParts += r->isStatic;
    for (MeshRenderer* r : south->FindAll<MeshRenderer>(true)) {
        if (r->GetComponent<ColliderCloseDetector>() != nullptr) continue;  // props break, so they cannot be merged
        EXPECT_TRUE(r->isStatic);
        // Only the lower edge of the bounds is tested, with a hundredth of a chunk as tolerance,
        // so a mesh that starts below zero may reach across it.
        EXPECT_LT(r->WorldBounds().Min().z, CityModel::kChunkSize * 0.01f);  // every chunk of the south lies below z 0
        ++southParts;
    }
    EXPECT_GT(northParts, 50);
    EXPECT_GT(southParts, 50);
    int triangles = 0;
    for (const CityModel::Chunk& chunk : city->Chunks())
        for (const auto& part : chunk.parts) {
            triangles += part.mesh->TriangleCount();
            EXPECT_LE(part.mesh->positions.size(), 1u << 20);
        }
    // The total goes into the test report for reading; no limit is set on it here.
    RecordProperty("CityTriangles", triangles);
}

TEST_F(CityTest, NavigationMeshJoinsTheSpawnPoints) {
    NavMeshSystem* navigation = engine->System<NavMeshSystem>();
    ASSERT_NE(navigation, nullptr);
    ASSERT_NE(navigation->Mesh(), nullptr);
    const auto& spawns = city->Plan().spawns;
    // Routes run from the first spawn to each of the others. If all are complete, any two spawns
    // are joined by way of the first.
    for (std::size_t i = 1; i < spawns.size(); ++i) {
        NavMeshPath path;
        const Vector3 from{spawns[0].position.x, 0, spawns[0].position.y},
            to{spawns[i].position.x, 0, spawns[i].position.y};
        EXPECT_TRUE(navigation->CalculatePath(from, to, path)) << i;
        // The status is checked besides the return value, so a route that stops short of its goal
        // fails too.
        EXPECT_EQ(path.Status(), NavMeshPathStatus::Complete) << i;
    }
}

TEST_F(CityTest, CityMadeAheadRoutesAndMapsLikeOneMadeOnTheSpot) {
    // A second engine with its own city, kept apart from the suite's shared one.
    LoadedCity ahead = LoadCity(true);
    ASSERT_TRUE(ahead.model);
    EXPECT_EQ(ahead.model->Chunks().size(), city->Chunks().size());
    const NavMeshSystem* made = ahead.engine->System<NavMeshSystem>();
    const NavMeshSystem* here = engine->System<NavMeshSystem>();
    ASSERT_NE(made, nullptr);
    ASSERT_NE(made->Mesh(), nullptr);
    const auto& spawns = city->Plan().spawns;
    for (std::size_t i = 1; i < spawns.size(); ++i) {
        const Vector3 from{spawns[0].position.x, 0, spawns[0].position.y},
            to{spawns[i].position.x, 0, spawns[i].position.y};
        NavMeshPath aheadPath, herePath;
        ASSERT_TRUE(made->CalculatePath(from, to, aheadPath)) << i;
        ASSERT_TRUE(here->CalculatePath(from, to, herePath)) << i;
        const std::vector<Vector3> aheadCorners(aheadPath.Corners().begin(), aheadPath.Corners().end());
        // Corners are compared with no tolerance, so both ways of making the city must lead to the
        // same routes exactly.
        EXPECT_EQ(aheadCorners, std::vector<Vector3>(herePath.Corners().begin(), herePath.Corners().end())) << i;
    }
    std::shared_ptr<Sprite> map = ahead.engine->Assets().Load<Sprite>("Map/City");
    ASSERT_TRUE(map);
    EXPECT_EQ(map->Width(), kCityMapPixels);
    // A second start finds the work done and leaves it alone.
    PrepareCity(*ahead.engine);
    // Compares the pointers, so a model built again would fail even if its contents were equal.
    EXPECT_EQ(ahead.engine->Assets().Load<CityModel>("City/Model"), ahead.model);
}

}  // namespace
}  // namespace skarveld::testing
