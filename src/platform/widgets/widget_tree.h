#pragma once
/// Inside the widget layer: the 2D transforms that drawing and hit testing share, and the walks of
/// a canvas's tree. Not for use outside this folder.

#include <cairo.h>

#include <map>
#include <vector>

#include "platform/widgets/canvas.h"
#include "platform/widgets/pointer_event.h"
#include "platform/widgets/rect_transform.h"
#include "platform/widgets/widget_system.h"

namespace skarveld {

/// x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    Vector2 Apply(const Vector2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    /// The inverse, or nullopt for a collapsed transform (a zero scale).
    std::optional<Affine> Inverse() const {
        float det = a * d - b * c;
        if (std::fabs(det) < 1e-12f) return std::nullopt;
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return Affine{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
};

/// The transform of an object within its parent, with its drawing effects, and the alpha they leave.
Affine LocalAffine(const Object& object, bool isRoot, float& alpha);

/// A pointer's state between its events.
struct PointerState {
    Vector2 position{0.0f};
    Vector2 pressPosition{0.0f};
    bool down = false;
    bool dragging = false;
    bool clickEligible = false;
    Ref<Component> press;
    Ref<Component> click;
    Ref<Component> drag;
    Ref<Component> hover;
};

struct WidgetSystem::Impl {
    Engine& engine;
    int width = 1;
    int height = 1;
    std::vector<Ref<Canvas>> canvases;
    cairo_surface_t* surface = nullptr;
    mutable std::vector<std::uint8_t> rgba;
    mutable bool rgbaStale = true;
    std::map<int, PointerState> pointers;
    const void* lastClick = nullptr;  ///< The handler that took the last click; compared, never used.

    explicit Impl(Engine& e) : engine(e) {}
    /// Live canvases from the bottom of the stack to the top.
    std::vector<Canvas*> Ordered() const;
    void Resize(int w, int h);
    Object* HitTest(const Vector2& canvas) const;
    Object* HitNode(Object& object, const Affine& parent, bool isRoot, const Vector2& point) const;
    /// The object's full transform onto the canvas, as drawn.
    std::optional<Affine> CanvasAffine(const Object& object) const;
    void Draw();
    void DrawNode(cairo_t* cr, Object& object, const Affine& parent, float parentAlpha, bool isRoot);
};

/// The first component from `from` up to its canvas that handles the event kind.
Component* FindHandler(Object* from, PointerEventType type);

}  // namespace skarveld
