/*
 * Copies out, measures and empties the corners of a path that was planned elsewhere.
 */
#include "platform/navigation/nav_mesh_path.h"

#include <algorithm>

namespace skarveld {

int NavMeshPath::GetCorners(std::span<Vector3> out) const {
    const std::size_t count = std::min(out.size(), corners_.size());
    std::copy_n(corners_.begin(), count, out.begin());
    return static_cast<int>(count);
}

float NavMeshPath::Length() const {
    float length = 0.0f;
    // Starts at the second corner, so an empty path or a single corner gives 0.
    for (std::size_t i = 1; i < corners_.size(); ++i) length += Distance(corners_[i - 1], corners_[i]);
    return length;
}

void NavMeshPath::Clear() {
    status_ = NavMeshPathStatus::Invalid;
    corners_.clear();
}

}  // namespace skarveld
