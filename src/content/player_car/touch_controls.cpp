#include "content/player_car/touch_controls.h"

#include "car/cross_platform_input_manager.h"
#include "car/joystick_ui.h"
#include "car/touch_orbit_camera_input.h"
#include "platform/scene/scene.h"
#include "platform/widgets/widget_factory.h"

namespace skarveld {

namespace {

constexpr int kJoystickSortOrder = 20;        // over the driving HUD
constexpr float kJoystickRingSize = 300.0f;   // canvas units
constexpr float kJoystickKnobSize = 130.0f;   // canvas units
constexpr float kJoystickRadius = 128.0f;     // canvas units the knob may travel
const Vector2 kJoystickHome{330.0f, 300.0f};  // canvas units from the bottom left
constexpr Color kRingColor{1.0f, 1.0f, 1.0f, 0.18f};
constexpr Color kKnobColor{1.0f, 1.0f, 1.0f, 0.75f};

void AddHelicopterJoystick(Scene& scene) {
    Canvas& canvas = Widgets::MakeCanvas(scene, "JoystickCanvas", kJoystickSortOrder);
    Image& ring = Widgets::MakeImage(canvas.GameObject(), "JoystickRing", kRingColor, kJoystickRingSize * 0.5f);
    ring.GameObject().GetComponent<RectTransform>()->Place(Vector2(0.0f), kJoystickHome, Vector2(kJoystickRingSize));
    Image& knob = Widgets::MakeImage(ring.GameObject(), "JoystickKnob", kKnobColor, kJoystickKnobSize * 0.5f);
    knob.GameObject().GetComponent<RectTransform>()->SetSize(Vector2(kJoystickKnobSize));

    JoystickUI& joystick = canvas.GameObject().AddComponent<JoystickUI>();
    joystick.joystickImage = &knob;
    joystick.joystickArkaplanImage = &ring;
    joystick.hareketAlaniYaricap(kJoystickRadius);
    // Only the helicopter flight reads the joystick; it shows the canvas when it starts.
    canvas.GameObject().SetActive(false);
}

}  // namespace

void AddTouchControls(Scene& scene) {
    scene.CreateObject("CrossPlatformInputManager").AddComponent<CrossPlatformInputManager>();
    AddHelicopterJoystick(scene);
    // The garage's drag area turns its touch input on while the player drags over it.
    scene.CreateObject("TouchOrbitCameraInput").AddComponent<TouchOrbitCameraInput>();
}

}  // namespace skarveld
