#include "platform/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/render_pose.h"

namespace skarveld {

Matrix4 Camera::Projection(float aspect) const {
    const float fov = Mathf::Clamp(fieldOfView, 1.0f, 179.0f) * Mathf::Deg2Rad;
    const float nearPlane = std::max(nearClip, 0.001f);
    const float farPlane = std::max(farClip, nearPlane * 1.001f);
    return glm::perspectiveLH_NO(fov, aspect > 0.0f ? aspect : 1.0f, nearPlane, farPlane);
}

Matrix4 Camera::View() const {
    Matrix4 world = RenderPose::DrawMatrix(GameObject());
    // A scaled camera parent must not squash the view: keep only position and rotation.
    for (int axis = 0; axis < 3; ++axis) {
        const Vector3 column = Normalized(Vector3{world[axis]});
        world[axis] = Vector4{column, 0.0f};
    }
    return glm::inverse(world);
}

}  // namespace skarveld
