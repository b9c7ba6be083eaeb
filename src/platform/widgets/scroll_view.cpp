/*
 * Moves a content rectangle under a viewport by drag, by wheel and by a flick that runs on after
 * the drag. Drag deltas, wheel steps, flick frames and SetNormalizedPosition() all pass through
 * ScrollBy(), which clamps them to what Limits() allows from the content's present place and then
 * tells the listeners. Both rectangles are compared in canvas units, and FitLayout() has to run
 * before their bounds are read. Drag events leave a velocity behind, which OnUpdate() spends once
 * the drag has ended.
 */
#include "platform/widgets/scroll_view.h"

#include <cmath>

#include "platform/scene/engine.h"
#include "platform/widgets/widget_system.h"

namespace skarveld {

constexpr float kDecelerationRate = 0.135f;  // share of the flick speed left after one second
constexpr float kRestingSpeed = 1.0f;        // canvas units/s below which a flick stops

RectTransform* ScrollView::Viewport() const {
    if (viewport_) return viewport_.Get();
    return GetComponent<RectTransform>();
}

void ScrollView::SetAxes(bool horizontal, bool vertical) {
    horizontal_ = horizontal;
    vertical_ = vertical;
}

void ScrollView::FitLayout() const {
    // Content shown or filled in this frame has its size only once the layout has run.
    if (WidgetSystem* widgets = GetEngine().System<WidgetSystem>()) widgets->RefreshLayout();
}

void ScrollView::Limits(Vector2& lo, Vector2& hi) const {
    lo = hi = Vector2{0.0f};
    FitLayout();
    RectTransform* content = content_.Get();
    RectTransform* viewport = Viewport();
    if (content == nullptr || viewport == nullptr) return;
    Rect c = content->CanvasRect();
    Rect v = viewport->CanvasRect();
    // Content larger than the viewport may move until an edge meets the viewport's; smaller content
    // rests at the top left.
    if (c.width > v.width) {
        // The limits hold for a delta, not for a position: a viewport over x 0..400 and content
        // over -100..900 give lo = 400 - 900 = -500 and hi = 0 + 100 = 100.
        lo.x = (v.x + v.width) - (c.x + c.width);
        hi.x = v.x - c.x;
    } else {
        lo.x = hi.x = v.x - c.x;
    }
    if (c.height > v.height) {
        lo.y = (v.y + v.height) - (c.y + c.height);
        hi.y = v.y - c.y;
    } else {
        lo.y = hi.y = (v.y + v.height) - (c.y + c.height);
    }
}

void ScrollView::ScrollBy(const Vector2& delta) {
    RectTransform* content = content_.Get();
    if (content == nullptr) return;
    Vector2 lo, hi;
    Limits(lo, hi);
    // An axis that is switched off asks for 0 but is still clamped, so content lying outside its
    // limits there is pulled back.
    Vector2 move{horizontal_ ? Mathf::Clamp(delta.x, lo.x, hi.x) : Mathf::Clamp(0.0f, lo.x, hi.x),
                 vertical_ ? Mathf::Clamp(delta.y, lo.y, hi.y) : Mathf::Clamp(0.0f, lo.y, hi.y)};
    if (move == Vector2{0.0f}) return;
    content->SetAnchoredPosition(content->AnchoredPosition() + move);
    onValueChanged_.Invoke(NormalizedPosition());
}

Vector2 ScrollView::NormalizedPosition() const {
    FitLayout();
    RectTransform* content = content_.Get();
    RectTransform* viewport = Viewport();
    if (content == nullptr || viewport == nullptr) return {0.0f, 1.0f};
    Rect c = content->CanvasRect();
    Rect v = viewport->CanvasRect();
    float x = c.width > v.width ? (v.x - c.x) / (c.width - v.width) : 0.0f;
    // With y up, content 1000 high at y = -600 in a viewport 400 high at y = 0 gives 600 / 600 =
    // 1, the top.
    float y = c.height > v.height ? (v.y - c.y) / (c.height - v.height) : 1.0f;
    return {Mathf::Clamp01(x), Mathf::Clamp01(y)};
}

void ScrollView::SetNormalizedPosition(const Vector2& position) {
    FitLayout();
    RectTransform* content = content_.Get();
    RectTransform* viewport = Viewport();
    if (content == nullptr || viewport == nullptr) return;
    Rect c = content->CanvasRect();
    Rect v = viewport->CanvasRect();
    Vector2 target{v.x - Mathf::Clamp01(position.x) * std::max(0.0f, c.width - v.width),
                   v.y - Mathf::Clamp01(position.y) * std::max(0.0f, c.height - v.height)};
    // Content smaller than the viewport still ends at the top left, because ScrollBy() has equal
    // limits there and they override this target.
    ScrollBy(target - Vector2{c.x, c.y});
}

bool ScrollView::HandlesPointer(PointerEventType type) const {
    return type == PointerEventType::BeginDrag || type == PointerEventType::Drag || type == PointerEventType::EndDrag ||
           type == PointerEventType::Scroll || type == PointerEventType::Down;
}

void ScrollView::OnPointer(PointerEventType type, const PointerEvent& event) {
    switch (type) {
        case PointerEventType::Down: velocity_ = Vector2{0.0f}; break;
        case PointerEventType::BeginDrag: dragging_ = true; break;
        case PointerEventType::Drag: {
            ScrollBy(event.delta);
            float dt = Time().unscaledDeltaTime;
            // Averaging with the previous speed evens out jerky events: from rest, 10 units in
            // 0.02 s is 500 units/s and stores 250, and the same again stores 375.
            if (dt > 0.0f) velocity_ = velocity_ * 0.5f + (event.delta / dt) * 0.5f;
            break;
        }
        case PointerEventType::EndDrag: dragging_ = false; break;
        case PointerEventType::Scroll: {
            Vector2 step = event.scroll * sensitivity_;
            // The wheel turned away from the user shows what lies above.
            ScrollBy(vertical_ ? Vector2{0.0f, -step.y} : Vector2{step.y, 0.0f});
            break;
        }
        default: break;
    }
}

void ScrollView::OnUpdate() {
    if (dragging_ || velocity_ == Vector2{0.0f}) return;
    float dt = Time().unscaledDeltaTime;
    ScrollBy(velocity_ * dt);
    // The power of dt makes the decay independent of the frame rate: two frames of 0.01 s slow the
    // flick as much as one of 0.02 s.
    velocity_ *= std::pow(kDecelerationRate, dt);
    if (glm::length(velocity_) < kRestingSpeed) velocity_ = Vector2{0.0f};
}

}  // namespace skarveld
