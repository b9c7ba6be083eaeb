#pragma once
/// A path over the navigation mesh: how far it got and the corners to drive through.

#include <span>
#include <vector>

#include "platform/math/math.h"

namespace skarveld {

enum class NavMeshPathStatus {
    Complete,  ///< The corners end at the target.
    Partial,   ///< The target cannot be reached; the corners end at the reachable point nearest to it.
    Invalid,   ///< No path: the start is not on the mesh.
};

/// Reusable: a new query overwrites the corners without giving back their storage.
class NavMeshPath {
public:
    NavMeshPathStatus Status() const { return status_; }
    /// From the start point on the mesh to the end point, both included.
    std::span<const Vector3> Corners() const { return corners_; }
    /// Copies at most `out.size()` corners and returns how many were copied.
    int GetCorners(std::span<Vector3> out) const;
    /// Length of the line through the corners (m).
    float Length() const;
    void Clear();

private:
    friend class NavMesh;

    NavMeshPathStatus status_ = NavMeshPathStatus::Invalid;
    std::vector<Vector3> corners_;
};

}  // namespace skarveld
