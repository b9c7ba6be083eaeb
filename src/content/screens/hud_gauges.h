#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/vehicle/driving_buttons.h"
#include "platform/widgets/selectable.h"

namespace skarveld {

class Image;
class Text;
class VehicleScene;

/// The speedometer: the game's speed figure in the chosen unit over an arc that fills with speed.
class SpeedometerDial final : public Component {
public:
    static constexpr float kFullScale = 300.0f;  // figure at which the arc is full

    Ref<Text> figure;
    Ref<Text> unit;
    float shownFraction = 0.0f;  ///< of the arc, eased toward the speed

private:
    void OnUpdate() override;
    Injected<VehicleScene> vehicleScene{this};
};

/// A touch driving button: how far it is held goes to the driving buttons each frame.
class DrivingPad final : public Selectable {
public:
    DrivingButton which = DrivingButton::Gas;
    Ref<DrivingButtons> controls;

private:
    void OnPressed(const PointerEvent& event) override;
    void OnReleased(const PointerEvent& event) override;
    void OnDisable() override;
};

/// The steering wheel of the wheel layout: dragging round its centre turns it.
class SteeringWheelPad final : public Selectable {
public:
    Ref<DrivingButtons> controls;

private:
    void OnDragged(const PointerEvent& event) override;
    void OnReleased(const PointerEvent& event) override;
    bool TakesDrags() const override { return true; }
};

SpeedometerDial& BuildSpeedometer(Object& parent);
DrivingPad& BuildDrivingPad(Object& parent, const std::string& name, const std::string& icon, DrivingButton which,
                            DrivingButtons& controls);
/// The steering wheel, sized; the HUD places it.
SteeringWheelPad& BuildSteeringWheel(Object& layout, DrivingButtons& controls);

}  // namespace skarveld
