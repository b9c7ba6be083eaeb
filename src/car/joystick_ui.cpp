/*
 * Turns pointer events into a knob position and a value per axis. AwakeHS takes the widgets'
 * transforms, StartHS sets the rest state and binds the events to either the knob or, with dynamic
 * placement, a transparent touch area. A press claims the joystick for one pointer id, drags of
 * that id move the knob and send the value, and Release resets everything and sends zero.
 * Per-frame work is only the fade of the dynamic joystick.
 */
#include "car/joystick_ui.h"

#include <algorithm>

#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/image.h"
#include "platform/widgets/pointer_event.h"
#include "platform/widgets/rect_transform.h"

namespace skarveld {

namespace {

constexpr float kZeroLength = 1e-5f;  // canvas units; shorter offsets have no direction

/// Puts a widget at a canvas position through its anchored position as well, so that the next
/// layout pass keeps it there.
void MoveWidget(Object& widget, const Vector3& position) {
    // Taken before the anchored position changes, since that change may itself move the widget.
    const Vector3 shift = position - widget.Position();
    if (RectTransform* rect = widget.GetComponent<RectTransform>()) {
        rect->SetAnchoredPosition(rect->AnchoredPosition() + Vector2(shift));
    }
    widget.SetPosition(position);
}

/// Puts a widget at a position relative to its parent, anchors included.
void MoveWidgetLocal(Object& widget, const Vector3& local) {
    const Vector3 shift = local - widget.LocalPosition();
    if (RectTransform* rect = widget.GetComponent<RectTransform>()) {
        rect->SetAnchoredPosition(rect->AnchoredPosition() + Vector2(shift));
    }
    widget.SetLocalPosition(local);
}

}  // namespace

// Keeps the inverse and the square in step with the radius, so a drag needs no division for its
// value and no root for its range test: 128 gives 1/128 and 16384. The radius must not be zero.
void JoystickUI::hareketAlaniYaricap(float radius) {
    _hareketAlaniYaricapDeger = radius;
    _1BoluHareketAlaniYaricap = 1.0f / radius;
    hareketAlaniYaricapKaresi = radius * radius;
}

void JoystickUI::AwakeHS() {
    if (!joystickImage) return;
    joystickImageTR = joystickImage->GameObject().GetComponent<RectTransform>();
    if (joystickArkaplanImage)
        joystickArkaplanImageTR = joystickArkaplanImage->GameObject().GetComponent<RectTransform>();
    // A dynamic joystick starts invisible, and OnUpdate fades it in once a finger is down.
    if (dinamikKonumlandir) {
        gorunurluk = 0.0f;
        SetImagesAlpha(0.0f);
    }
}

void JoystickUI::StartHS() {
    if (!joystickImage) return;
    Object& knob = joystickImage->GameObject();
    // The knob goes to rest first, because the ring offset and the static centre below are both
    // measured from its position.
    MoveWidgetLocal(knob, Vector3(0.0f));
    parmakDeltaPosition = Vector3(0.0f);
    arkaplanDeltaPosition = Vector3(0.0f);
    merkezNoktasi = Vector3(0.0f);
    _sonucDeger = Vector2(0.0f);
    // The radius may have been set straight in its field, which leaves the two derived values at
    // their defaults; this recomputes them.
    hareketAlaniYaricap(_hareketAlaniYaricapDeger);
    if (joystickArkaplanImage) joystickArkaplanImage->SetRaycastTarget(false);

    if (dinamikKonumlandir) {
        // The touch area takes the presses here, so the knob must not catch them.
        joystickImage->SetRaycastTarget(false);
        if (joystickArkaplanImage)
            arkaplanDeltaPosition = joystickArkaplanImage->GameObject().Position() - knob.Position();
        Object& area = dinamikJoystickHareketAlani ? dinamikJoystickHareketAlani->GameObject() : MakeDynamicArea();
        Image* image = area.GetComponent<Image>();
        if (image == nullptr) image = &area.AddComponent<Image>();
        image->SetSprite(joystickImage->GetSprite());
        // Fully transparent: the image is there to receive touches, not to be seen.
        image->SetColor(Color(0.0f, 0.0f, 0.0f, 0.0f));
        image->SetRaycastTarget(true);
        BindPointerEvents(area);
    } else {
        joystickImage->SetRaycastTarget(true);
        merkezNoktasi = knob.Position();
        BindPointerEvents(knob);
    }
}

Object& JoystickUI::MakeDynamicArea() {
    Canvas* canvas = joystickImage->GameObject().GetComponentInParent<Canvas>();
    Object* parent = canvas != nullptr ? &canvas->GameObject() : joystickImage->GameObject().Parent();
    Object& area = GameObject().GetScene().CreateObject("Dinamik Joystick Hareket Alani", parent);
    RectTransform& rect = area.AddComponent<RectTransform>();
    // Anchors at 0 and 1 with no size delta stretch the area over its whole parent, whatever the
    // parent's size.
    rect.SetAnchors(Vector2(0.0f), Vector2(1.0f));
    rect.SetSizeDelta(Vector2(0.0f));
    rect.SetAnchoredPosition(Vector2(0.0f));
    area.AddComponent<Image>();
    area.SetSiblingIndex(0);
    dinamikJoystickHareketAlani = &rect;
    return area;
}

void JoystickUI::BindPointerEvents(Object& receiver) {
    EventTrigger* trigger = receiver.GetComponent<EventTrigger>();
    if (trigger == nullptr) trigger = &receiver.AddComponent<EventTrigger>();
    // The listeners hold a Ref and test it on each call, so an event that arrives after the
    // joystick is gone does nothing.
    Ref<JoystickUI> self = this;
    trigger->AddListener(PointerEventType::Down, [self](const PointerEvent& e) {
        if (self) self->ParmakDokundu(e);
    });
    trigger->AddListener(PointerEventType::Up, [self](const PointerEvent& e) {
        if (self) self->ParmakKalkti(e);
    });
    trigger->AddListener(PointerEventType::Drag, [self](const PointerEvent& e) {
        if (self) self->ParmakSuruklendi(e);
    });
}

void JoystickUI::ParmakDokundu(const PointerEvent& eventData) {
    // The first finger keeps the joystick; further presses are ignored until Release clears the
    // flag.
    if (joystickeDokunuluyor || !joystickImage) return;
    joystickeDokunuluyor = true;
    joystickeDokunanParmakID = eventData.pointerId;
    Object& knob = joystickImage->GameObject();
    if (dinamikKonumlandir) {
        parmakDeltaPosition = Vector3(0.0f);
        merkezNoktasi = Vector3(eventData.position.x, eventData.position.y, 0.0f);
        // The ring first: when the knob sits inside it, moving the ring carries the knob along.
        if (joystickArkaplanImage)
            MoveWidget(joystickArkaplanImage->GameObject(), merkezNoktasi + arkaplanDeltaPosition);
        // Set to an absolute position, so the knob ends up under the finger whether or not the
        // ring has already carried it.
        MoveWidget(knob, merkezNoktasi);
    } else {
        const Vector3 knobPosition = knob.Position();
        // Keeps the grip offset, so a knob touched off its centre does not jump to the finger on
        // the first drag.
        parmakDeltaPosition = knobPosition - Vector3(eventData.position.x, eventData.position.y, knobPosition.z);
    }
}

void JoystickUI::ParmakSuruklendi(const PointerEvent& eventData) {
    if (!joystickeDokunuluyor || eventData.pointerId != joystickeDokunanParmakID) return;
    MoveKnobTowards(Vector3(eventData.position.x, eventData.position.y, 0.0f) + parmakDeltaPosition);
}

void JoystickUI::MoveKnobTowards(const Vector3& point) {
    Vector3 d = point - merkezNoktasi;
    // The axis is locked before the range test, so a diagonal drag can still reach full
    // deflection. With radius 128, an offset of (300, 400) gives (128, 0) in SadeceX and a value
    // of (1, 0).
    if (hareketEkseni == HareketModu::SadeceX) d.y = 0.0f;
    if (hareketEkseni == HareketModu::SadeceY) d.x = 0.0f;
    const float squared = glm::dot(d, d);
    if (squared > hareketAlaniYaricapKaresi) {
        const float length = std::sqrt(squared);
        // Scales the offset back onto the circle: (300, 400) has length 500, so with radius 128 it
        // becomes (76.8, 102.4) and the value (0.6, 0.8). The length test avoids dividing by
        // almost nothing when the radius is tiny.
        d = length > kZeroLength ? d / length * _hareketAlaniYaricapDeger : Vector3(0.0f);
    }
    if (joystickImage) MoveWidget(joystickImage->GameObject(), merkezNoktasi + d);
    _sonucDeger = Vector2(d.x, d.y) * _1BoluHareketAlaniYaricap;
    joystickHareketEvent.Invoke(_sonucDeger);
}

void JoystickUI::ParmakKalkti(const PointerEvent& eventData) {
    // Another finger lifting must not let go of the joystick.
    if (!joystickeDokunuluyor || eventData.pointerId != joystickeDokunanParmakID) return;
    Release();
}

void JoystickUI::ParmakKalktiCustom() { Release(); }

// Does not ask whether a finger is down, so disabling the component or calling ParmakKalktiCustom
// also sends a zero value to the listeners. Clearing the finger id makes later drags of the old
// finger fall through.
void JoystickUI::Release() {
    joystickeDokunuluyor = false;
    joystickeDokunanParmakID = kNoFinger;
    if (joystickImage) MoveWidgetLocal(joystickImage->GameObject(), Vector3(0.0f));
    _sonucDeger = Vector2(0.0f);
    joystickHareketEvent.Invoke(_sonucDeger);
}

void JoystickUI::OnUpdate() {
    if (!dinamikKonumlandir || !joystickImage) return;
    const float step = kFadeRate * Time().deltaTime;
    // At 4 per second a full fade takes a quarter of a second, and a touch during the fade-out
    // carries on from the current alpha.
    gorunurluk = std::clamp(gorunurluk + (joystickeDokunuluyor ? step : -step), 0.0f, 1.0f);
    SetImagesAlpha(gorunurluk);
}

void JoystickUI::SetImagesAlpha(float alpha) {
    if (joystickImage) joystickImage->SetAlpha(alpha);
    if (joystickArkaplanImage) joystickArkaplanImage->SetAlpha(alpha);
}

}  // namespace skarveld
