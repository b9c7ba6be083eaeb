#pragma once
/// The visible widgets (images and texts) and the painter they draw with.

#include <memory>

#include "platform/math/math.h"
#include "platform/scene/component.h"

namespace skarveld {

class RectTransform;

/// Draws shapes in a widget's own units (y up, origin at its pivot). Colours carry the widget's
/// alpha, so a faded panel fades what a drawing callback paints too.
class Painter {
public:
    Painter(void* context, float alpha) : context_(context), alpha_(alpha) {}

    float Alpha() const { return alpha_; }
    void SetColor(const Color& color);
    void Rectangle(const Rect& rect);
    void RoundedRectangle(const Rect& rect, float radius);
    void Circle(const Vector2& centre, float radius);
    /// Counter-clockwise from `fromDegrees` to `toDegrees`, 0 pointing along +x.
    void Arc(const Vector2& centre, float radius, float fromDegrees, float toDegrees);
    void MoveTo(const Vector2& point);
    void LineTo(const Vector2& point);
    void ClosePath();
    void Fill();
    void Stroke(float width);
    void Save();
    void Restore();
    /// The drawing library's context, for the widgets of this layer.
    void* Native() const { return context_; }

private:
    void* context_;
    float alpha_;
};

/// A widget that paints into its rectangle and can catch touches there.
class Graphic : public Component {
public:
    const Color& GetColor() const { return color_; }
    /// Each component is kept within 0..1.
    void SetColor(const Color& color);
    float Alpha() const { return color_.a; }
    void SetAlpha(float alpha);
    /// Whether a touch on this widget stops here (true) or passes to what lies below.
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool catches) { raycastTarget_ = catches; }
    /// A colour that the widget's button multiplies in for hover, press and disabled looks.
    const Color& Tint() const { return tint_; }
    void SetTint(const Color& tint) { tint_ = tint; }
    /// The colour drawn: colour times tint.
    Color ShownColor() const;

    RectTransform& Rect() const;
    /// Paints the widget into its local rectangle; the painter carries the alpha of its groups.
    virtual void Draw(Painter& painter, const skarveld::Rect& local) = 0;
    /// Whether a touch at a local point lands on the widget.
    virtual bool Contains(const Vector2& local) const;

private:
    Color color_ = Color::White();
    Color tint_ = Color::White();
    bool raycastTarget_ = true;
};

}  // namespace skarveld
