#pragma once
/// The scene-wide look that the rules tune: fog, sun and ambient light, reflection, detail,
/// glow, colour grading and the size at which the 3D view is drawn.

#include <array>
#include <memory>

#include "platform/math/math.h"
#include "platform/render/texture.h"

namespace skarveld {

struct FogSettings {
    bool enabled = false;
    Color color{0.5f, 0.5f, 0.5f, 1.0f};
    float startDistance = 0.0f;  // m, clear up to here
    float endDistance = 300.0f;  // m, all fog from here
};

/// Bloom of the bright parts: lights, neon and emission.
struct GlowSettings {
    bool enabled = false;
    float threshold = 0.8f;  ///< Brightness (0..1) above which a pixel glows.
    float intensity = 1.0f;
};

/// The camera's colour grading, applied last to the 3D view.
struct ColorGrading {
    bool enabled = false;
    float saturation = 1.0f;   ///< 0 grey, 1 unchanged, above 1 vivid.
    float temperature = 0.0f;  ///< -1 cold (blue) .. +1 warm (amber).
    /// The curve per channel, sampled at evenly spaced inputs 0..1; two points (0, 1) is identity.
    std::array<std::vector<float>, 3> curve{std::vector<float>{0.0f, 1.0f}, std::vector<float>{0.0f, 1.0f},
                                            std::vector<float>{0.0f, 1.0f}};
    /// One curve for all three channels.
    void SetCurve(const std::vector<float>& samples) { curve = {samples, samples, samples}; }
};

struct RenderSettings {
    FogSettings fog;
    Color ambientLight{0.25f, 0.27f, 0.35f, 1.0f};
    Vector3 sunDirection = Normalized(Vector3{-0.3f, -1.0f, 0.4f});  ///< Where the light travels.
    Color sunColor{0.6f, 0.6f, 0.7f, 1.0f};
    /// The reflection glossy surfaces show unless their material names its own "_ReflectionMap".
    std::shared_ptr<Cubemap> reflection;
    /// Multiplies every cull and level-of-detail distance; higher keeps detail further away.
    float lodBias = 1.0f;
    GlowSettings glow;
    ColorGrading grading;
    /// Size of the 3D view in pixels; 0 means the window's size. It is scaled to the window.
    int renderWidth = 0;
    int renderHeight = 0;
};

}  // namespace skarveld
