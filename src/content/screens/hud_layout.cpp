#include "content/screens/hud_layout.h"

#include "platform/scene/engine.h"
#include "platform/vehicle/driving_buttons.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/rect_transform.h"
#include "platform/widgets/widget_system.h"

namespace skarveld {

void HudLayout::OnStart() { Apply(TouchShown()); }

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
    if (size == canvasSize_) return;
    canvasSize_ = size;
    if (drivingButtons && brakeHome) drivingButtons->OrgBrakeButtonPosSet(brakeHome->Position());
}

void HudLayout::Apply(bool touch) {
    touchLayout_ = touch;
    for (const Entry& entry : entries) {
        RectTransform* rect = entry.widget.Get();
        if (rect == nullptr) continue;
        const HudSpot& spot = touch ? entry.touch : entry.keys;
        rect->Place(spot.anchor, spot.position, rect->Size());
    }
}

}  // namespace skarveld
