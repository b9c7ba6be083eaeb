/*
 * Feeds made-up SDL events to the input system and checks what it reports frame by frame. The
 * Feeding fixture puts events on SDL's queue, and Frame ticks the engine so that the system takes
 * them in, which is why the tests push first, tick next and query last. Presses, releases and
 * mouse motion last a single tick, while held states stay until something ends them. The callback
 * list and the desktop helper are tested on their own, without an engine.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/input_system.h"
#include "platform/scene/engine.h"
#include "support/log_guard.h"

namespace skarveld {
namespace {

// A fixed step lets easing be worked out by hand: at 3 units a second, one frame moves an axis by
// 0.05.
constexpr float kFrame = 1.0f / 60;  // s

/// An engine with the input system, fed the events that devices send.
class Feeding : public ::testing::Test {
public:
    // The pointer only borrows what AddSystem returns, so it must not be used after the engine is
    // gone. The 1000 by 500 screen gives the expected pixels: a finger at x 0.25 is at 250, and a
    // y of 100 from the top is 400 from the bottom.
    void SetUp() override {
        input = &engine.AddSystem(InputSystem::Open(engine));
        input->SetScreenSize(1000, 500);
    }

    // SDL copies the event into its queue, so callers may change and push the same one again. A
    // result of 1 means queued; 0 would mean that a filter dropped it.
    void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    // Only the scancode is filled in and the key symbol stays zero, so these tests rely on keys
    // being recognised by their place on the keyboard.
    void SendKey(SDL_Scancode scancode, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.scancode = scancode;
        Push(event);
    }
    void SendMouse(Uint8 button, bool down, int x = 100, int y = 100) {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = button;
        event.button.x = x;
        event.button.y = y;
        Push(event);
    }
    // SDL gives finger positions and movements as fractions of the window, with y counted
    // downwards. The touch device is the same for each call, so the finger id alone tells fingers
    // apart.
    void SendFinger(Uint32 type, SDL_FingerID finger, float x, float y, float dx = 0, float dy = 0) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        event.tfinger.dx = dx;
        event.tfinger.dy = dy;
        Push(event);
    }
    // The pad is named by its instance id. The ids used with this helper belong to no opened
    // device, so the system has to accept a pad it first hears of through such an event.
    void SendPadButton(SDL_JoystickID pad, SDL_GameControllerButton button, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        event.cbutton.which = pad;
        event.cbutton.button = static_cast<Uint8>(button);
        Push(event);
    }
    void SendPadAxis(SDL_JoystickID pad, SDL_GameControllerAxis axis, Sint16 value) {
        SDL_Event event{};
        event.type = SDL_CONTROLLERAXISMOTION;
        event.caxis.which = pad;
        event.caxis.axis = static_cast<Uint8>(axis);
        event.caxis.value = value;
        Push(event);
    }
    // The two numbers matter for size changes, where SDL puts the new width and height in them.
    void Window(Uint8 what, int a = 0, int b = 0) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        event.window.data1 = a;
        event.window.data2 = b;
        Push(event);
    }
    void Frame() { engine.Tick(kFrame); }

    Engine engine;
    InputSystem* input = nullptr;
};

TEST_F(Feeding, KeysAreHeldAndPressedOrReleasedForOneFrame) {
    SendKey(SDL_SCANCODE_W, true);
    Frame();
    EXPECT_TRUE(input->KeyHeld(Key::W));
    EXPECT_TRUE(input->KeyPressed(Key::W));
    EXPECT_TRUE(input->AnyKeyPressed());
    Frame();
    EXPECT_TRUE(input->KeyHeld(Key::W));
    EXPECT_FALSE(input->KeyPressed(Key::W));
    EXPECT_FALSE(input->AnyKeyPressed());
    SendKey(SDL_SCANCODE_W, false);
    Frame();
    EXPECT_FALSE(input->KeyHeld(Key::W));
    EXPECT_TRUE(input->KeyReleased(Key::W));
    Frame();
    EXPECT_FALSE(input->KeyReleased(Key::W));

    // A tap inside one frame is still seen going down and up.
    SendKey(SDL_SCANCODE_SPACE, true);
    // Both events wait in the queue for the same tick, so comparing the key's state at the ends of
    // frames would miss the tap altogether.
    SendKey(SDL_SCANCODE_SPACE, false);
    Frame();
    EXPECT_TRUE(input->KeyPressed(Key::Space));
    EXPECT_TRUE(input->KeyReleased(Key::Space));
    EXPECT_FALSE(input->KeyHeld(Key::Space));
}

TEST_F(Feeding, KeysAndStickDriveTheNamedAxes) {
    SendKey(SDL_SCANCODE_RIGHT, true);
    Frame();
    EXPECT_EQ(input->AxisRaw("Horizontal"), 1.0f);
    // The raw value jumps to 1 while the eased one has moved by a single step, 3 / 60 = 0.05.
    EXPECT_NEAR(input->Axis("Horizontal"), 3.0f * kFrame, 1e-5f);  // eases in on keys
    // Thirty more steps would add up to 1.5, so an exact 1 afterwards shows that the value stops
    // at its limit.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(input->Axis("Horizontal"), 1.0f);
    SendKey(SDL_SCANCODE_RIGHT, false);
    SendKey(SDL_SCANCODE_A, true);
    Frame();
    // Easing down from 1 would still leave 0.95 after one frame; a negative value means the old
    // direction was dropped before the first step.
    EXPECT_LT(input->Axis("Horizontal"), 0.0f);  // turning round starts from zero at once
    SendKey(SDL_SCANCODE_A, false);
    Frame();

    SendPadAxis(3, SDL_CONTROLLER_AXIS_LEFTY, -32767);  // stick pushed up
    SendPadAxis(3, SDL_CONTROLLER_AXIS_LEFTX, 3000);    // resting inside the dead zone
    Frame();
    // Sticks are not eased, so full deflection shows after one frame. The sign flips because SDL
    // counts a stick pushed up as negative.
    EXPECT_FLOAT_EQ(input->Axis("Vertical"), 1.0f);
    EXPECT_FLOAT_EQ(input->AxisRaw("Vertical"), 1.0f);
    for (int i = 0; i < 30; ++i) Frame();
    // 3000 / 32767 is about 0.09, which the dead zone turns into exactly zero.
    EXPECT_EQ(input->AxisRaw("Horizontal"), 0.0f);
    EXPECT_GT(input->PadActuation(), 0.9f);

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 300;
    motion.motion.y = 100;
    motion.motion.xrel = 20;
    motion.motion.yrel = 10;
    Push(motion);
    Frame();
    // Mouse axes are a tenth of the pixels moved: 20 to the right gives 2, and 10 down gives -1.
    EXPECT_FLOAT_EQ(input->Axis("Mouse X"), 2.0f);
    EXPECT_FLOAT_EQ(input->Axis("Mouse Y"), -1.0f);  // the screen counts y up
    EXPECT_EQ(input->MousePosition(), Vector2(300.0f, 400.0f));
    // Movement belongs to the frame it arrived in, so a tick without motion events reads zero
    // again.
    Frame();
    EXPECT_EQ(input->Axis("Mouse X"), 0.0f);

    // Has to exist before the query below, which logs the error and falls back to zero.
    testing::ExpectLoggedError expected("\"Jump\" is not set up");
    EXPECT_EQ(input->Axis("Jump"), 0.0f);
}

TEST_F(Feeding, Fire1ComesFromMouseCtrlPadOrTap) {
    struct Case {
        const char* name;
        std::function<void(Feeding&, bool)> press;
    };
    // Each entry presses or lets go of one source through the fixture, so that the same checks run
    // over all of them.
    const Case cases[] = {
        {"left mouse", [](Feeding& f, bool down) { f.SendMouse(SDL_BUTTON_LEFT, down); }},
        {"left ctrl", [](Feeding& f, bool down) { f.SendKey(SDL_SCANCODE_LCTRL, down); }},
        {"right ctrl", [](Feeding& f, bool down) { f.SendKey(SDL_SCANCODE_RCTRL, down); }},
        {"pad south", [](Feeding& f, bool down) { f.SendPadButton(5, SDL_CONTROLLER_BUTTON_A, down); }},
        {"tap", [](Feeding& f, bool down) { f.SendFinger(down ? SDL_FINGERDOWN : SDL_FINGERUP, 11, 0.5f, 0.5f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.press(*this, true);
        Frame();
        EXPECT_TRUE(input->ButtonPressed("Fire1"));
        EXPECT_TRUE(input->ButtonHeld("Fire1"));
        Frame();
        EXPECT_FALSE(input->ButtonPressed("Fire1"));
        EXPECT_TRUE(input->ButtonHeld("Fire1"));
        c.press(*this, false);
        Frame();
        EXPECT_TRUE(input->ButtonReleased("Fire1"));
        EXPECT_FALSE(input->ButtonHeld("Fire1"));
        // Lets the release pass, so that the next case does not start with it still showing.
        Frame();
    }
    // The right mouse button is no fire.
    SendMouse(SDL_BUTTON_RIGHT, true);
    Frame();
    EXPECT_TRUE(input->MousePressed(MouseButton::Right));
    EXPECT_FALSE(input->ButtonHeld("Fire1"));
    // Letting go of one source while another still holds it is no release.
    SendKey(SDL_SCANCODE_LCTRL, true);
    SendMouse(SDL_BUTTON_LEFT, true);
    Frame();
    SendKey(SDL_SCANCODE_LCTRL, false);
    Frame();
    // The button is the sum of its sources, and a release counts only when the last one lets go.
    EXPECT_FALSE(input->ButtonReleased("Fire1"));
    EXPECT_TRUE(input->ButtonHeld("Fire1"));
}

TEST_F(Feeding, TouchesGoThroughTheirPhasesWithStableIds) {
    SendFinger(SDL_FINGERDOWN, 100, 0.25f, 0.2f);
    SendFinger(SDL_FINGERDOWN, 200, 0.75f, 0.8f);
    Frame();
    ASSERT_EQ(input->Touches().size(), 2u);
    EXPECT_EQ(input->Touches()[0].fingerId, 0);
    EXPECT_EQ(input->Touches()[1].fingerId, 1);
    EXPECT_EQ(input->Touches()[0].phase, TouchPhase::Began);
    // 0.25 * 1000 = 250 across, and (1 - 0.2) * 500 = 400 up.
    EXPECT_EQ(input->Touches()[0].position, Vector2(250.0f, 400.0f));  // y counted from the bottom

    SendFinger(SDL_FINGERMOTION, 100, 0.35f, 0.1f, 0.1f, -0.1f);
    Frame();
    EXPECT_EQ(input->Touches()[0].phase, TouchPhase::Moved);
    // The movement is scaled to pixels like the position: 0.1 * 1000 = 100, and -0.1 * 500 turns
    // into 50 upwards.
    EXPECT_NEAR(input->Touches()[0].deltaPosition.x, 100.0f, 1e-3f);
    EXPECT_NEAR(input->Touches()[0].deltaPosition.y, 50.0f, 1e-3f);
    EXPECT_EQ(input->Touches()[1].phase, TouchPhase::Stationary);

    SendFinger(SDL_FINGERUP, 100, 0.35f, 0.1f);
    Frame();
    EXPECT_EQ(input->Touches()[0].phase, TouchPhase::Ended);
    // An ended touch stays in the list for one frame and is then removed, which moves the second
    // finger to the front with its id unchanged.
    Frame();
    ASSERT_EQ(input->Touches().size(), 1u);
    EXPECT_EQ(input->Touches()[0].fingerId, 1);

    // A freed id is given to the next finger; a tap inside one frame shows begun, then ended.
    SendFinger(SDL_FINGERDOWN, 300, 0.5f, 0.5f);
    SendFinger(SDL_FINGERUP, 300, 0.5f, 0.5f);
    Frame();
    ASSERT_EQ(input->Touches().size(), 2u);
    // The new touch goes to the end of the list, so the order there does not follow the ids.
    EXPECT_EQ(input->Touches()[1].fingerId, 0);
    EXPECT_EQ(input->Touches()[1].phase, TouchPhase::Began);
    Frame();
    EXPECT_EQ(input->Touches()[1].phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(input->Touches().size(), 1u);
}

TEST_F(Feeding, TheMouseIsAPointerWhileItsButtonIsDown) {
    EXPECT_TRUE(input->Pointers().empty());
    SendMouse(SDL_BUTTON_LEFT, true, 200, 100);
    Frame();
    std::vector<Touch> pointers = input->Pointers();
    ASSERT_EQ(pointers.size(), 1u);
    // The mouse has an id of its own, so code that goes through the pointers can tell it from a
    // finger.
    EXPECT_EQ(pointers[0].fingerId, InputSystem::kMousePointerId);
    EXPECT_EQ(pointers[0].phase, TouchPhase::Began);
    EXPECT_EQ(pointers[0].position, Vector2(200.0f, 400.0f));
    EXPECT_TRUE(input->Touches().empty());  // real touches only
    SendMouse(SDL_BUTTON_LEFT, false, 200, 100);
    Frame();
    ASSERT_EQ(input->Pointers().size(), 1u);
    EXPECT_EQ(input->Pointers()[0].phase, TouchPhase::Ended);
    Frame();
    EXPECT_TRUE(input->Pointers().empty());

    // A click quicker than a frame still comes down in one frame and lifts in the next.
    SendMouse(SDL_BUTTON_LEFT, true, 300, 100);
    SendMouse(SDL_BUTTON_LEFT, false, 300, 100);
    Frame();
    ASSERT_EQ(input->Pointers().size(), 1u);
    EXPECT_EQ(input->Pointers()[0].phase, TouchPhase::Began);
    EXPECT_TRUE(input->MousePressed(MouseButton::Left));
    // No event arrives for this tick; the lifting was held back from the one before.
    Frame();
    ASSERT_EQ(input->Pointers().size(), 1u);
    EXPECT_EQ(input->Pointers()[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(input->MouseReleased(MouseButton::Left));
    EXPECT_FALSE(input->MouseHeld(MouseButton::Left));
    Frame();
    EXPECT_TRUE(input->Pointers().empty());

    // A key pressed in the frame of such a click leaves the click's lifting alone.
    SendMouse(SDL_BUTTON_LEFT, true, 300, 100);
    SendMouse(SDL_BUTTON_LEFT, false, 300, 100);
    // Comes behind the button's release in the queue, so handling it must neither lose that
    // held-back release nor bring it forward.
    SendKey(SDL_SCANCODE_A, true);
    Frame();
    EXPECT_TRUE(input->MousePressed(MouseButton::Left));
    Frame();
    EXPECT_TRUE(input->MouseReleased(MouseButton::Left));
    EXPECT_FALSE(input->MouseHeld(MouseButton::Left));
    EXPECT_TRUE(input->KeyHeld(Key::A));
}

TEST_F(Feeding, PadsComeAndGoHarmlessly) {
    EXPECT_FALSE(input->PadConnected());
    // Without a pad, queries answer with neutral values, so callers need not check for one first.
    EXPECT_FALSE(input->PadHeld(PadButton::South));
    EXPECT_EQ(input->PadValue(PadAxis::RightTrigger), 0.0f);

    // No device-added event comes before this; the first button event is enough to make the pad
    // count as connected.
    SendPadButton(8, SDL_CONTROLLER_BUTTON_B, true);
    SendPadAxis(8, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    Frame();
    EXPECT_TRUE(input->PadConnected());
    EXPECT_TRUE(input->PadPressed(PadButton::East));
    EXPECT_TRUE(input->AnyPadButtonHeld());
    EXPECT_FLOAT_EQ(input->PadValue(PadAxis::RightTrigger), 1.0f);

    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 8;
    Push(removed);
    Frame();
    EXPECT_FALSE(input->PadConnected());
    // B was never let go, so the removal itself has to clear what the pad was holding.
    EXPECT_FALSE(input->AnyPadButtonHeld());
    EXPECT_EQ(input->PadActuation(), 0.0f);
    // The same event is sent again for an unknown id; the test only asks that the tick gets
    // through it.
    removed.cdevice.which = 42;  // never seen
    Push(removed);
    Frame();
}

TEST_F(Feeding, AVirtualPadPlugsInAndReportsThroughTheDeviceLayer) {
    // SDL offers a software pad with these counts of axes and buttons and no hats. Not every
    // system supports it, so failure skips the test.
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index < 0) GTEST_SKIP() << "no virtual pads here: " << SDL_GetError();
    // This handle is for setting the pad's state from the test; the input system finds the pad by
    // itself during the next tick.
    SDL_Joystick* stick = SDL_JoystickOpen(index);
    ASSERT_NE(stick, nullptr);
    Frame();
    EXPECT_TRUE(input->PadConnected());
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, -32767);
    Frame();
    Frame();
    EXPECT_TRUE(input->PadHeld(PadButton::South));
    EXPECT_FLOAT_EQ(input->AxisRaw("Horizontal"), -1.0f);
    // The test's own handle is closed before the device behind it is taken away.
    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(index);
    Frame();
    EXPECT_FALSE(input->PadConnected());
}

TEST_F(Feeding, TiltIsZeroWithoutASensorAndInGOtherwise) {
    EXPECT_EQ(input->Acceleration(), Vector3(0.0f));
    SDL_Event reading{};
    reading.type = SDL_SENSORUPDATE;
    reading.sensor.which = 77;
    // SDL reports metres per second squared, so half of standard gravity should read as 0.5. The
    // reading alone makes the sensor count as present.
    reading.sensor.data[0] = 9.80665f * 0.5f;
    reading.sensor.data[1] = -9.80665f;
    Push(reading);
    Frame();
    EXPECT_TRUE(input->HasTiltSensor());
    EXPECT_NEAR(input->Acceleration().x, 0.5f, 1e-5f);
    EXPECT_NEAR(input->Acceleration().y, -1.0f, 1e-5f);
}

TEST_F(Feeding, WindowNoticesReachTheirSubscribers) {
    int quits = 0;
    std::vector<bool> focus;
    std::vector<std::pair<int, int>> sizes;
    std::string typed;
    // Each subscription is kept in a local because a handler is dropped when its Subscription goes
    // out of scope.
    Subscription onQuit = input->quitRequested.Add([&] { ++quits; });
    Subscription onFocus = input->focusChanged.Add([&](bool gained) { focus.push_back(gained); });
    Subscription onSize = input->resized.Add([&](int w, int h) { sizes.emplace_back(w, h); });
    Subscription onText = input->textInput.Add([&](const std::string& text) { typed += text; });

    // Goes down before the focus is lost and gets no key-up event, so only the loss of focus can
    // release it.
    SendKey(SDL_SCANCODE_W, true);
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    Window(SDL_WINDOWEVENT_SIZE_CHANGED, 1920, 1080);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof(text.text.text), "%s", "Şehir");
    Push(text);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    Frame();

    EXPECT_EQ(quits, 1);
    EXPECT_EQ(focus, (std::vector<bool>{false, true}));
    EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{1920, 1080}}));
    // The size event also replaces the size given in SetUp, which positions are worked out from.
    EXPECT_EQ(input->ScreenSize(), Vector2(1920.0f, 1080.0f));
    EXPECT_EQ(typed, "Şehir");
    EXPECT_FALSE(input->KeyHeld(Key::W));  // losing focus lets go of the keys

    onQuit.Cancel();
    Push(quit);
    Frame();
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(input->quitRequested.Count(), 0u);
}

TEST(Callbacks, AHandlerMayUnsubscribeDuringTheCall) {
    Callbacks<int> callbacks;
    std::vector<int> heard;
    // Declared ahead of the first handler, which captures it by reference and cancels it once it
    // has been filled in.
    Subscription second;
    Subscription first = callbacks.Add([&](int v) {
        heard.push_back(v);
        second.Cancel();
    });
    second = callbacks.Add([&](int v) { heard.push_back(100 + v); });
    callbacks.Raise(1);
    callbacks.Raise(2);
    // The second handler would have added 101. Its absence shows that cancelling works within the
    // round already under way, not just from the next one.
    EXPECT_EQ(heard, (std::vector<int>{1, 2}));
    {
        Subscription scoped = callbacks.Add([&](int v) { heard.push_back(200 + v); });
    }
    callbacks.Raise(3);
    // Had the scoped handler outlived its block, the last entry would be 203.
    EXPECT_EQ(heard.back(), 3);
}

TEST(Desktop, OnlyWebAddressesReachTheBrowser) {
    std::vector<std::string> opened;
    // The opener is passed in, so the test records addresses instead of starting a browser.
    Desktop desktop([&](const std::string& address) {
        opened.push_back(address);
        return true;
    });
    struct Case {
        const char* address;
        bool opens;
    };
    // The scheme may be in either case, but a host must follow it. Spaces, line breaks, shell
    // characters and a host that starts with a dash are refused, since a launcher could read them
    // as something other than an address.
    const Case cases[] = {
        {"https://example.org/page?x=1#top", true},
        {"HTTP://example.org", true},
        {"", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--option", false},
        {"https://example.org/$(reboot)`x`", false},
        {"https://-flag", false},
        {"mailto:someone@example.org", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        opened.clear();
        EXPECT_EQ(desktop.OpenAddress(c.address), c.opens);
        // A refused address must not get as far as the opener, whatever the result says.
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u);
    }
    // The address is good here, so the false comes from the opener and has to be passed on.
    Desktop failing([](const std::string&) { return false; });
    EXPECT_FALSE(failing.OpenAddress("https://example.org"));
}

TEST(Desktop, TheClipboardKeepsWhatWasCopied) {
    Desktop desktop([](const std::string&) { return true; });
    EXPECT_EQ(desktop.ClipboardText(), "");
    desktop.SetClipboardText("PLAYER-4821");
    EXPECT_EQ(desktop.ClipboardText(), "PLAYER-4821");
}

}  // namespace
}  // namespace skarveld
