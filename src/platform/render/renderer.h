#pragma once
/// The forward renderer: draws every enabled camera's view of the loaded scenes into the window
/// once a frame, after the late step. Graphics-card copies of meshes and textures are made on first
/// draw, so a run without a renderer never pays for them.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/render/render_settings.h"
#include "platform/render/texture.h"
#include "platform/scene/engine.h"

namespace skarveld {

class RendererFrame;
class Window;

/// What the last frame cost the rasteriser.
struct FrameStats {
    int drawCalls = 0;
    int triangles = 0;
    int culled = 0;  ///< Renderers skipped by frustum, distance or layer.
};

class Renderer final : public EngineSystem {
public:
    /// Draws into the window, whose GL context must stay alive as long as the renderer.
    Renderer(Engine& engine, Window& window);
    ~Renderer() override;

    RenderSettings& Settings() { return settings_; }
    const RenderSettings& Settings() const { return settings_; }
    /// The frames a second the application aims at (the app throttles to it); 0 or less is unthrottled.
    int TargetFrameRate() const { return engine_.Application().targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) { engine_.Application().targetFrameRate = framesPerSecond; }

    /// The byte order of an overlay's pixels.
    enum class OverlayOrder { Rgba, Bgra };
    /// The 2D interface drawn over the 3D view at window resolution, rows from the top, `stride` bytes
    /// apart (0: packed). The pixels are copied; nullptr or a zero size removes the overlay.
    void SetOverlay(const std::uint8_t* pixels, int width, int height, OverlayOrder order = OverlayOrder::Rgba,
                    int stride = 0);
    /// Called in every frame once the 3D view has been handed to the rasteriser, which fills it in on
    /// threads of its own: the interface is painted meanwhile and given with `SetOverlay`.
    void SetOverlaySource(std::function<void()> paint);

    /// Draws a frame now and shows it.
    void Present(float interpolation) override;
    void SceneUnloading(Scene& scene) override;
    const FrameStats& Stats() const { return stats_; }

    /// The last frame as the window shows it.
    Picture Capture() const;  // blank before the first frame
    /// Writes the last frame to a PNG file; false with `error` set when it cannot.
    bool Screenshot(const std::string& path, std::string* error = nullptr) const;

    /// The graphics-card state; opaque outside the renderer.
    struct Gpu;

private:
    /// Draws every camera's view of the scenes into the 3D view's target.
    void DrawView(RendererFrame& frame, int viewWidth, int viewHeight);

    Engine& engine_;
    Window& window_;
    RenderSettings settings_;
    FrameStats stats_;
    std::unique_ptr<Gpu> gpu_;
};

}  // namespace skarveld
