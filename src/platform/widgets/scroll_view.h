#pragma once
/// Clipping and scrolling: a mask cuts its children to its rectangle, and a scroll view moves its
/// content under a viewport by drag and wheel.

#include "platform/scene/ref.h"
#include "platform/widgets/pointer_event.h"
#include "platform/widgets/rect_transform.h"
#include "platform/widgets/widget_event.h"

namespace skarveld {

/// Clips the drawing and the touches of everything below its object to its rectangle (rounded like
/// the object's image).
class Mask final : public Component {
public:
    /// Whether the object's own image is drawn, or only used as the clip.
    bool ShowMaskGraphic() const { return showGraphic_; }
    void SetShowMaskGraphic(bool show) { showGraphic_ = show; }

private:
    bool showGraphic_ = true;
};

class ScrollView final : public Component, public PointerHandler {
public:
    /// The moving rectangle; a child of the viewport.
    void SetContent(RectTransform* content) { content_ = content; }
    RectTransform* Content() const { return content_.Get(); }
    /// The window onto the content; the scroll view's own rectangle by default.
    void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
    RectTransform* Viewport() const;
    void SetAxes(bool horizontal, bool vertical);
    /// Canvas units moved by one wheel step.
    void SetScrollSensitivity(float units) { sensitivity_ = units; }
    /// 0..1 on each axis: (0, 1) shows the top left of the content, (1, 0) its bottom right.
    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(const Vector2& position);
    WidgetEvent<Vector2>& OnValueChanged() { return onValueChanged_; }
    /// Moves the content by a delta in canvas units, kept within its bounds.
    void ScrollBy(const Vector2& delta);

    bool HandlesPointer(PointerEventType type) const override;
    void OnPointer(PointerEventType type, const PointerEvent& event) override;

private:
    void OnUpdate() override;
    /// How far the content may move from where it is: the low and high limits of a delta.
    void Limits(Vector2& lo, Vector2& hi) const;
    void FitLayout() const;

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = false;
    bool vertical_ = true;
    float sensitivity_ = 60.0f;
    Vector2 velocity_{0.0f};
    bool dragging_ = false;
    WidgetEvent<Vector2> onValueChanged_;
};

}  // namespace skarveld
