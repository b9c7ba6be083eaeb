#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/city/road_plan.h"
#include "platform/navigation/nav_mesh_geometry.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace skarveld {

/// The whole city made from the road plan as mesh data, before any of it is put into a scene: the
/// static chunks by material, the neon words, the lamps and the navigation bake input. It holds no
/// graphics-card data, so a headless run may build it.
class CityModel {
public:
    /// A square of the city whose static pieces are merged and culled together.
    struct Chunk {
        Vector2 centre{};
        struct Part {
            std::string name;
            std::shared_ptr<Mesh> mesh;
            std::shared_ptr<Material> material;
            float cullDistance = 0;  // m, 0 never
        };
        std::vector<Part> parts;
    };
    struct Sign {
        Vector3 position{};
        float yaw = 0;  // degrees, the way the lettering faces
        std::string text;
        Color color;
        float size = 1;  // m, letter height
    };

    explicit CityModel(RoadPlan plan);

    const RoadPlan& Plan() const { return plan_; }
    const std::vector<Chunk>& Chunks() const { return chunks_; }
    const std::vector<Sign>& Signs() const { return signs_; }
    const std::vector<PointLight>& Lamps() const { return lamps_; }
    const NavMeshGeometry& Navigation() const { return navigation_; }
    /// Waypoints of every road, in the plan's road order.
    const std::vector<WaypointLayout>& Waypoints() const { return waypoints_; }
    /// The sea's surface, and the dome of the night sky centred on its own origin.
    const Chunk::Part& Sea() const { return sea_; }
    const Chunk::Part& Sky() const { return sky_; }
    /// The railway's track bed and rails, as one surface for its collider.
    const std::shared_ptr<Mesh>& TrainWay() const { return trainWay_; }
    /// Footprints of the buildings (centre, size, yaw), for colliders and checks.
    struct Footprint {
        Vector2 centre{};
        Vector2 size{};
        float yaw = 0;
        float height = 0;
    };
    const std::vector<Footprint>& Buildings() const { return buildings_; }
    /// What a collision surface is for: cars drive on the ground and are stopped by walls.
    enum class SolidKind { Ground, Wall };
    /// Collision triangles of one kind in one chunk, in world space, made from the same plan as the
    /// drawn pieces. Kerbs and sidewalk edges are gentle slopes here, so that wheels roll over them.
    struct Solid {
        Vector2 centre{};
        SolidKind kind = SolidKind::Ground;
        std::shared_ptr<Mesh> mesh;
    };
    const std::vector<Solid>& Solids() const { return solids_; }

    static constexpr float kChunkSize = 250.0f;  // m
    static constexpr float kSeaLevel = -2.5f;    // m, below the island's edge
    static constexpr float kKerbHeight = 0.15f;  // m
    static constexpr float kSkyRadius = 960.0f;  // m, the dome's own size before it is fitted to a camera
    static constexpr float kKerbRun = 0.8f;      // m across which a kerb's collision slope climbs its height

private:
    struct Builder;
    RoadPlan plan_;
    std::vector<Chunk> chunks_;
    std::vector<Sign> signs_;
    std::vector<PointLight> lamps_;
    std::vector<WaypointLayout> waypoints_;
    std::vector<Footprint> buildings_;
    std::vector<Solid> solids_;
    NavMeshGeometry navigation_;
    Chunk::Part sea_, sky_;
    std::shared_ptr<Mesh> trainWay_;
};

}  // namespace skarveld
