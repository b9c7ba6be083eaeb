/*
 * Records where the object has been as a queue of timed points, oldest first, once per late
 * update.
 */
#include "platform/render/trail_renderer.h"

#include "platform/scene/engine.h"
#include "platform/scene/render_pose.h"

namespace skarveld {

void TrailRenderer::OnLateUpdate() {
    // Expiry comes before the emitting check, so a trail that is switched off still fades out.
    const double now = Time().time;
    while (!points_.empty() && now - points_.front().born > time) points_.pop_front();
    if (!emitting || time <= 0.0f) return;
    const Vector3 here = TransformPoint(RenderPose::DrawMatrix(GameObject()), Vec3::Zero);
    if (!points_.empty() && Distance(points_.back().position, here) < minVertexDistance) {
        points_.back().position = here;  // the head follows the object between recorded points
        return;
    }
    points_.push_back({here, now});
}

}  // namespace skarveld
