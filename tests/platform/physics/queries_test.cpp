/*
 * Checks what raycasts, sphere casts and overlap tests report against a small fixed scene and
 * against meshes added by single tests. The fixture places a trigger in front of a solid box, so
 * layer masks, trigger handling and range decide which of the two is found. No test here runs a
 * physics step: after placing objects it must call SyncTransforms before it queries, or the world
 * has not been told where they are.
 */
#include "physics_fixture.h"

namespace skarveld::testing {
namespace {

// Must not be layer 0, because the overlap test masks in layer 0 alone and expects to miss the
// obstacle.
constexpr int kObstacleLayer = 3;

/// A trigger at z 3 and a solid box on the obstacle layer at z 5, both across the ray along +z.
class Queries : public PhysicsTest {
public:
    Queries() {
        Box("Trigger", {0, 0, 3}, Vector3(1.0f), true);
        Box("Obstacle", {0, 0, 5}, Vector3(1.0f)).GameObject().SetLayer(kObstacleLayer);
        world->SyncTransforms();
    }
};

struct RayCase {
    const char* name;
    std::uint32_t mask;
    QueryTriggerInteraction triggers;
    const char* expected;  ///< Name of the closest hit, or "" for none.
    // Doubles as the expected z of the hit point, since the ray starts at the origin and runs
    // along +z. It is not read when no hit is expected.
    float distance;
};

class RaycastMasks : public Queries, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastMasks, ClosestHit) {
    const RayCase& c = GetParam();
    auto hit = world->Raycast(Vector3(0.0f), Vec3::Forward, 100.0f, c.mask, c.triggers);
    if (std::string(c.expected).empty()) {
        EXPECT_FALSE(hit.has_value());
        return;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->Name(), c.expected);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit->point.z, c.distance, 1e-3f);
    // The near face looks back at the ray, so its normal points along -z.
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, RaycastMasks,
    ::testing::Values(RayCase{"TriggersIgnored", kAllLayers, QueryTriggerInteraction::Ignore, "Obstacle", 4.5f},
                      RayCase{"TriggersAsked", kAllLayers, QueryTriggerInteraction::Collide, "Trigger", 2.5f},
                      RayCase{"LayerMaskedOut", ~(1u << kObstacleLayer), QueryTriggerInteraction::Ignore, "", 0},
                      RayCase{"OnlyTheLayer", 1u << kObstacleLayer, QueryTriggerInteraction::Collide, "Obstacle",
                              4.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Queries, RaycastAllListsNearestFirstAndRespectsDistance) {
    auto hits = world->RaycastAll(Vector3(0.0f), Vec3::Forward, 100.0f, kAllLayers, QueryTriggerInteraction::Collide);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider->Name(), "Trigger");
    EXPECT_EQ(hits[1].collider->Name(), "Obstacle");
    // The obstacle's near face is at 4.5, beyond the range of 4. The trigger at 2.5 is within
    // range, so the empty result also shows that the default arguments skip triggers.
    EXPECT_TRUE(world->RaycastAll(Vector3(0.0f), Vec3::Forward, 4.0f).empty());
}

TEST_F(Queries, SphereCastAndOverlapFindTheObstacle) {
    auto hit = world->SphereCast({0.3f, 0, 0}, 0.4f, Vec3::Forward, 100.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->Name(), "Obstacle");
    // The sphere touches the flat face when its centre is one radius short of it, at 4.1. Its x
    // offset of 0.3 stays within the box's half width of 0.5, so no edge is involved.
    EXPECT_NEAR(hit->distance, 4.5f - 0.4f, 0.05f);

    // The sphere spans z 3.2 to 5.2, reaching the trigger's far face at 3.5 and the obstacle's
    // near face at 4.5. The expected order is not by distance: the trigger comes first though it
    // is 0.7 away and the obstacle 0.3.
    auto touching = world->OverlapSphere({0, 0, 4.2f}, 1.0f, kAllLayers, QueryTriggerInteraction::Collide);
    ASSERT_EQ(touching.size(), 2u);
    EXPECT_EQ(touching[0]->Name(), "Trigger");
    EXPECT_EQ(touching[1]->Name(), "Obstacle");
    EXPECT_TRUE(world->OverlapSphere({0, 0, 4.2f}, 1.0f, 1u << 0).empty());
}

TEST_F(Queries, HitOnAChildColliderNamesItsBody) {
    Rigidbody& body = Body("Car", {10, 0, 0});
    Object& bumper = scene->CreateObject("Bumper", &body.GameObject());
    bumper.SetLocalPosition({0, 0, 2});
    bumper.AddComponent<SphereCollider>();
    world->SyncTransforms();
    auto hit = world->Raycast({10, 0, 10}, -Vec3::Forward, 100.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->Name(), "Bumper");
    // The collider sits on the child, but the hit has to name the body on the parent.
    EXPECT_EQ(hit->rigidbody, &body);
    EXPECT_NEAR(hit->distance, 10.0f - 2.5f, 1e-3f);
}

TEST_F(Queries, StaticMeshIsHitOnItsTriangles) {
    MeshCollider& ramp = Make("Ramp", {0, 0, 20}).AddComponent<MeshCollider>();
    // The last triangle names vertex 99 of four and must be dropped without spoiling the other
    // two. Those share the diagonal from vertex 0 to vertex 2, and the ray below comes down
    // exactly on it, so a gap along the seam would show as a miss.
    ramp.SetMesh({{-5, 0, -5}, {5, 0, -5}, {5, 2, 5}, {-5, 2, 5}}, {0, 2, 1, 0, 3, 2, 0, 99, 1});
    world->SyncTransforms();
    auto hit = world->Raycast({0, 10, 20}, -Vec3::Up, 100.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, &ramp);
    EXPECT_NEAR(hit->point.y, 1.0f, 1e-3f);
}

TEST_F(Queries, ManyLargeMeshesPlacedAtOnceAreEachHitAtTheirOwnScale) {
    // A grid of flat triangles at height 1, big enough that a batch of them is built side by side; a
    // triangle that names a missing vertex is left out as it is when a mesh is built alone.
    constexpr int kCells = 24;
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    for (int z = 0; z <= kCells; ++z) {
        for (int x = 0; x <= kCells; ++x) vertices.push_back({x - kCells * 0.5f, 1.0f, z - kCells * 0.5f});
    }
    for (int z = 0; z < kCells; ++z) {
        for (int x = 0; x < kCells; ++x) {
            // The corners of one cell: a and b on this row, c and d on the next. With 25 vertices
            // to a row, the first cell is 0, 1, 25, 26. The order a, c, b makes the triangles face
            // up, toward the rays.
            const int a = z * (kCells + 1) + x, b = a + 1, c = a + kCells + 1, d = c + 1;
            triangles.insert(triangles.end(), {a, c, b, b, c, d});
        }
    }
    triangles.insert(triangles.end(), {0, 1, 100000});
    std::vector<MeshCollider*> floors;
    for (int i = 0; i < 4; ++i) {
        // Floors are 24 wide and 100 apart, so a ray can meet only its own. The y scale lifts the
        // surface from 1 to 1 + i, giving 4 for the last, so a mesh built with a neighbour's scale
        // gives a wrong height.
        Object& floor = Make("Floor" + std::to_string(i), {100.0f * i, 0, -100});
        floor.SetLocalScale({1.0f, 1.0f + i, 1.0f});
        floors.push_back(&floor.AddComponent<MeshCollider>());
        floors.back()->SetMesh(vertices, triangles);
    }
    world->SyncTransforms();
    for (int i = 0; i < 4; ++i) {
        // The offsets of 0.3 and -0.2 keep the ray off cell edges and diagonals, so it lands
        // inside a single triangle.
        auto hit = world->Raycast({100.0f * i + 0.3f, 20, -100.2f}, -Vec3::Up, 100.0f);
        ASSERT_TRUE(hit.has_value()) << i;
        EXPECT_EQ(hit->collider, floors[static_cast<std::size_t>(i)]);
        EXPECT_NEAR(hit->point.y, 1.0f + i, 1e-3f) << "floor " << i << " is built at its own scale";
    }
    EXPECT_FALSE(world->Raycast({100.0f * 4, 20, -100}, -Vec3::Up, 100.0f).has_value());
}

}  // namespace
}  // namespace skarveld::testing
