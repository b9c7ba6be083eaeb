/*
 * Turns pointer events into hover, press and click state and shows that state as a tint and a
 * scale. OnPointer() keeps the ids of the pointers over and holding the widget and calls the
 * virtual hooks, through which Button and Toggle get their clicks. OnUpdate() eases the graphic's
 * tint and shownScale_ towards the current state, and ModifyDrawing() applies the scale when
 * drawing.
 */
#include "platform/widgets/selectable.h"

#include "platform/scene/engine.h"
#include "platform/widgets/canvas.h"

namespace skarveld {

constexpr float kPressScaleRate = 30.0f;  // 1/s, how fast the press feedback follows

bool Selectable::IsInteractable() const {
    if (!interactable_ || !IsActiveAndEnabled()) return false;
    // The walk starts at the widget's own object and goes up to the root; one locked group on the
    // way is enough to refuse.
    for (const Object* at = &GameObject(); at != nullptr; at = at->Parent()) {
        if (auto* group = at->GetComponent<CanvasGroup>(); group != nullptr && !group->Interactable()) return false;
    }
    return true;
}

bool Selectable::HandlesPointer(PointerEventType type) const {
    switch (type) {
        case PointerEventType::Down:
        case PointerEventType::Up:
        case PointerEventType::Enter:
        case PointerEventType::Exit:
        case PointerEventType::Click: return true;
        case PointerEventType::BeginDrag:
        case PointerEventType::Drag:
        case PointerEventType::EndDrag: return TakesDrags();
        case PointerEventType::Scroll: return false;
    }
    return false;
}

void Selectable::OnPointer(PointerEventType type, const PointerEvent& event) {
    switch (type) {
        case PointerEventType::Enter: hovering_.insert(event.pointerId); break;
        case PointerEventType::Exit: hovering_.erase(event.pointerId); break;
        case PointerEventType::Down:
            if (!IsInteractable()) return;
            pressing_.insert(event.pointerId);
            OnPressed(event);
            break;
        case PointerEventType::Up:
            // Interactable state is not asked here, so a widget locked in mid-press still ends the
            // press. A pointer whose Down was refused has no entry and causes no release.
            if (pressing_.erase(event.pointerId) > 0) OnReleased(event);
            break;
        case PointerEventType::Drag:
            if (pressing_.count(event.pointerId) > 0) OnDragged(event);
            break;
        case PointerEventType::Click:
            if (IsInteractable()) OnClicked(event);
            break;
        default: break;
    }
}

void Selectable::ModifyDrawing(float& alpha, Vector2& scale, Vector2& offset) const {
    (void)alpha;
    (void)offset;
    scale *= shownScale_;
}

void Selectable::OnAwake() {
    if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
    if (Graphic* graphic = targetGraphic_.Get()) graphic->SetTint(TargetTint());
}

Color Selectable::TargetTint() const {
    // The order is the priority: disabled hides a press, and a press hides the hover that usually
    // comes with it.
    if (!IsInteractable()) return colors_.disabled;
    if (IsPressed()) return colors_.pressed;
    if (IsHovered()) return colors_.highlighted;
    return colors_.normal;
}

void Selectable::OnUpdate() {
    // Interface feedback runs on real time, so that it also works while the game is paused.
    float dt = Time().unscaledDeltaTime;
    if (Graphic* graphic = targetGraphic_.Get()) {
        // This is a share of the remaining distance, so the tint eases out: with a fade of 0.08 s,
        // a 0.016 s frame covers 0.2 of what is left. A duration of zero switches at once.
        float t = colors_.fadeDuration > 0.0f ? Mathf::Clamp01(dt / colors_.fadeDuration) : 1.0f;
        graphic->SetTint(Lerp(graphic->Tint(), TargetTint(), t));
    }
    float targetScale = IsPressed() && IsInteractable() ? pressScale_ : 1.0f;
    shownScale_ = Mathf::Lerp(shownScale_, targetScale, kPressScaleRate * dt);
}

void Selectable::OnDisable() {
    // Forgetting the pointers keeps the widget from coming back hovered or pressed. A later Up for
    // one of them finds no entry, so OnReleased() is not called for it.
    hovering_.clear();
    pressing_.clear();
    shownScale_ = 1.0f;
    if (Graphic* graphic = targetGraphic_.Get()) graphic->SetTint(TargetTint());
}

void Button::OnClicked(const PointerEvent& event) {
    (void)event;
    onClick_.Invoke();
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    // The new state is stored and shown before listeners run, so a listener that reads IsOn() sees
    // it, and one that sets the same value again stops at the test above.
    isOn_ = on;
    ShowState();
    onValueChanged_.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowState();
}

void Toggle::SetGraphic(Object* graphic) {
    graphic_ = graphic;
    ShowState();
}

void Toggle::ShowState() {
    if (Object* graphic = graphic_.Get(); graphic != nullptr && graphic->ActiveSelf() != isOn_)
        graphic->SetActive(isOn_);
}

void Toggle::OnClicked(const PointerEvent& event) {
    (void)event;
    SetIsOn(!isOn_);
}

}  // namespace skarveld
