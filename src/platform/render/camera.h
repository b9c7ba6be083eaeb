#pragma once
/// A view into the scene: drawn by the renderer in order of depth, each over the ones before.

#include <cstdint>

#include "platform/math/math.h"
#include "platform/scene/component.h"

namespace skarveld {

class Camera final : public Component {
public:
    enum class Clear { SolidColor, DepthOnly, Nothing };

    float fieldOfView = 60.0f;  // degrees, vertical
    float nearClip = 0.3f;      // m
    float farClip = 1000.0f;    // m
    Clear clearFlags = Clear::SolidColor;
    Color backgroundColor = Color::Black();
    /// Lower draws first.
    float depth = 0.0f;
    /// Bit n set: objects on layer n are drawn.
    std::uint32_t cullingMask = 0xffffffffu;

    bool SeesLayer(int layer) const { return (cullingMask >> layer) & 1u; }
    /// Projection for a view of the given aspect (width / height), left-handed with +z ahead.
    Matrix4 Projection(float aspect) const;
    /// World to camera space, from the object's pose (or its render pose override).
    Matrix4 View() const;
};

}  // namespace skarveld
