// The player's car reads the real devices through the input layer: the keyboard or the gamepad, as the
// controller type says, and neither while the race-ready panel shows.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/input/input_system.h"
#include "platform/scene/engine.h"
#include "platform/vehicle/fake_vehicle_hooks.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_scene.h"

namespace skarveld {
namespace {

constexpr float kFrame = 1.0f / 60;  // s

class VehicleDevices : public ::testing::Test {
protected:
    void SetUp() override {
        engine.AddSystem(InputSystem::Open(engine));
        engine.Scenes().Register(1, "Devices", [&](Scene& scene) {
            registry = &scene.CreateObject("vehicles").AddComponent<VehicleScene>();
            scene.CreateObject("installer").AddComponent<testing::HooksInstaller>(hooks, registry);
            car = &scene.CreateObject("car").AddComponent<VehicleController>();
        });
        engine.Scenes().LoadSceneNow(1);
    }
    void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    void Key(SDL_Scancode scancode, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.scancode = scancode;
        Push(event);
    }
    void PadButton(SDL_GameControllerButton button, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        event.cbutton.which = 4;
        event.cbutton.button = static_cast<Uint8>(button);
        Push(event);
    }
    void PadAxis(SDL_GameControllerAxis axis, Sint16 value) {
        SDL_Event event{};
        event.type = SDL_CONTROLLERAXISMOTION;
        event.caxis.which = 4;
        event.caxis.axis = static_cast<Uint8>(axis);
        event.caxis.value = value;
        Push(event);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Tick(kFrame);
    }
    /// Holds W, A, space and shift on the keyboard and the right trigger, the stick to the right and
    /// the east and south buttons on a pad.
    void HoldEverything() {
        for (SDL_Scancode key : {SDL_SCANCODE_W, SDL_SCANCODE_A, SDL_SCANCODE_SPACE, SDL_SCANCODE_LSHIFT})
            Key(key, true);
        PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
        PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
        PadButton(SDL_CONTROLLER_BUTTON_B, true);
        PadButton(SDL_CONTROLLER_BUTTON_A, true);
        Frames(30);
    }

    testing::FakeVehicleHooks hooks;
    Engine engine;
    VehicleScene* registry = nullptr;
    VehicleController* car = nullptr;
};

TEST_F(VehicleDevices, KeyboardDrivesTheCarInKeyboardMode) {
    registry->SetControllerType(ControllerType::Keyboard);
    HoldEverything();
    EXPECT_EQ(car->gasInput, 1.0f);
    EXPECT_EQ(car->brakeInput, 0.0f);
    EXPECT_LT(car->steerInput, -0.9f);  // A steers left, the pad's stick is not read
    EXPECT_EQ(car->handbrakeInput, 1.0f);
    EXPECT_EQ(car->boostInput, 1.0f);
    EXPECT_GT(hooks.boostCalls, 0);

    for (SDL_Scancode key : {SDL_SCANCODE_W, SDL_SCANCODE_A, SDL_SCANCODE_SPACE, SDL_SCANCODE_LSHIFT}) {
        Key(key, false);
    }
    Key(SDL_SCANCODE_DOWN, true);
    Frames(30);
    EXPECT_EQ(car->gasInput, 0.0f);
    EXPECT_GT(car->brakeInput, 0.9f);
    EXPECT_EQ(car->handbrakeInput, 0.0f);
    EXPECT_EQ(car->boostInput, 0.0f);
}

TEST_F(VehicleDevices, GamepadDrivesTheCarInGamepadMode) {
    registry->SetControllerType(ControllerType::Gamepad);
    HoldEverything();
    EXPECT_EQ(car->gasInput, 1.0f);
    EXPECT_GT(car->steerInput, 0.9f);  // the stick to the right, the A key is not read
    EXPECT_EQ(car->handbrakeInput, 1.0f);
    EXPECT_EQ(car->boostInput, 1.0f);
}

TEST_F(VehicleDevices, NothingIsReadWhileTheReadyPanelShowsOrForTouch) {
    for (ControllerType type : {ControllerType::Keyboard, ControllerType::Gamepad, ControllerType::Mobile}) {
        registry->SetControllerType(type);
        hooks.readyPanel = type != ControllerType::Mobile;
        car->gasInput = 0.25f;
        HoldEverything();
        EXPECT_EQ(car->gasInput, 0.25f) << static_cast<int>(type);
        EXPECT_EQ(car->handbrakeInput, 0.0f) << static_cast<int>(type);
    }
}

}  // namespace
}  // namespace skarveld
