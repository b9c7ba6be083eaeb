/*
 * Checks a baked mesh directly, without an engine or agents: nearest points, paths, raycasts, and
 * what baking makes of obstacles, steep ramps and bad input. Queries on the town share one mesh
 * that Town bakes at first use, while tests that need other ground bake their own. Expected
 * positions come from the town's dimensions less the 0.5 m agent radius, so a 10 m road is
 * walkable up to 4.5 m from its centre line. ExpectDrivable samples a finished path through
 * OnMesh, since good corners don't prove that the lines between them stay on the road.
 */
#include "platform/navigation/nav_mesh.h"

#include <gtest/gtest.h>

#include "platform/navigation/town.h"
#include "support/log_guard.h"

namespace skarveld {
namespace {

using testing::kIsland;
using testing::kRoadHalfWidth;
using testing::kSquareBuilding;

constexpr float kEdgeTolerance = 0.6f;  // m: a cell and a little, how far a baked border may lie from the ideal

// The local static is baked once, by the first test that asks, and then reused. It is handed out
// as const, so one test can't change it for the next.
const NavMesh& Town() {
    static const std::unique_ptr<NavMesh> mesh = NavMesh::Bake(testing::TownGeometry(), testing::TownSettings());
    return *mesh;
}

// The distance is measured in space, so the 0.2 m has to cover the mesh's height above the ground
// as well as any sideways miss.
bool OnMesh(const NavMesh& mesh, const Vector3& point) {
    NavMeshHit hit;
    return mesh.SamplePosition(point, hit, 0.2f);
}

/// Walks every segment of the path in half-metre steps and reports points off the mesh or inside the box.
void ExpectDrivable(const NavMesh& mesh, const NavMeshPath& path, const Bounds& keepOut) {
    const auto corners = path.Corners();
    for (std::size_t i = 1; i < corners.size(); ++i) {
        // A 3.3 m segment gives 6 steps of 0.55 m. The minimum of one keeps segments under half a
        // metre from dividing 0 by 0 below.
        const int steps = std::max(1, static_cast<int>(Distance(corners[i - 1], corners[i]) / 0.5f));
        for (int s = 0; s <= steps; ++s) {
            const Vector3 p = Lerp(corners[i - 1], corners[i], static_cast<float>(s) / static_cast<float>(steps));
            // A failed ASSERT leaves this helper only; the calling test goes on after the first
            // bad point.
            ASSERT_TRUE(OnMesh(mesh, p)) << "segment " << i << " leaves the mesh at " << p.x << ", " << p.z;
            // The box is made 1000 m high so that only the plan counts. Otherwise a box given with
            // no height would miss a path that runs slightly above it.
            Bounds inside = keepOut;
            inside.size.y = 1000.0f;
            ASSERT_FALSE(inside.Contains(p)) << "segment " << i << " crosses the building at " << p.x << ", " << p.z;
        }
    }
}

TEST(NavMesh, BakesTheTownInTiles) {
    // A tile is 32 cells of 0.5 m, or 16 m, and the town is 110 m across, which takes about seven
    // tiles a side.
    EXPECT_GT(Town().TileCount(), 16);
    EXPECT_GT(Town().PolygonCount(), Town().TileCount());
}

TEST(NavMesh, SamplePositionFindsTheNearestPointWithinTheRadius) {
    struct Case {
        const char* name;
        Vector3 source;
        float radius;
        bool found;
        float distance;  // m, to the nearest mesh point
    };
    // From z = 20 the road's walkable edge at 4.5 is 15.5 m away, so a radius of 30 finds it and
    // one of 10 does not. From the centre of the square's building it is 5 m to the wall plus the
    // 0.5 m agent radius.
    const Case cases[] = {
        {"empty lot beside a road", {25, 0, 20}, 30, true, 20.0f - kRoadHalfWidth + 0.5f},
        {"empty lot, radius too small", {25, 0, 20}, 10, false, 0},
        {"roof above a road", {25, 10, 0}, 15, true, 10.0f},
        {"inside the square's building", {75, 0, 75}, 20, true, 5.5f},
        {"on the road", {25, 0, 1}, 1, true, 0.0f},
        {"far out at sea", {600, 0, 600}, 50, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshHit hit;
        ASSERT_EQ(Town().SamplePosition(c.source, hit, c.radius), c.found);
        // The flag in `hit` has to agree with the return value also when nothing is found.
        EXPECT_EQ(hit.hit, c.found);
        if (!c.found) continue;
        EXPECT_NEAR(hit.distance, c.distance, kEdgeTolerance);
        EXPECT_NEAR(hit.distance, Distance(c.source, hit.position), 1e-3f);
        EXPECT_TRUE(OnMesh(Town(), hit.position));
    }
    NavMeshHit roof;
    ASSERT_TRUE(Town().SamplePosition({25, 10, 0}, roof, 15));
    EXPECT_NEAR(roof.position.y, 0.0f, 0.3f) << "a point above the road snaps straight down onto it";
}

TEST(NavMesh, PathAroundABlockIsCompleteAndFollowsTheRoads) {
    const Vector3 from{25, 0, 0};
    const Vector3 to{25, 0, 50};
    NavMeshPath path;
    ASSERT_TRUE(Town().CalculatePath(from, to, path));
    EXPECT_EQ(path.Status(), NavMeshPathStatus::Complete);
    ASSERT_GE(path.Corners().size(), 4u) << "it has to turn twice on each side of the block";
    EXPECT_NEAR(Distance(path.Corners().front(), from), 0.0f, 0.3f);
    EXPECT_NEAR(Distance(path.Corners().back(), to), 0.0f, 0.3f);
    // The way round: 20 m along the road, 40 m up the side street, 20 m back, less the corners cut.
    EXPECT_GT(path.Length(), 75.0f);
    // Each side is drawn in by the tolerance, so the block spans 5.6 to 44.4 instead of 5 to 45
    // and a path along a slightly misplaced border still passes.
    const Bounds block{{25, 0, 25}, {40 - 2 * kEdgeTolerance, 0, 40 - 2 * kEdgeTolerance}};
    ExpectDrivable(Town(), path, block);
}

TEST(NavMesh, PathAcrossTheSquareGoesAroundItsBuilding) {
    NavMeshPath path;
    // The straight line is 30 m and runs through the building, which spans 70 to 80. Passing its
    // corners at 0.5 m makes about 11 + 11 + 11 = 33 m, so both a third corner and more than 30.5
    // m are required.
    ASSERT_TRUE(Town().CalculatePath({60, 0, 75}, {90, 0, 75}, path));
    EXPECT_EQ(path.Status(), NavMeshPathStatus::Complete);
    EXPECT_GT(path.Corners().size(), 2u);
    EXPECT_GT(path.Length(), 30.5f);
    ExpectDrivable(Town(), path, kSquareBuilding);
}

TEST(NavMesh, PathStatusTellsWhetherTheTargetIsReached) {
    struct Case {
        const char* name;
        Vector3 from;
        Vector3 to;
        NavMeshPathStatus status;
    };
    const Case cases[] = {
        {"across town", {25, 0, 0}, {75, 0, 100}, NavMeshPathStatus::Complete},
        {"to a point on the same spot", {25, 0, 0}, {25, 0, 0}, NavMeshPathStatus::Complete},
        {"into an empty lot", {25, 0, 0}, {25, 0, 25}, NavMeshPathStatus::Partial},
        {"onto ground no road reaches", {25, 0, 0}, kIsland.center, NavMeshPathStatus::Partial},
        {"far out at sea", {25, 0, 0}, {900, 0, -900}, NavMeshPathStatus::Partial},
        {"from outside the town", {500, 0, 500}, {25, 0, 0}, NavMeshPathStatus::Invalid},
        {"from an empty lot", {25, 0, 25}, {25, 0, 0}, NavMeshPathStatus::Invalid},
        {"from high above a road", {25, 30, 0}, {25, 0, 50}, NavMeshPathStatus::Invalid},
    };
    NavMeshPath path;  // one path object serves every query
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A partial path counts as found; only an invalid one returns false.
        EXPECT_EQ(Town().CalculatePath(c.from, c.to, path), c.status != NavMeshPathStatus::Invalid);
        EXPECT_EQ(path.Status(), c.status);
        if (c.status == NavMeshPathStatus::Invalid) {
            // `path` may still hold corners from an earlier case, so a failed query has to clear
            // them.
            EXPECT_TRUE(path.Corners().empty());
            continue;
        }
        ASSERT_FALSE(path.Corners().empty());
        EXPECT_TRUE(OnMesh(Town(), path.Corners().back()));
        const float miss = Distance(path.Corners().back(), c.to);
        if (c.status == NavMeshPathStatus::Complete) {
            EXPECT_LT(miss, 0.3f);
        } else {
            // For the empty lot the miss is about 20.5 m, from its centre to the edge of a road.
            EXPECT_GT(miss, 1.0f);
        }
    }
    // The limit is 100 + 5 + 0.6 = 105.6, the town's outer edge, while the island begins at x =
    // 200.
    ASSERT_TRUE(Town().CalculatePath({25, 0, 0}, kIsland.center, path));
    EXPECT_LT(path.Corners().back().x, 2.0f * testing::kBlockSpacing + kRoadHalfWidth + kEdgeTolerance)
        << "an unreachable target leaves the path at the nearest point of the town, not on the far ground";
}

TEST(NavMesh, GetCornersCopiesWhatFits) {
    NavMeshPath path;
    ASSERT_TRUE(Town().CalculatePath({25, 0, 0}, {25, 0, 50}, path));
    // The path has at least four corners, as the test around the block shows, so two slots cut it
    // short. The return value is the number copied, not the number available.
    std::array<Vector3, 2> few{};
    EXPECT_EQ(path.GetCorners(few), 2);
    EXPECT_EQ(few[1], path.Corners()[1]);
    std::vector<Vector3> many(path.Corners().size() + 5);
    EXPECT_EQ(path.GetCorners(many), static_cast<int>(path.Corners().size()));
}

TEST(NavMesh, RaycastStopsAtTheEdgeOfTheRoad) {
    NavMeshHit hit;
    EXPECT_FALSE(Town().Raycast({10, 0, 0}, {40, 0, 0}, hit)) << "straight along the road";
    EXPECT_FALSE(hit.hit);

    // Raycast returns true when something blocks the way. Starting on the centre line makes the
    // distance equal to the z of the hit, 4.5 m.
    ASSERT_TRUE(Town().Raycast({25, 0, 0}, {25, 0, 25}, hit)) << "into the block";
    EXPECT_NEAR(hit.position.z, kRoadHalfWidth - 0.5f, kEdgeTolerance);
    EXPECT_NEAR(hit.position.x, 25.0f, 0.01f);
    EXPECT_NEAR(hit.distance, kRoadHalfWidth - 0.5f, kEdgeTolerance);
    // Only the axis of the normal is checked, not which way along z it points.
    EXPECT_NEAR(std::fabs(hit.normal.z), 1.0f, 0.01f);

    ASSERT_TRUE(Town().Raycast({500, 0, 500}, {25, 0, 0}, hit)) << "a start off the mesh is blocked at once";
    EXPECT_EQ(hit.distance, 0.0f);
}

TEST(NavMesh, APathAcrossAWholeCityIsComplete) {
    // 2 × 2 km of 19 m roads every 100 m with a building on every block, at 1 m cells: long routes must
    // not run out of search room or corridor length.
    NavMeshGeometry city;
    // 21 roads each way enclose 20 × 20 blocks. They run 10 m past the outermost centre lines, so
    // the start and target at the corners lie on crossings.
    for (int i = 0; i <= 20; ++i) {
        const float at = -1000.0f + 100.0f * static_cast<float>(i);
        city.AddGround(-1010, at - 9.5f, 1010, at + 9.5f);
        city.AddGround(at - 9.5f, -1010, at + 9.5f, 1010);
    }
    for (int i = 0; i < 20; ++i) {
        for (int j = 0; j < 20; ++j) {
            city.AddBox({{-950.0f + 100.0f * static_cast<float>(i), 15, -950.0f + 100.0f * static_cast<float>(j)},
                         {60, 30, 60}});
        }
    }
    NavMeshSettings settings;
    settings.cellSize = 1.0f;
    settings.agentRadius = 1.0f;
    const auto mesh = NavMesh::Bake(city, settings);
    NavMeshPath path;
    ASSERT_TRUE(mesh->CalculatePath({-1000, 0, -1000}, {1000, 0, 1000}, path));
    EXPECT_EQ(path.Status(), NavMeshPathStatus::Complete);
    // The straight diagonal is about 2828 m, which roads on a grid can't match.
    EXPECT_GT(path.Length(), 2000.0f * std::sqrt(2.0f));
    EXPECT_LT(path.Length(), 4000.0f) << "no longer than going round the edge";
    // Only the building in the first block is checked, with 58 m sides instead of 60 to allow for
    // a metre of baking error.
    ExpectDrivable(*mesh, path, Bounds{{-950, 15, -950}, {58, 30, 58}});
}

TEST(NavMesh, ObstaclesAndSteepGroundAreNotWalkable) {
    NavMeshGeometry geometry;
    geometry.AddGround(0, 0, 40, 40);
    geometry.AddBox({{20, 1, 20}, {10, 2, 10}});
    // A ramp at 60 degrees, too steep, leaning against nothing.
    geometry.AddQuad({50, 0, 0}, {50, 0, 10}, {55, 8.66f, 10}, {55, 8.66f, 0}, NavArea::Walkable);
    const auto mesh = NavMesh::Bake(geometry);
    NavMeshHit hit;
    EXPECT_TRUE(mesh->SamplePosition({5, 0, 5}, hit, 0.2f));
    // The box's top is at y = 2 and its sides are 5 m from this point, so within 4 m only the top
    // itself could be found. The ramp below is tested the same way, at its middle and far from
    // other ground.
    EXPECT_FALSE(mesh->SamplePosition({20, 2, 20}, hit, 4.0f)) << "the top of an obstacle is not walkable";
    EXPECT_FALSE(mesh->SamplePosition({52.5f, 4.33f, 5}, hit, 2.0f)) << "the steep ramp is not walkable";
}

TEST(NavMesh, BadGeometryCostsALogLineAndTheRestStillBakes) {
    NavMeshGeometry geometry;
    const std::vector<Vector3> vertices{{0, 0, 0}, {0, 0, 20}, {20, 0, 20}, {20, 0, 0}};
    {
        testing::ExpectLoggedError pastTheEnd("point past");
        // The first two triples make a 20 m square. The third names vertex 9 of four and the last
        // a negative one, so both are dropped, which leaves the count of 2 below.
        geometry.AddMesh(vertices, std::vector<int>{0, 1, 2, 0, 2, 3, 0, 2, 9, -1, 0, 1}, NavArea::Walkable);
    }
    {
        testing::ExpectLoggedError notANumber("not a number");
        geometry.AddTriangle({0, 0, 0}, {std::nanf(""), 0, 0}, {1, 0, 1}, NavArea::Walkable);
    }
    EXPECT_EQ(geometry.TriangleCount(), 2);
    NavMeshSettings settings;
    settings.cellSize = 0.0f;
    std::unique_ptr<NavMesh> mesh;
    {
        testing::ExpectLoggedError badCell("cell size");
        mesh = NavMesh::Bake(geometry, settings);
    }
    // A cell size of zero is replaced by the default, so the bake still gives a usable mesh.
    EXPECT_EQ(mesh->Settings().cellSize, NavMeshSettings{}.cellSize);
    NavMeshPath path;
    // This route runs along the diagonal that the two kept triangles share.
    EXPECT_TRUE(mesh->CalculatePath({2, 0, 2}, {18, 0, 18}, path));
    EXPECT_EQ(path.Status(), NavMeshPathStatus::Complete);
}

TEST(NavMesh, AnEmptyMeshFindsNothing) {
    // Baking nothing still yields a mesh that can be queried. Its raycast reports a block, as for
    // any start off the mesh.
    const auto mesh = NavMesh::Bake(NavMeshGeometry{});
    EXPECT_EQ(mesh->PolygonCount(), 0);
    NavMeshHit hit;
    EXPECT_FALSE(mesh->SamplePosition({0, 0, 0}, hit, 100.0f));
    NavMeshPath path;
    EXPECT_FALSE(mesh->CalculatePath({0, 0, 0}, {1, 0, 1}, path));
    EXPECT_EQ(path.Status(), NavMeshPathStatus::Invalid);
    EXPECT_TRUE(mesh->Raycast({0, 0, 0}, {1, 0, 1}, hit));
}

}  // namespace
}  // namespace skarveld
