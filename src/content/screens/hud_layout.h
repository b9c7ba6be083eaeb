#pragma once

#include <vector>

#include "platform/scene/component.h"

namespace skarveld {

class DrivingButtons;
class RectTransform;

/// Where a widget stands: anchored at a point of its parent, its centre that far from it.
struct HudSpot {
    Vector2 anchor{0.0f};
    Vector2 position{0.0f};  ///< canvas units from the anchor to the widget's centre
};

/// Lays the HUD out for the way the player drives. With the on-screen driving controls under the
/// thumbs, the bottom corners belong to them, so the minimap and the nitro gauge move up to the top
/// left, under the counters; with keys or a gamepad they stay at the bottom. It keeps the middle of the
/// top edge between the counters at its left end and the round buttons at its right, however narrow
/// the window. It also gives the driving buttons their brake's home anew whenever the window changes
/// shape, since that home is a point on the canvas and the canvas widens and narrows with the window.
class HudLayout final : public Component {
public:
    struct Entry {
        Ref<RectTransform> widget;
        HudSpot keys;
        HudSpot touch;
    };
    std::vector<Entry> entries;
    Ref<Object> touchControls;  ///< shown while touch drives the car
    Ref<Object> brakeHome;      ///< the brake button's home
    Ref<DrivingButtons> drivingButtons;
    /// The two ends of the top edge: the counters at the left, the round buttons at the right. Only the
    /// shown ones take room (a flight puts the driving buttons away).
    std::vector<Ref<RectTransform>> topLeft;
    std::vector<Ref<RectTransform>> topRight;
    /// What stands in the middle of the top edge (the box counters), anchored at the top centre: at the
    /// screen's centre while the room between the ends allows, else in the middle of that room, shrunk
    /// as far as it must to fit (a 5:4 window).
    Ref<RectTransform> topMiddle;
    static constexpr float kTopGap = 18.0f;  // canvas units kept clear at either side of the middle

    /// Whether the touch layout is in place.
    bool TouchLayout() const { return touchLayout_; }

private:
    void OnStart() override;
    void OnLateUpdate() override;
    void Apply(bool touch);
    bool TouchShown() const;
    void FitTopMiddle(float canvasWidth);

    bool touchLayout_ = false;
    Vector2 canvasSize_{0.0f};
};

}  // namespace skarveld
