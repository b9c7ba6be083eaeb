#pragma once
/// A bar with a value between a minimum and a maximum that the player can drag.

#include "platform/widgets/rect_transform.h"
#include "platform/widgets/selectable.h"

namespace skarveld {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider final : public Selectable {
public:
    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    /// Sets the range and keeps the value inside it.
    void SetRange(float min, float max);
    void SetMaxValue(float max) { SetRange(min_, max); }
    void SetWholeNumbers(bool whole);
    float Value() const { return value_; }
    /// Kept within the range (and rounded for whole numbers); listeners hear of a change.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    /// Where the value lies in the range, 0..1.
    float NormalizedValue() const;
    void SetNormalizedValue(float t);
    void SetDirection(SliderDirection direction);

    /// The bar that grows with the value, and the knob that rides its end; both are optional.
    void SetFillRect(RectTransform* fill);
    void SetHandleRect(RectTransform* handle);
    WidgetEvent<float>& OnValueChanged() { return onValueChanged_; }

private:
    void OnPressed(const PointerEvent& event) override;
    void OnDragged(const PointerEvent& event) override;
    bool TakesDrags() const override { return true; }
    void Set(float value, bool notify);
    void ShowValue();
    void ValueFromPointer(const Vector2& canvasPoint);
    bool Vertical() const {
        return direction_ == SliderDirection::BottomToTop || direction_ == SliderDirection::TopToBottom;
    }
    bool Reversed() const {
        return direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
    }

    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
    bool wholeNumbers_ = false;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    Ref<RectTransform> fill_;
    Ref<RectTransform> handle_;
    WidgetEvent<float> onValueChanged_;
};

}  // namespace skarveld
