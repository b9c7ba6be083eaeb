/*
 * Builds the speedometer and the touch driving controls, and carries thumb input into the shared
 * DrivingButtons. The dial works in two halves: its update turns the active car's speed into text
 * and an eased fraction, and the draw callback set at build time reads that fraction when the face
 * is painted. The pads write from pointer events, so a value stays in DrivingButtons until a later
 * event replaces it. The Build functions add a component first and fill in its references
 * afterwards, and the handlers test those references before use.
 */
#include "content/screens/hud_gauges.h"

#include <cmath>

#include "platform/scene/engine.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_scene.h"
#include "platform/widgets/image.h"
#include "platform/widgets/rect_transform.h"
#include "platform/widgets/text.h"
#include "platform/widgets/theme.h"
#include "platform/widgets/widget_factory.h"
#include "save/save_keys.h"
#include "save/save_manager.h"

namespace skarveld {

namespace {
constexpr float kArcFrom = -45.0f;    // degrees, the arc's low end (counter-clockwise from +x)
constexpr float kArcTo = 225.0f;      // degrees, the arc's high end
constexpr float kArcWidth = 18.0f;    // canvas units
constexpr float kNeedleEase = 10.0f;  // 1/s
constexpr float kPadAlpha = 0.55f;    // touch buttons stay out of the view's way
constexpr float kWheelSize = 340.0f;  // canvas units

// Any saved value but Mph counts as km/h. The dial asks on every update, so a changed setting
// shows without rebuilding the HUD.
SpeedUnit ChosenUnit() {
    return SaveManager::GetInt(SaveKeys::kSpeedometer, 0) == static_cast<int>(SaveKeys::Speedometer::Mph)
               ? SpeedUnit::Mph
               : SpeedUnit::Kmh;
}
}  // namespace

void SpeedometerDial::OnUpdate() {
    VehicleController* car = vehicleScene ? vehicleScene->ActivePlayerVehicle() : nullptr;
    SpeedUnit units = ChosenUnit();
    int shown = SpeedometerFigure(car != nullptr ? car->Speed() : 0.0f, units);
    if (figure) figure->SetText(std::to_string(shown));
    if (unit) unit->SetText(units == SpeedUnit::Mph ? "MPH" : "KM/H");
    // The arc follows the printed figure, not the raw speed, so it depends on the chosen unit: a
    // figure of 150 gives 150 / 300 = 0.5, and from 300 up the target stays at 1.
    float target = Mathf::Clamp01(static_cast<float>(shown) / kFullScale);
    // Unscaled time keeps the arc moving while game time is stopped. At 60 frames a second the
    // step is 10 / 60, so a sixth of the remaining gap closes per frame.
    shownFraction = Mathf::Lerp(shownFraction, target, kNeedleEase * Time().unscaledDeltaTime);
}

SpeedometerDial& BuildSpeedometer(Object& parent) {
    Image& face = Widgets::MakeImage(parent, "Speedometer", Color::Clear());
    face.SetRaycastTarget(false);
    SpeedometerDial& dial = face.GameObject().AddComponent<SpeedometerDial>();
    // The callback captures this Ref by value and tests it before reading, so a face painted
    // without its dial shows an empty arc.
    Ref<SpeedometerDial> read = &dial;
    face.SetDrawCallback([read](Painter& painter, const Rect& local) {
        Vector2 centre = local.Center();
        float radius = std::min(local.width, local.height) * 0.5f;
        painter.SetColor(Theme::kPanel);
        painter.Circle(centre, radius);
        painter.Fill();
        float track = radius - kArcWidth;
        painter.SetColor(Theme::kControl);
        painter.Arc(centre, track, kArcFrom, kArcTo);
        painter.Stroke(kArcWidth);
        float fraction = read ? read->shownFraction : 0.0f;
        if (fraction > 0.001f) {
            // The arc fills from its low end on the left round to the right.
            painter.SetColor(Theme::kAccent);
            // The 225 degree end stays fixed and the other end moves: a fraction of 0.5 starts the
            // arc at 225 - 270 * 0.5 = 90, straight up.
            painter.Arc(centre, track, kArcTo - (kArcTo - kArcFrom) * fraction, kArcTo);
            painter.Stroke(kArcWidth);
        }
    });
    Text& figure = Widgets::MakeText(face.GameObject(), "SpeedText", "0", 110.0f, TextAlign::Center);
    figure.SetBold(true);
    figure.SetRaycastTarget(false);
    RectTransform::Of(figure.GameObject()).Place({0.5f, 0.5f}, {0.0f, 10.0f}, {260.0f, 120.0f});
    Text& unit = Widgets::MakeText(face.GameObject(), "SpeedUnitText", "KM/H", Theme::kSmallSize, TextAlign::Center);
    unit.SetColor(Theme::kTextDim);
    unit.SetBold(true);
    unit.SetRaycastTarget(false);
    RectTransform::Of(unit.GameObject()).Place({0.5f, 0.5f}, {0.0f, -70.0f}, {200.0f, 40.0f});
    dial.figure = &figure;
    dial.unit = &unit;
    return dial;
}

// Writes full press once; nothing is sent while the finger rests, so the 1 holds until OnReleased
// or OnDisable writes 0.
void DrivingPad::OnPressed(const PointerEvent& event) {
    (void)event;
    if (controls) controls->SetPress(which, 1.0f);
}

void DrivingPad::OnReleased(const PointerEvent& event) {
    (void)event;
    if (controls) controls->SetPress(which, 0.0f);
}

void DrivingPad::OnDisable() {
    Selectable::OnDisable();
    if (controls) controls->SetPress(which, 0.0f);  // a hidden button is never held
}

// Measures the turn from where the drag began, not from the previous event, so small errors cannot
// add up. Pressing at the top of the wheel (90 degrees) and dragging to its right side (0 degrees)
// gives +90, a right turn.
void SteeringWheelPad::OnDragged(const PointerEvent& event) {
    if (!controls) return;
    Rect area = RectTransform::Of(GameObject()).CanvasRect();
    Vector2 from = event.pressPosition - area.Center();
    Vector2 to = event.position - area.Center();
    float degrees = std::atan2(from.y, from.x) - std::atan2(to.y, to.x);
    // The wrap matters where atan2 jumps from 180 to -180: a drag from 170 to -170 degrees
    // subtracts to 340, which becomes -20, a small left turn.
    degrees = Mathf::DeltaAngle(0.0f, degrees * Mathf::Rad2Deg);  // clockwise is to the right
    controls->SetSteeringWheelAngle(Mathf::Clamp(degrees, -DrivingButtons::kWheelLock, DrivingButtons::kWheelLock));
}

void SteeringWheelPad::OnReleased(const PointerEvent& event) {
    (void)event;
    if (controls) controls->SetSteeringWheelAngle(0.0f);
}

DrivingPad& BuildDrivingPad(Object& parent, const std::string& name, const std::string& icon, DrivingButton which,
                            DrivingButtons& controls) {
    Image& back =
        Widgets::MakeImage(parent, name, Color(Theme::kPanel.r, Theme::kPanel.g, Theme::kPanel.b, kPadAlpha), 1000.0f);
    back.SetOutline(Theme::kPanelEdge, 3.0f);
    DrivingPad& pad = back.GameObject().AddComponent<DrivingPad>();
    pad.SetTargetGraphic(&back);
    pad.which = which;
    pad.controls = &controls;
    Text& glyph = Widgets::MakeIcon(back.GameObject(), "Icon", icon, 64.0f);
    // The icon covers the whole pad, so it must let touches through to the image behind it, which
    // carries the DrivingPad.
    glyph.SetRaycastTarget(false);
    RectTransform::Of(glyph.GameObject()).Stretch();
    return pad;
}

SteeringWheelPad& BuildSteeringWheel(Object& layout, DrivingButtons& controls) {
    Image& rim = Widgets::MakeImage(layout, "SteeringWheel", Color::Clear());
    rim.SetDrawCallback([](Painter& painter, const Rect& local) {
        // With the 340 unit size the radius is 170 - 14 = 156, and the 24 unit stroke reaches 168,
        // just inside the rectangle.
        float radius = std::min(local.width, local.height) * 0.5f - 14.0f;
        painter.SetColor(Color(1.0f, 1.0f, 1.0f, kPadAlpha));
        painter.Circle(local.Center(), radius);
        painter.Stroke(24.0f);
        painter.Circle(local.Center(), 30.0f);
        painter.Fill();
    });
    RectTransform::Of(rim.GameObject()).SetSize({kWheelSize, kWheelSize});
    SteeringWheelPad& wheel = rim.GameObject().AddComponent<SteeringWheelPad>();
    wheel.SetTargetGraphic(&rim);
    wheel.SetPressScale(1.0f);
    wheel.controls = &controls;
    return wheel;
}

}  // namespace skarveld
