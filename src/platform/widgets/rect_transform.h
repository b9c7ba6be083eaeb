#pragma once
/// The anchored rectangle of a widget inside its parent's rectangle.
///
/// The canvas is 1080 units high and as wide as the window's shape makes it, with its origin at the
/// bottom left and y up. A widget's pivot sits at its anchor point plus the anchored position; the
/// rectangle grows from the anchors by the size delta. The object's transform follows, so a widget's
/// world position is its pivot in canvas units at any window size.

#include "platform/math/math.h"
#include "platform/scene/component.h"

namespace skarveld {

class RectTransform final : public Component {
public:
    /// The object's rectangle, added when it has none.
    static RectTransform& Of(Object& object);

    const Vector2& AnchorMin() const { return anchorMin_; }
    const Vector2& AnchorMax() const { return anchorMax_; }
    const Vector2& Pivot() const { return pivot_; }
    const Vector2& AnchoredPosition() const { return anchoredPosition_; }
    const Vector2& SizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(const Vector2& anchor);
    void SetAnchorMax(const Vector2& anchor);
    void SetAnchors(const Vector2& min, const Vector2& max);
    void SetPivot(const Vector2& pivot);
    void SetAnchoredPosition(const Vector2& position);
    void SetSizeDelta(const Vector2& size);

    /// Anchors both corners at one point of the parent and gives a fixed size.
    void Place(const Vector2& anchor, const Vector2& position, const Vector2& size);
    /// Stretches over the parent, keeping margins (canvas units) from its edges.
    void Stretch(float left = 0.0f, float bottom = 0.0f, float right = 0.0f, float top = 0.0f);
    /// Sets the size, whatever the anchors stretch.
    void SetSize(const Vector2& size);
    void SetWidth(float width);
    void SetHeight(float height);

    /// The size of the rectangle in canvas units.
    Vector2 Size() const;
    /// The rectangle around the pivot, in the object's own units.
    Rect LocalRect() const;
    /// The axis-aligned bounds of the rectangle on the canvas (rotation and scale included).
    Rect CanvasRect() const;
    /// The parent's rectangle; nullptr at a canvas root.
    RectTransform* ParentRect() const;

    /// The local position that the anchors give the pivot in the parent's rectangle now.
    Vector2 LayoutPosition() const;
    /// Writes the object's local position from the anchors, then does the same for its children.
    void Apply();

private:
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{0.0f, 0.0f};
    Vector2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace skarveld
