#pragma once

#include "platform/scene/component.h"

namespace skarveld {

class Camera;
class MeshRenderer;

/// Keeps the rain quad in front of the camera filling its whole view, with the drops tiled so they
/// keep their size on the glass whatever the view.
class WindshieldFrustumAndTiling final : public Component {
public:
    Camera* targetCamera = nullptr;   ///< The camera this object hangs under when unset.
    float distanceFromCamera = 1.0f;  ///< m
    float baseRainDensity = 2.0f;     ///< drop tiles per metre of glass
    /// The view's width over its height; whoever owns the window keeps it current.
    float aspect = 16.0f / 9.0f;
    float lastAspect = 0.0f;
    float lastFOV = 0.0f;
    float lastDistance = 0.0f;
    float lastDensity = 0.0f;

    /// Sizes and tiles the quad for the camera now.
    void Refit();

private:
    void OnStart() override;
    void OnLateUpdate() override;

    MeshRenderer* m_Renderer = nullptr;
};

}  // namespace skarveld
