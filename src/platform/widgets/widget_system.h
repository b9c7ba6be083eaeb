#pragma once
/// The interface layer of the engine: it lays out every canvas, routes pointer, wheel and key
/// events to the widgets and, once a frame, draws the whole interface into an RGBA image the size
/// of the window for the renderer to lay over the 3D view.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/math/math.h"
#include "platform/scene/engine.h"
#include "platform/widgets/input_field.h"

namespace skarveld {

class Canvas;

class WidgetSystem final : public EngineSystem {
public:
    static constexpr float kCanvasHeight = 1080.0f;  // canvas units, whatever the window
    static constexpr int kMousePointerId = -1;       // fingers count from 0

    WidgetSystem(Engine& engine, int windowWidth, int windowHeight);
    ~WidgetSystem() override;

    // ---- window and canvas space ----
    void SetWindowSize(int width, int height);
    int WindowWidth() const;
    int WindowHeight() const;
    /// 1080 high and as wide as the window's shape makes it.
    Vector2 CanvasSize() const;
    /// Window pixels per canvas unit.
    float PixelsPerUnit() const;
    /// Window pixels (origin top left, y down) to canvas units (origin bottom left, y up), and back.
    Vector2 WindowToCanvas(const Vector2& window) const;
    Vector2 CanvasToWindow(const Vector2& canvas) const;

    // ---- input, fed by the input layer or a test ----
    void PointerDown(int pointerId, const Vector2& window);
    void PointerMove(int pointerId, const Vector2& window);
    void PointerUp(int pointerId, const Vector2& window);
    /// Wheel steps at a window point; y positive away from the user.
    void Wheel(const Vector2& window, const Vector2& steps);
    /// Text typed into the focused input field.
    void TextInput(std::string_view utf8);
    void Key(KeyCode key);
    /// Whether the pointer is on a widget that catches touches (so that the camera leaves it alone).
    bool IsPointerOverWidget(int pointerId) const;

    // ---- queries ----
    /// The widget with this name on any canvas: the first one shown, else the first hidden one.
    Object* FindWidget(std::string_view name) const;
    /// The topmost widget that catches touches at a window point.
    Object* WidgetAt(const Vector2& window) const;
    /// The object whose component would take a click at a window point.
    Object* ClickTargetAt(const Vector2& window) const;
    /// The window point at the centre of a widget as drawn.
    std::optional<Vector2> WindowCentreOf(const Object& widget) const;
    /// Taps the centre of the named widget through real hit testing; true only when the tap reached
    /// a wired handler on that very widget (a hidden, covered or unwired one fails).
    bool Tap(std::string_view name);

    InputField* Focused() const { return focused_.Get(); }
    void SetFocus(InputField* field);

    // ---- output ----
    /// Lays out and draws every canvas now.
    void Render();
    /// RGBA with premultiplied alpha, top row first, the window's size.
    const std::vector<std::uint8_t>& Pixels() const;
    /// The same picture as it was drawn, without a copy: premultiplied alpha, each pixel's bytes blue,
    /// green, red, alpha, rows `SurfaceStride()` bytes apart.
    const std::uint8_t* SurfaceData() const;
    int SurfaceStride() const;
    /// One drawn pixel with straight alpha.
    Color PixelAt(int x, int y) const;
    bool SavePng(const std::filesystem::path& path) const;

    /// Canvases join while enabled.
    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    /// Sizes the canvases and runs the layout groups.
    void RefreshLayout();

    void Present(float interpolation) override;
    /// Whether `Present` draws the interface each frame (on by default). Off, only `Render` draws:
    /// what a headless run or a caller that draws at its own time wants.
    void SetDrawsEachFrame(bool on) { drawsEachFrame_ = on; }

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
    Ref<InputField> focused_;
    bool drawsEachFrame_ = true;
};

}  // namespace skarveld
