/*
 * Copies a clamped prefix of the caller's points, so a negative or oversized count stays within
 * the list.
 */
#include "platform/render/line_renderer.h"

namespace skarveld {

void LineRenderer::SetPositions(const std::vector<Vector3>& points, int count) {
    count = std::clamp(count, 0, static_cast<int>(points.size()));
    positions_.assign(points.begin(), points.begin() + count);
}

}  // namespace skarveld
