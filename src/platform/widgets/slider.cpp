/*
 * Keeps a value inside a range, shows it by moving the anchors of a fill and a handle, and sets it
 * from the pointer. Changes of value, range or rounding meet in Set(), which corrects the value,
 * redraws through ShowValue() and then notifies. A press or drag goes the other way:
 * ValueFromPointer() turns the canvas point into a 0..1 share of the track and passes that on as a
 * value.
 */
#include "platform/widgets/slider.h"

#include <cmath>

namespace skarveld {

void Slider::SetRange(float min, float max) {
    if (!Mathf::IsFinite(min) || !Mathf::IsFinite(max)) return;
    min_ = min;
    // A maximum below the minimum collapses the range: (5, 2) becomes 5..5. The value is then set
    // again so that it follows the new bounds.
    max_ = std::max(min, max);
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    Set(value_, true);
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

float Slider::NormalizedValue() const { return Mathf::InverseLerp(min_, max_, value_); }

void Slider::SetNormalizedValue(float t) { SetValue(Mathf::Lerp(min_, max_, t)); }

void Slider::SetDirection(SliderDirection direction) {
    direction_ = direction;
    ShowValue();
}

void Slider::SetFillRect(RectTransform* fill) {
    fill_ = fill;
    ShowValue();
}

void Slider::SetHandleRect(RectTransform* handle) {
    handle_ = handle;
    ShowValue();
}

void Slider::Set(float value, bool notify) {
    if (!Mathf::IsFinite(value)) value = min_;
    value = Mathf::Clamp(value, min_, max_);
    if (wholeNumbers_) value = std::round(value);
    bool changed = value != value_;
    value_ = value;
    // Shown even when the value is unchanged, since the range may have moved: 5 in 0..10 fills
    // half, but 5 in 0..20 a quarter.
    ShowValue();
    if (changed && notify) onValueChanged_.Invoke(value_);
}

void Slider::ShowValue() {
    float t = NormalizedValue();
    int axis = Vertical() ? 1 : 0;
    if (RectTransform* fill = fill_.Get()) {
        Vector2 lo{0.0f, 0.0f}, hi{1.0f, 1.0f};
        if (Reversed()) {
            // At t = 0.25 the fill spans 0..0.25 of its parent, or 0.75..1 when reversed; the
            // other axis stays fully stretched.
            lo[axis] = 1.0f - t;
        } else {
            hi[axis] = t;
        }
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handle_.Get()) {
        Vector2 lo{0.0f, 0.0f}, hi{1.0f, 1.0f};
        lo[axis] = hi[axis] = Reversed() ? 1.0f - t : t;
        handle->SetAnchors(lo, hi);
    }
}

void Slider::ValueFromPointer(const Vector2& canvasPoint) {
    // The track is the area that the fill and the knob move in: their parent, or the slider itself.
    Object* track = &GameObject();
    if (RectTransform* part = fill_.Get() ? fill_.Get() : handle_.Get()) {
        if (part->GameObject().Parent() != nullptr) track = part->GameObject().Parent();
    }
    auto* rect = track->GetComponent<RectTransform>();
    if (rect == nullptr) return;
    Vector3 local = track->InverseTransformPoint({canvasPoint.x, canvasPoint.y, 0.0f});
    skarveld::Rect area = rect->LocalRect();
    int axis = Vertical() ? 1 : 0;
    float start = axis == 0 ? area.x : area.y;
    float length = axis == 0 ? area.width : area.height;
    if (length <= 0.0f) return;
    // LocalRect() is measured from the pivot: a track 200 wide with a centred pivot starts at
    // -100, so local x 50 gives 150 / 200 = 0.75.
    float t = Mathf::Clamp01((local[axis] - start) / length);
    SetNormalizedValue(Reversed() ? 1.0f - t : t);
}

void Slider::OnPressed(const PointerEvent& event) { ValueFromPointer(event.position); }

void Slider::OnDragged(const PointerEvent& event) { ValueFromPointer(event.position); }

}  // namespace skarveld
