#pragma once
/// A baked navigation mesh: the drivable surface of a map, with nearest-point, path and ray queries.

#include <memory>

#include "platform/math/math.h"
#include "platform/navigation/nav_mesh_geometry.h"
#include "platform/navigation/nav_mesh_path.h"

namespace skarveld {

/// How the surface is measured for the agents that use it.
struct NavMeshSettings {
    float cellSize = 0.5f;                // m, the horizontal grain of the bake
    float cellHeight = 0.2f;              // m, the vertical grain
    float agentRadius = 0.5f;             // m, how far the mesh stays from walls and drops
    float agentHeight = 2.0f;             // m, the clearance an agent needs under a ceiling
    float maxSlope = 45.0f;               // degrees, steeper ground is not walkable
    float stepHeight = 0.4f;              // m, a ledge an agent can still drive up or down
    int tileSize = 128;                   // cells along a side of one tile; tiles bake in parallel
    float maxEdgeLength = 12.0f;          // m, longer mesh borders are split
    float maxSimplificationError = 1.3f;  // cells, how far a simplified border may stray
    float minRegionSize = 8.0f;           // cells along a side, smaller islands are dropped
};

/// The result of a nearest-point query or a ray on the mesh.
struct NavMeshHit {
    Vector3 position{};     ///< The point found (the nearest point, or where the ray stopped).
    Vector3 normal{};       ///< For a ray that stopped: the normal of the mesh border it met.
    float distance = 0.0f;  ///< From the query point to `position` (m).
    bool hit = false;
};

class NavMesh {
public:
    /// Bakes the walkable surface of the geometry. Never fails: empty geometry gives an empty mesh, on
    /// which every query finds nothing.
    static std::unique_ptr<NavMesh> Bake(const NavMeshGeometry& geometry, const NavMeshSettings& settings = {});

    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    /// The nearest point on the mesh within `maxDistance` metres of `source`; false when there is none.
    bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance) const;
    /// A path from `from` to `to`. The start must be on the mesh (within an agent's height above it and
    /// a few cells beside it), else the path is Invalid. A target off the mesh or out of reach gives a
    /// Partial path to the reachable point nearest to it. True unless Invalid.
    bool CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path) const;
    /// Traces a straight line over the surface from `from` toward `to`. True when it meets a border of the
    /// mesh first (`hit` tells where); false when it gets through. A start off the mesh counts as a hit there.
    bool Raycast(const Vector3& from, const Vector3& to, NavMeshHit& hit) const;

    const NavMeshSettings& Settings() const { return settings_; }
    Bounds GetBounds() const;
    int TileCount() const;
    int PolygonCount() const;

    class Impl;
    /// For the agents of this layer.
    Impl& Internal() const { return *impl_; }

private:
    NavMesh(std::unique_ptr<Impl> impl, const NavMeshSettings& settings);

    std::unique_ptr<Impl> impl_;
    NavMeshSettings settings_;
};

}  // namespace skarveld
