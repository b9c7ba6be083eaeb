#pragma once
/// The library side of a navigation mesh, shared by the queries and the agents of this layer only.

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <array>
#include <vector>

#include "platform/navigation/nav_mesh.h"

namespace skarveld {

using DtPoint = std::array<float, 3>;

inline DtPoint ToDt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromDt(const float* p) { return {p[0], p[1], p[2]}; }

/// Owns the tiles and one query object; main thread only, as the query keeps its search nodes.
class NavMesh::Impl {
public:
    static constexpr int kMaxSearchNodes = 65535;  // polygons one path search may open
    static constexpr int kMaxPathPolygons = 2048;  // polygons a path may cross before it counts as partial

    Impl();
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    /// The polygon nearest to `position` (by true distance) within the box, and the nearest point on it;
    /// 0 when the box holds none.
    dtPolyRef FindNearest(const Vector3& position, const Vector3& halfExtents, Vector3& nearest) const;
    /// The polygon under a point where an agent may stand: within its height above or below and a few
    /// cells beside; 0 when there is none.
    dtPolyRef Place(const Vector3& position, Vector3& onMesh) const;
    /// The polygon nearest to any point, searching ever wider up to the whole mesh.
    dtPolyRef FindNearestAnywhere(const Vector3& position, Vector3& nearest) const;
    /// The polygons from start to a target point; returns the end point actually reached and whether
    /// the target itself was reached.
    int FindPolygons(dtPolyRef startRef, const Vector3& start, const Vector3& target, Vector3& reached,
                     bool& complete) const;
    Vector3 PlacementExtents() const;

    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    NavMeshSettings settings;
    Bounds bounds;
    int tileCount = 0;
    int polygonCount = 0;
    /// Reused by every search, so that a query allocates nothing once warm.
    mutable std::vector<dtPolyRef> polygons;
    mutable std::vector<float> straightPath;
};

}  // namespace skarveld
