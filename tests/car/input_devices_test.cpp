/*
 * Feeds simulated devices into the game's input code and checks the state that the rest of the
 * game reads from it. The device-switch test boots the whole game through a harness and injects
 * key, pad, mouse and finger events, so the controller type is checked together with the on-screen
 * buttons that depend on it. The joystick tests go in one layer lower: they build a small scene in
 * a bare engine and call the finger handlers directly with hand-made pointer events. The camera
 * test boots the game again and gives the touch input it finds there a camera of its own.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "car/joystick_ui.h"
#include "car/touch_orbit_camera_input.h"
#include "core/game_control.h"
#include "platform/scene/engine.h"
#include "platform/vehicle/driving_buttons.h"
#include "platform/vehicle/free_look_camera.h"
#include "platform/vehicle/vehicle_scene.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/image.h"
#include "platform/widgets/pointer_event.h"
#include "platform/widgets/rect_transform.h"
#include "platform/widgets/widget_factory.h"
#include "support/game_harness.h"
#include "support/log_guard.h"

namespace skarveld {
namespace {

// ---- the device switch, in the real game scene ----

class DeviceSwitch : public ::testing::Test {
protected:
    // A failed ASSERT here makes googletest skip the test body, so the tests can use both pointers
    // without checking them again.
    void SetUp() override {
        ASSERT_TRUE(game.BootIntoGame());
        vehicleScene = game.GetEngine().FindObjectOfType<VehicleScene>(true);
        buttons = game.GetEngine().FindObjectOfType<DrivingButtons>(true);
        ASSERT_NE(vehicleScene, nullptr);
        ASSERT_NE(buttons, nullptr);
        game.RunFrames(2);
    }
    ControllerType Type() const { return vehicleScene->Settings().controllerType; }
    // Asks for the state in the hierarchy, so a hidden parent counts as hidden too. A missing root
    // reads as not shown, which fails the Mobile steps instead of crashing.
    bool TouchButtonsShown() const { return buttons->root && buttons->root->ActiveInHierarchy(); }

    // Owns the engine; the two pointers below are borrowed from its scene and must not be used
    // after that scene is gone.
    testing::GameHarness game;
    VehicleScene* vehicleScene = nullptr;
    DrivingButtons* buttons = nullptr;
};

// One boot serves the whole table, so the steps build on each other: a key or button stays down
// until a later step releases it. Moving or removing a step changes what the following ones prove.
TEST_F(DeviceSwitch, TheControllerTypeFollowsTheDeviceLastUsed) {
    struct Step {
        std::string what;
        std::function<void(testing::GameHarness&)> act;
        ControllerType expected;
    };
    const std::vector<Step> steps = {
        {"a finger on the screen", [](auto& g) { g.HoldFinger(true); }, ControllerType::Mobile},
        {"the finger stays", [](auto&) {}, ControllerType::Mobile},
        {"the finger lifts and nothing else happens", [](auto& g) { g.HoldFinger(false); }, ControllerType::Mobile},
        {"a key", [](auto& g) { g.HoldKey(SDL_SCANCODE_W, true); }, ControllerType::Keyboard},
        {"a pad button", [](auto& g) { g.HoldPadButton(SDL_CONTROLLER_BUTTON_A, true); }, ControllerType::Gamepad},
        {"a finger while the pad button is held", [](auto& g) { g.HoldFinger(true); }, ControllerType::Mobile},
        {"the finger lifts; the held button takes over", [](auto& g) { g.HoldFinger(false); }, ControllerType::Gamepad},
        {"a key while the pad button is held",
         [](auto& g) {
             // W has been down since the fourth step and goes up here, so D is a fresh press. The
             // held pad button still wins over it. D then stays down while the button is released,
             // and the type remains Gamepad: a key takes over when it is pressed, not by being
             // held.
             g.HoldKey(SDL_SCANCODE_W, false);
             g.HoldKey(SDL_SCANCODE_D, true);
         },
         ControllerType::Gamepad},
        {"the button lets go", [](auto& g) { g.HoldPadButton(SDL_CONTROLLER_BUTTON_A, false); },
         ControllerType::Gamepad},
        {"another key", [](auto& g) { g.HoldKey(SDL_SCANCODE_A, true); }, ControllerType::Keyboard},
        {"a left click: the mouse is a finger", [](auto& g) { g.HoldMouseButton(SDL_BUTTON_LEFT, true); },
         ControllerType::Mobile},
        {"a right click counts as a key",
         [](auto& g) {
             // The left button stands for a finger, so it goes up first and leaves the right
             // button to decide the type alone.
             g.HoldMouseButton(SDL_BUTTON_LEFT, false);
             g.HoldMouseButton(SDL_BUTTON_RIGHT, true);
         },
         ControllerType::Keyboard},
    };
    for (const Step& step : steps) {
        step.act(game);
        // The frame that reads the event, and one more for a lifted finger to leave the touch list.
        game.RunFrames(2);
        EXPECT_EQ(Type(), step.expected) << step.what;
        // Checked in both directions: the buttons must appear on Mobile and be gone on every other
        // type.
        EXPECT_EQ(TouchButtonsShown(), step.expected == ControllerType::Mobile) << step.what;
    }
}

// ---- the on-screen joystick ----

class Joystick : public ::testing::Test {
protected:
    /// A fresh scene with a ring on a canvas and the knob in the ring's middle, built as a scene is, so
    /// the joystick's creation step sees its images; its start step has run on return.
    JoystickUI& Make(JoystickUI::HareketModu mode, bool dynamic) {
        JoystickUI* made = nullptr;
        // The builder refers to locals of this call, so the scene has to be loaded before Make
        // returns, and a later load of scene 0 needs a new Register first.
        engine.Scenes().Register(0, "Joystick", [&](Scene& scene) {
            Canvas& canvas = Widgets::MakeCanvas(scene, "Canvas");
            Image& ring = Widgets::MakeImage(canvas.GameObject(), "Ring", Color::White());
            ring.GameObject().GetComponent<RectTransform>()->Place(Vector2(0.0f), kRingAt, Vector2(300.0f));
            // The knob is a child of the ring, so a local position of zero is its resting place.
            Image& knob = Widgets::MakeImage(ring.GameObject(), "Knob", Color::White());
            JoystickUI& joystick = canvas.GameObject().AddComponent<JoystickUI>();
            joystick.joystickImage = &knob;
            joystick.joystickArkaplanImage = &ring;
            joystick.hareketEkseni = mode;
            joystick.dinamikKonumlandir = dynamic;
            joystick.joystickHareketEvent.AddListener([this](const Vector2& value) { raised.push_back(value); });
            made = &joystick;
        });
        engine.Scenes().LoadSceneNow(0);
        // Forgets values reported before or during the load. Joysticks from earlier calls share
        // this list, and a test should see only what its own one reports.
        raised.clear();
        engine.Tick(kFrame);
        return *made;
    }

    static PointerEvent At(int pointer, const Vector2& position) {
        PointerEvent event;
        event.pointerId = pointer;
        event.position = position;
        return event;
    }

    static constexpr float kFrame = 1.0f / 60.0f;  // s
    static constexpr Vector2 kRingAt{400.0f, 300.0f};
    std::vector<Vector2> raised;  ///< Before the engine: letting go on the way out still reports.
    Engine engine;
};

TEST_F(Joystick, ADragMovesTheKnobWithinItsRadiusAlongTheAllowedAxes) {
    struct Case {
        JoystickUI::HareketModu mode;
        Vector2 drag;
        Vector2 result;
    };
    using M = JoystickUI::HareketModu;
    // Full deflection takes 128 units of drag, so 64 gives 0.5 and 200 stops at 1. The drag (300,
    // 400) is 500 long and is cut back along its own direction to (0.6, 0.8); limiting each axis
    // by itself would give (1, 1). The one-axis modes drop the other component, so (-64, 90)
    // becomes (-0.5, 0).
    const std::vector<Case> cases = {
        {M::XveY, {200, 0}, {1, 0}},         {M::XveY, {64, 0}, {0.5f, 0}},  {M::XveY, {0, -64}, {0, -0.5f}},
        {M::XveY, {300, 400}, {0.6f, 0.8f}}, {M::SadeceX, {0, 100}, {0, 0}}, {M::SadeceX, {-64, 90}, {-0.5f, 0}},
        {M::SadeceY, {90, 64}, {0, 0.5f}},   {M::XveY, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        JoystickUI& joystick = Make(c.mode, false);
        Object& knob = joystick.joystickImage->GameObject();
        const Vector3 centre = knob.Position();
        // A touch a little off the knob's centre: the knob keeps that offset under the finger.
        const Vector2 touch = Vector2(centre) + Vector2(10.0f, -7.0f);
        // The drag is added to the touch point, so only the finger's travel may count. For a drag
        // of (64, 0) the finger ends at (74, -7) from the centre, yet the result must be (0.5, 0).
        joystick.ParmakDokundu(At(3, touch));
        joystick.ParmakSuruklendi(At(3, touch + c.drag));
        EXPECT_NEAR(joystick.sonuc().x, c.result.x, 1e-4f) << c.drag.x << "," << c.drag.y;
        EXPECT_NEAR(joystick.sonuc().y, c.result.y, 1e-4f) << c.drag.x << "," << c.drag.y;
        // Cases that end at zero need a report as well.
        ASSERT_FALSE(raised.empty());
        EXPECT_EQ(raised.back(), joystick.sonuc());
        const Vector3 knobOffset = knob.Position() - centre;
        EXPECT_NEAR(knobOffset.x, c.result.x * 128.0f, 1e-2f);
        EXPECT_NEAR(knobOffset.y, c.result.y * 128.0f, 1e-2f);
    }
}

TEST_F(Joystick, OnlyTheFirstFingerMovesOrReleasesIt) {
    JoystickUI& joystick = Make(JoystickUI::HareketModu::XveY, false);
    const Vector2 centre(joystick.joystickImage->GameObject().Position());
    joystick.ParmakDokundu(At(1, centre));
    joystick.ParmakSuruklendi(At(1, centre + Vector2(64.0f, 0.0f)));
    // The second finger drags the opposite way: if it took over, the value would turn from 0.5 to
    // -0.5, and its release would clear the touched flag.
    joystick.ParmakDokundu(At(2, centre));
    joystick.ParmakSuruklendi(At(2, centre - Vector2(64.0f, 0.0f)));
    joystick.ParmakKalkti(At(2, centre));
    EXPECT_TRUE(joystick.joystickeDokunuluyor);
    EXPECT_EQ(joystick.sonuc(), Vector2(0.5f, 0.0f));

    // No tick runs between the release and the checks, so the call itself must reset the value,
    // report zero and put the knob back.
    joystick.ParmakKalkti(At(1, centre));
    EXPECT_FALSE(joystick.joystickeDokunuluyor);
    EXPECT_EQ(joystick.sonuc(), Vector2(0.0f));
    EXPECT_EQ(raised.back(), Vector2(0.0f));
    EXPECT_EQ(joystick.joystickImage->GameObject().LocalPosition(), Vector3(0.0f));
}

TEST_F(Joystick, TheDynamicOneAppearsUnderTheFingerAndFadesAway) {
    JoystickUI& joystick = Make(JoystickUI::HareketModu::XveY, true);
    ASSERT_TRUE(joystick.dinamikJoystickHareketAlani) << "it makes its own touch area";
    EXPECT_EQ(joystick.dinamikJoystickHareketAlani->GameObject().Name(), "Dinamik Joystick Hareket Alani");
    EXPECT_FLOAT_EQ(joystick.joystickImage->Alpha(), 0.0f);
    // Measured before the touch, because the ring and the knob must move as one and keep this
    // offset.
    const Vector3 ringFromKnob =
        joystick.joystickArkaplanImage->GameObject().Position() - joystick.joystickImage->GameObject().Position();

    const Vector2 touch(900.0f, 200.0f);
    joystick.ParmakDokundu(At(4, touch));
    EXPECT_EQ(Vector2(joystick.joystickImage->GameObject().Position()), touch);
    const Vector3 ring = joystick.joystickArkaplanImage->GameObject().Position();
    EXPECT_NEAR(ring.x - touch.x, ringFromKnob.x, 1e-3f);
    EXPECT_NEAR(ring.y - touch.y, ringFromKnob.y, 1e-3f);
    joystick.ParmakSuruklendi(At(4, touch + Vector2(0.0f, 64.0f)));
    EXPECT_EQ(joystick.sonuc(), Vector2(0.0f, 0.5f));

    for (int i = 0; i < 10; ++i) engine.Tick(kFrame);  // 4 per second: two thirds visible
    EXPECT_NEAR(joystick.joystickImage->Alpha(), 10 * kFrame * 4.0f, 1e-3f);
    // Thirty ticks at this rate would add up to 2, so an alpha of exactly 1 shows that the fade
    // stops at full.
    for (int i = 0; i < 20; ++i) engine.Tick(kFrame);
    EXPECT_FLOAT_EQ(joystick.joystickArkaplanImage->Alpha(), 1.0f);
    // This release takes no pointer event, so no finger has to be named. A full fade at 4 per
    // second needs 15 ticks, and 20 leave some room.
    joystick.ParmakKalktiCustom();
    for (int i = 0; i < 20; ++i) engine.Tick(kFrame);
    EXPECT_FLOAT_EQ(joystick.joystickImage->Alpha(), 0.0f);
}

// ---- the orbit camera's touch input ----

TEST(TouchOrbitCamera, RecentresTwoSecondsAfterTheLastTouchAndNamesAnUnknownAxis) {
    testing::GameHarness game;
    ASSERT_TRUE(game.BootIntoGame());
    TouchOrbitCameraInput* input = game.GetEngine().FindObjectOfType<TouchOrbitCameraInput>(true);
    ASSERT_NE(input, nullptr);
    FreeLookCamera& camera = game.GetEngine().Scenes().SceneAt(1)->CreateObject("Orbit").AddComponent<FreeLookCamera>();
    input->OrbitCamera = &camera;
    // Starts out true, so the first check passes only if the touch switched it off.
    camera.recentering = true;

    game.HoldFinger(true);
    game.RunFrames(1);
    EXPECT_FALSE(camera.recentering);
    game.HoldFinger(false);
    // The two runs end 1.8 s and 2.1 s after the release, on either side of the two-second delay,
    // with some room for the frames it takes to notice the lifted finger.
    game.RunSeconds(1.8f);
    EXPECT_FALSE(camera.recentering) << "still within the two seconds";
    game.RunSeconds(0.3f);
    EXPECT_TRUE(camera.recentering);

    // Has to exist before the call that logs. The text must match the logged message letter for
    // letter, and the unknown axis still reads as 0.
    testing::ExpectLoggedError expected("Input <Mouse Z> not recognyzed.");
    EXPECT_EQ(FreeLookCamera::ReadAxis("Mouse Z"), 0.0f);
}

}  // namespace
}  // namespace skarveld
