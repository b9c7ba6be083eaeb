/*
 * Finds the nearest object, from the given one up through its parents, with an enabled and active
 * render pose, and builds the draw matrix from that; with none, the plain world matrix serves.
 */
#include "platform/scene/render_pose.h"

#include "platform/scene/object.h"

namespace skarveld {

void RenderPose::Set(const Vector3& position, const Quaternion& rotation) {
    position_ = position;
    rotation_ = rotation;
    active_ = true;
}

Matrix4 RenderPose::DrawMatrix(const Object& object) {
    for (const Object* at = &object; at != nullptr; at = at->Parent()) {
        const RenderPose* pose = at->GetComponent<RenderPose>();
        if (pose == nullptr || !pose->active_ || !pose->Enabled()) continue;
        // A render pose holds no scale, so the object's own is used.
        Matrix4 drawn = Trs(pose->position_, pose->rotation_, at->LossyScale());
        if (at == &object) return drawn;
        // The object keeps its place relative to the overridden ancestor.
        return drawn * at->WorldToLocal() * object.LocalToWorld();
    }
    return object.LocalToWorld();
}

}  // namespace skarveld
