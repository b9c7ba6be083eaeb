#pragma once
/// The widgets a player presses: the shared hover, press and disabled looks, buttons and toggles.

#include <set>

#include "platform/scene/ref.h"
#include "platform/widgets/graphic.h"
#include "platform/widgets/pointer_event.h"
#include "platform/widgets/widget_event.h"

namespace skarveld {

/// The tints a pressable widget gives its graphic in each state.
struct ColorBlock {
    Color normal = Color::White();
    Color highlighted = Color(1.12f, 1.12f, 1.12f, 1.0f);
    Color pressed = Color(0.78f, 0.78f, 0.78f, 1.0f);
    Color disabled = Color(0.55f, 0.55f, 0.55f, 0.5f);
    float fadeDuration = 0.08f;  // s, real time
};

/// Base of every widget that reacts to the pointer: tracks hover and press per pointer, tints its
/// target graphic and shrinks a little while held.
class Selectable : public Component, public PointerHandler, public WidgetEffect {
public:
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    /// Interactable, active, enabled and not locked by a canvas group above.
    bool IsInteractable() const;
    Graphic* TargetGraphic() const { return targetGraphic_.Get(); }
    void SetTargetGraphic(Graphic* graphic) { targetGraphic_ = graphic; }
    ColorBlock& Colors() { return colors_; }
    /// Scale while pressed (1 for none).
    void SetPressScale(float scale) { pressScale_ = scale; }

    bool IsHovered() const { return !hovering_.empty(); }
    bool IsPressed() const { return !pressing_.empty(); }

    bool HandlesPointer(PointerEventType type) const override;
    void OnPointer(PointerEventType type, const PointerEvent& event) override;
    void ModifyDrawing(float& alpha, Vector2& scale, Vector2& offset) const override;

protected:
    void OnAwake() override;
    void OnUpdate() override;
    void OnDisable() override;
    /// A press released over the widget while it is interactable.
    virtual void OnClicked(const PointerEvent& event) { (void)event; }
    virtual void OnPressed(const PointerEvent& event) { (void)event; }
    virtual void OnDragged(const PointerEvent& event) { (void)event; }
    virtual void OnReleased(const PointerEvent& event) { (void)event; }
    /// Whether the widget takes drags itself (sliders) rather than handing them to a scroll view.
    virtual bool TakesDrags() const { return false; }

private:
    Color TargetTint() const;

    Ref<Graphic> targetGraphic_;
    ColorBlock colors_;
    bool interactable_ = true;
    float pressScale_ = 0.96f;
    float shownScale_ = 1.0f;
    std::set<int> hovering_;
    std::set<int> pressing_;
};

/// A button: a click calls its listeners in order.
class Button final : public Selectable {
public:
    WidgetEvent<>& OnClick() { return onClick_; }
    bool IsWired() const override { return !onClick_.Empty(); }

private:
    void OnClicked(const PointerEvent& event) override;

    WidgetEvent<> onClick_;
};

/// An on/off switch: a click flips it and shows or hides its graphic.
class Toggle final : public Selectable {
public:
    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    /// An object shown while on (a check mark, the lit half of a switch).
    void SetGraphic(Object* graphic);
    WidgetEvent<bool>& OnValueChanged() { return onValueChanged_; }

private:
    void OnClicked(const PointerEvent& event) override;
    void ShowState();

    bool isOn_ = false;
    Ref<Object> graphic_;
    WidgetEvent<bool> onValueChanged_;
};

}  // namespace skarveld
