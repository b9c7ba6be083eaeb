/*
 * Sizes a quad so that it exactly fills a camera's view at a given distance, and scales its normal
 * map with it. Refit does the work and notes the values it used; the late update calls it again
 * when one of them has changed.
 */
#include "car/windshield_frustum_and_tiling.h"

#include <cmath>

#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/engine.h"

namespace skarveld {

void WindshieldFrustumAndTiling::OnStart() {
    if (targetCamera == nullptr) targetCamera = GameObject().GetComponentInParent<Camera>();
    m_Renderer = GetComponent<MeshRenderer>();
    Refit();
}

void WindshieldFrustumAndTiling::Refit() {
    const float fov = targetCamera != nullptr ? targetCamera->fieldOfView : lastFOV;
    const float d = distanceFromCamera;
    GameObject().SetLocalPosition({0.0f, 0.0f, d});
    GameObject().SetLocalRotation(Identity());
    // The view's height at distance d. A 60 degree field of view at 1 m gives about 1.155 m, and
    // 16:9 makes it 2.053 m wide.
    const float h = 2.0f * d * std::tan(glm::radians(fov) * 0.5f);
    const float w = h * aspect;
    GameObject().SetLocalScale({w, h, 1.0f});
    // The quad's own material copy, so other rain quads keep their tiling.
    if (m_Renderer != nullptr && !m_Renderer->materials.empty())
        m_Renderer->OwnMaterial().SetTextureScale("_NormalMap", {w * baseRainDensity, h * baseRainDensity});
    // The late update compares against these, so a new input to the fit needs its copy here too.
    lastAspect = aspect;
    lastFOV = fov;
    lastDistance = d;
    lastDensity = baseRainDensity;
}

void WindshieldFrustumAndTiling::OnLateUpdate() {
    if (targetCamera == nullptr) return;
    if (aspect != lastAspect || targetCamera->fieldOfView != lastFOV || distanceFromCamera != lastDistance ||
        baseRainDensity != lastDensity)
        Refit();
}

}  // namespace skarveld
