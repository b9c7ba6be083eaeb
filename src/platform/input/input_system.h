#pragma once
/// The player's devices, read once at the start of every frame: keyboard, mouse, touches, gamepads
/// and the tilt sensor, the named axes and the virtual "Fire1" button over them, and the window's
/// notices (close, focus, size, typed text) for whoever subscribes.
///
/// Screen positions are pixels with the origin at the bottom left and y up, as the canvas counts.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/callbacks.h"
#include "platform/input/desktop.h"
#include "platform/math/math.h"
#include "platform/scene/engine.h"

namespace skarveld {

enum class Key {
    // clang-format off
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, Digit0,
    Return, Escape, Backspace, Tab, Space,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Right, Left, Down, Up,
    LeftCtrl, LeftShift, LeftAlt, RightCtrl, RightShift, RightAlt,
    Count
    // clang-format on
};

enum class MouseButton { Left, Right, Middle, Count };

/// Gamepad buttons by place, whatever the pad prints on them.
enum class PadButton {
    South,
    East,
    West,
    North,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};

/// Sticks read -1..1 with y up; triggers 0..1.
enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;  ///< Small and stable while the finger is down; freed ones are reused.
    Vector2 position{0.0f};
    Vector2 deltaPosition{0.0f};  ///< Movement this frame.
    TouchPhase phase = TouchPhase::Began;
};

class InputSystem final : public EngineSystem {
public:
    /// The pointer id of the mouse among the touches.
    static constexpr int kMousePointerId = -1;

    /// Starts the event, gamepad and sensor parts of the device layer; what is missing stays quiet.
    static std::unique_ptr<InputSystem> Open(Engine& engine);
    ~InputSystem() override;

    /// Reads every pending device event. The one place in the game that does.
    void BeforeFrame() override;

    // ---- keyboard ----
    bool KeyHeld(Key key) const { return Get(keys_, key).held; }
    bool KeyPressed(Key key) const { return Get(keys_, key).pressed; }
    bool KeyReleased(Key key) const { return Get(keys_, key).released; }
    /// A key, mouse button or pad button went down this frame.
    bool AnyKeyPressed() const { return anyPressed_; }

    // ---- mouse ----
    Vector2 MousePosition() const { return mousePosition_; }
    Vector2 MouseDelta() const { return mouseDelta_; }
    /// Wheel steps turned this frame: y positive away from the user, x positive to the right.
    Vector2 MouseWheel() const { return mouseWheel_; }
    bool MouseHeld(MouseButton button) const { return Get(mouse_, button).held; }
    bool MousePressed(MouseButton button) const { return Get(mouse_, button).pressed; }
    bool MouseReleased(MouseButton button) const { return Get(mouse_, button).released; }

    // ---- touches ----
    /// The fingers on the screen this frame, including those lifted this frame (phase Ended).
    const std::vector<Touch>& Touches() const { return touches_; }
    /// The touches and, while its left button is down or just released, the mouse as one more
    /// pointer (id `kMousePointerId`): what the widgets follow.
    std::vector<Touch> Pointers() const;

    // ---- gamepad (the one used last) ----
    bool PadConnected() const { return current_ != nullptr; }
    bool PadHeld(PadButton button) const;
    bool PadPressed(PadButton button) const;
    bool PadReleased(PadButton button) const;
    /// With the stick's dead zone applied.
    float PadValue(PadAxis axis) const;
    bool AnyPadButtonHeld() const;
    /// The largest deflection of any stick, trigger or button of the current pad, 0..1.
    float PadActuation() const;

    // ---- tilt ----
    bool HasTiltSensor() const { return tiltSensors_ > 0 || tiltSeen_; }
    /// Acceleration in units of g along the device's axes (x right, y up, z out of the screen);
    /// zero without a sensor.
    Vector3 Acceleration() const { return acceleration_; }

