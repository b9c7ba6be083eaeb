/*
 * Chooses between two sets of widget positions and keeps the top edge's middle piece clear of its
 * neighbours. The late update first switches the layout if touch controls came or went, then fits
 * the middle, so the ends are measured after any move. The brake's home is refreshed last, and
 * only when the canvas size differs from the remembered one.
 */
#include "content/screens/hud_layout.h"

#include <algorithm>

#include "platform/scene/engine.h"
#include "platform/vehicle/driving_buttons.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/rect_transform.h"
#include "platform/widgets/widget_system.h"

namespace skarveld {

void HudLayout::OnStart() { Apply(TouchShown()); }

// Controls without a CanvasGroup count as shown while active; with one, the touch layout holds
// until alpha reaches 0.
bool HudLayout::TouchShown() const {
    const Object* controls = touchControls.Get();
    if (controls == nullptr || !controls->ActiveInHierarchy()) return false;
    // A flight fades the driving controls out without hiding them; the corners are then free.
    const CanvasGroup* fade = controls->GetComponent<CanvasGroup>();
    return fade == nullptr || fade->Alpha() > 0.0f;
}

void HudLayout::OnLateUpdate() {
    bool touch = TouchShown();
    if (touch != touchLayout_) Apply(touch);
    WidgetSystem* widgets = GetEngine().System<WidgetSystem>();
    if (widgets == nullptr) return;
    Vector2 size = widgets->CanvasSize();
    // Runs before the size check because the ends can show or hide while the canvas keeps its
    // size.
    FitTopMiddle(size.x);
    if (size == canvasSize_) return;
    canvasSize_ = size;
    if (drivingButtons && brakeHome) drivingButtons->OrgBrakeButtonPosSet(brakeHome->Position());
}

void HudLayout::FitTopMiddle(float canvasWidth) {
    RectTransform* middle = topMiddle.Get();
    if (middle == nullptr) return;
    // The room between the shown ends, in canvas units.
    float left = 0.0f;
    float right = canvasWidth;
    for (const Ref<RectTransform>& end : topLeft) {
        if (const RectTransform* rect = end.Get(); rect != nullptr && rect->GameObject().ActiveInHierarchy()) {
            const Rect at = rect->CanvasRect();
            left = std::max(left, at.x + at.width);
        }
    }
    for (const Ref<RectTransform>& end : topRight) {
        if (const RectTransform* rect = end.Get(); rect != nullptr && rect->GameObject().ActiveInHierarchy())
            right = std::min(right, rect->CanvasRect().x);
    }
    left += kTopGap;
    right -= kTopGap;
    const float width = middle->Size().x;
    const float room = std::max(0.0f, right - left);
    // Shrinks but never enlarges. With ends at 300 and 500, the gaps leave 318 to 482, a room of
    // 164, so a width of 200 gets scale 0.82.
    const float scale = width > room && width > 0.0f ? room / width : 1.0f;
    // In that example half is 82, so on a canvas 1000 wide the centre moves from 500 to 400. The
    // inner max keeps the clamp's upper bound from falling below its lower one when there is no
    // room.
    const float half = width * scale * 0.5f;
    // The screen's centre when it lies far enough from both ends, else as near to it as the room allows.
    const float centre = std::clamp(canvasWidth * 0.5f, left + half, std::max(left + half, right - half));
    middle->SetAnchoredPosition({centre - canvasWidth * 0.5f, middle->AnchoredPosition().y});
    const Vector3 scaled{scale, scale, 1.0f};
    if (middle->GameObject().LocalScale() != scaled) middle->GameObject().SetLocalScale(scaled);
}

void HudLayout::Apply(bool touch) {
    touchLayout_ = touch;
    for (const Entry& entry : entries) {
        RectTransform* rect = entry.widget.Get();
        if (rect == nullptr) continue;
        const HudSpot& spot = touch ? entry.touch : entry.keys;
        // Passing the current size back means a layout switch moves the widget without resizing
        // it.
        rect->Place(spot.anchor, spot.position, rect->Size());
    }
}

}  // namespace skarveld