    // ---- named axes and buttons ----
    /// "Horizontal" and "Vertical" (arrows, WASD, left stick), eased on keys; "Mouse X" and
    /// "Mouse Y" (mouse movement). An unknown name logs an error and reads 0.
    float Axis(std::string_view name) const;
    float AxisRaw(std::string_view name) const;
    /// "Fire1": the left mouse button, a tap, the pad's south button or a ctrl key.
    bool ButtonHeld(std::string_view name) const;
    bool ButtonPressed(std::string_view name) const;
    bool ButtonReleased(std::string_view name) const;

    // ---- window ----
    /// The drawing side tells the size of the window it opened; resizes follow by themselves.
    void SetScreenSize(int width, int height);
    Vector2 ScreenSize() const { return screen_; }
    /// Typed text arrives through `textInput` between these (an input field has focus).
    void StartTextInput();
    void StopTextInput();
    /// An input field has focus: keys type, and nothing else reads them.
    bool TextInputActive() const { return textInputActive_; }

    Callbacks<> quitRequested;
    Callbacks<bool> focusChanged;  ///< true: focus gained.
    Callbacks<int, int> resized;   ///< New width and height in pixels.
    Callbacks<const std::string&> textInput;
    /// Every device event as read (an `SDL_Event`), for the window to keep its own state.
    Callbacks<const void*> rawEvent;

    Desktop& GetDesktop() { return desktop_; }

private:
    struct ButtonState {
        bool held = false;
        bool pressed = false;
        bool released = false;
        void Press() {
            if (!held) pressed = true;
            held = true;
        }
        void Release() {
            if (held) released = true;
            held = false;
        }
    };
    struct Pad {
        void* controller = nullptr;  ///< The device handle, when this layer opened it.
        std::array<ButtonState, static_cast<int>(PadButton::Count)> buttons{};
        std::array<float, static_cast<int>(PadAxis::Count)> axes{};
    };
    struct Finger {
        std::int64_t device;
        std::int64_t finger;
        int id;
        bool endPending;  ///< Lifted in the frame it touched down: it ends next frame, so both are seen.
    };

    explicit InputSystem(Engine& engine, unsigned subsystems);
    template <class Array, class Index>
    static const ButtonState& Get(const Array& states, Index index) {
        static const ButtonState kNone;
        const auto i = static_cast<std::size_t>(index);
        return i < states.size() ? states[i] : kNone;
    }
    void StartFrame();
    void Handle(const void* event);
    void HandleKey(int scancode, bool down);
    void HandleMouseButton(int button, bool down);
    void HandleFinger(std::int64_t device, std::int64_t finger, float x, float y, float dx, float dy, int kind);
    void AddPad(int deviceIndex);
    void RemovePad(std::int32_t instance);
    Pad& PadOf(std::int32_t instance);
    void UpdateAxes(float dt);
    void ReleaseAll();
    bool VirtualButton(std::string_view name, int which) const;

    Engine& engine_;
    unsigned subsystems_;
    Desktop desktop_;
    bool textInputActive_ = false;
    std::array<ButtonState, static_cast<int>(Key::Count)> keys_{};
    std::array<ButtonState, static_cast<int>(MouseButton::Count)> mouse_{};
    /// Buttons let go in the frame they went down: they are let go next frame, so that the pointer
    /// is seen to come down before it lifts and a quick click on a slow frame still clicks.
    std::array<bool, static_cast<int>(MouseButton::Count)> mouseReleaseDeferred_{};
    bool anyPressed_ = false;
    Vector2 mousePosition_{0.0f};
    Vector2 mouseDelta_{0.0f};
    Vector2 mouseWheel_{0.0f};
    Vector2 screen_{1280.0f, 720.0f};
    std::vector<Touch> touches_;
    std::vector<Finger> fingers_;
    std::map<std::int32_t, Pad> pads_;
    Pad* current_ = nullptr;
    int tiltSensors_ = 0;
    std::vector<void*> sensors_;
    bool tiltSeen_ = false;
    Vector3 acceleration_{0.0f};
    float horizontal_ = 0.0f;  ///< Eased keyboard part of the axes.
    float vertical_ = 0.0f;
};

}  // namespace skarveld
