/*
 * Turns SDL's event stream into per-frame input state that the game can query. BeforeFrame drives
 * it: StartFrame clears what lasted one frame and completes postponed lifts, Handle takes the
 * pending events one by one into the state or passes them on as notices, and UpdateAxes then eases
 * the keyboard axes. Edges such as pressed and released are set during handling and hold until the
 * next StartFrame, so this order matters. Pad queries go through current_, which points into pads_
 * and must be repointed when its entry goes.
 */
#include "platform/input/input_system.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/system/log.h"

namespace skarveld {

namespace {
constexpr float kStickDeadZone = 0.19f;       // share of full deflection that a resting stick may show
// The step per frame is this times dt: 0.05 at 60 frames a second, so 20 frames from 0 to 1.
constexpr float kKeyAxisSpeed = 3.0f;         // 1/s: keys ease an axis to full in a third of a second
constexpr float kMouseAxisScale = 0.1f;       // axis units per pixel of mouse movement
constexpr float kStandardGravity = 9.80665f;  // m/s² in one g
constexpr float kFullAxis = 32767.0f;         // the device's full deflection

constexpr unsigned kWanted = SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR;

// One row for a key that cannot be found by offset; KeyIndexOf computes letters, digits and
// function keys. Two scancodes may share a key, and then letting go of either releases it.
struct ScancodeKey {
    SDL_Scancode scancode;
    Key key;
};
// Keys by their place on the keyboard, so the driving keys sit under the same fingers on every layout.
constexpr ScancodeKey kKeys[] = {
    {SDL_SCANCODE_RETURN, Key::Return},
    {SDL_SCANCODE_ESCAPE, Key::Escape},
    {SDL_SCANCODE_AC_BACK, Key::Escape},  // the platform's back key is the game's back
    {SDL_SCANCODE_BACKSPACE, Key::Backspace},
    {SDL_SCANCODE_TAB, Key::Tab},
    {SDL_SCANCODE_SPACE, Key::Space},
    {SDL_SCANCODE_RIGHT, Key::Right},
    {SDL_SCANCODE_LEFT, Key::Left},
    {SDL_SCANCODE_DOWN, Key::Down},
    {SDL_SCANCODE_UP, Key::Up},
    {SDL_SCANCODE_LCTRL, Key::LeftCtrl},
    {SDL_SCANCODE_LSHIFT, Key::LeftShift},
    {SDL_SCANCODE_LALT, Key::LeftAlt},
    {SDL_SCANCODE_RCTRL, Key::RightCtrl},
    {SDL_SCANCODE_RSHIFT, Key::RightShift},
    {SDL_SCANCODE_RALT, Key::RightAlt},
};

// Gives the index into keys_, or -1 for a key the game does not follow. The three runs work by
// offset because SDL and Key list them in the same sequence: SDL_SCANCODE_D is A + 3 and lands on
// Key::D. Reordering Key inside a run would silently remap keys.
int KeyIndexOf(int scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return static_cast<int>(Key::A) + scancode - SDL_SCANCODE_A;
    // Zero follows nine in both SDL and Key, so Digit0 gets offset 9.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0) {
        return static_cast<int>(Key::Digit1) + scancode - SDL_SCANCODE_1;
    }
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
        return static_cast<int>(Key::F1) + scancode - SDL_SCANCODE_F1;
    }
    for (const ScancodeKey& entry : kKeys) {
        if (entry.scancode == scancode) return static_cast<int>(entry.key);
    }
    return -1;
}

// Stretches what lies beyond the dead zone back to 0..1 and keeps the sign: 0.595 gives (0.595 -
// 0.19) / 0.81 = 0.5. Without the stretch the value would jump from 0 to 0.19 at the edge.
float DeadZoned(float value) {
    const float magnitude = std::fabs(value);
    if (magnitude < kStickDeadZone) return 0.0f;
    return std::copysign((magnitude - kStickDeadZone) / (1.0f - kStickDeadZone), value);
}

// Opposite keys held together cancel to 0.
float KeyDirection(bool negative, bool positive) { return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f); }

// The stronger of the keys and the stick wins, so neither masks the other.
float Stronger(float a, float b) { return std::fabs(a) >= std::fabs(b) ? a : b; }
}  // namespace

// Starts each part by itself, so one that fails does not cost the others. Only the bits of the
// parts that started reach the constructor, and an InputSystem is returned even when there are
// none.
std::unique_ptr<InputSystem> InputSystem::Open(Engine& engine) {
    // Touches stay touches; the game counts the mouse as a pointer itself.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    unsigned started = 0;
    for (unsigned part : {static_cast<unsigned>(SDL_INIT_EVENTS), static_cast<unsigned>(SDL_INIT_GAMECONTROLLER),
                          static_cast<unsigned>(SDL_INIT_SENSOR)}) {
        if (SDL_InitSubSystem(part) == 0) {
            started |= part;
        } else {
            Log::Info("Input: {} unavailable ({})", part == SDL_INIT_SENSOR ? "sensors" : "gamepads", SDL_GetError());
        }
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<InputSystem>(new InputSystem(engine, started));
}

// Opens the accelerometers present at the start and keeps their handles for the destructor.
// Gamepads wait for AddPad, which runs when SDL announces them as events.
InputSystem::InputSystem(Engine& engine, unsigned subsystems) : engine_(engine), subsystems_(subsystems & kWanted) {
    if ((subsystems_ & SDL_INIT_SENSOR) != 0) {
        for (int i = 0; i < SDL_NumSensors(); ++i) {
            if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
            if (SDL_Sensor* sensor = SDL_SensorOpen(i)) {
                sensors_.push_back(sensor);
                ++tiltSensors_;
            }
        }
    }
}

// Devices are closed before the subsystem that owns them is quit, and subsystems go in the reverse
// order of their start. SDL counts starts, so this gives back just the ones taken in Open.
InputSystem::~InputSystem() {
    for (auto& [instance, pad] : pads_) {
        if (pad.controller != nullptr) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad.controller));
    }
    for (void* sensor : sensors_) SDL_SensorClose(static_cast<SDL_Sensor*>(sensor));
    for (unsigned part : {static_cast<unsigned>(SDL_INIT_SENSOR), static_cast<unsigned>(SDL_INIT_GAMECONTROLLER),
                          static_cast<unsigned>(SDL_INIT_EVENTS)}) {
        if ((subsystems_ & part) != 0) SDL_QuitSubSystem(part);
    }
}

// ---- the frame ----

void InputSystem::BeforeFrame() {
    // Must come before the polling; afterwards it would wipe the edges the events have just set.
    StartFrame();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        // Subscribers see the event before this layer's own state reflects it. The pointer is to a
        // local that the next poll overwrites, so it must not be kept.
        rawEvent.Raise(&event);
        Handle(&event);
    }
    UpdateAxes(engine_.Time().unscaledDeltaTime);
}

void InputSystem::StartFrame() {
    auto clear = [](auto& states) {
        for (ButtonState& state : states) state.pressed = state.released = false;
    };
    clear(keys_);
    clear(mouse_);
    // A postponed release comes after the clearing, so its released edge stands for the whole new
    // frame. With down and up both arriving in frame 1, that frame reads pressed and held, and
    // frame 2 reads released.
    for (std::size_t i = 0; i < mouse_.size(); ++i) {
        if (mouseReleaseDeferred_[i]) mouse_[i].Release();
        mouseReleaseDeferred_[i] = false;
    }
    for (auto& [instance, pad] : pads_) clear(pad.buttons);
    anyPressed_ = false;
    mouseDelta_ = Vector2(0.0f);
    mouseWheel_ = Vector2(0.0f);

    std::erase_if(touches_,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    // A finger that sends no event this frame must read as still; motion events later raise the
    // phase to Moved.
    for (Touch& touch : touches_) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = Vector2(0.0f);
    }
    // A finger lifted in the frame it came down ends now, so its touch-down was seen first.
    for (Finger& finger : fingers_) {
        // Such a touch was still Began when the erase above ran, so it was spared. It turns Ended
        // only after the reset to Stationary, and the next StartFrame removes it.
        if (!finger.endPending) continue;
        for (Touch& touch : touches_) {
            if (touch.fingerId == finger.id) touch.phase = TouchPhase::Ended;
        }
    }
    std::erase_if(fingers_, [](const Finger& f) { return f.endPending; });
}

void InputSystem::Handle(const void* raw) {
    const SDL_Event& event = *static_cast<const SDL_Event*>(raw);
    switch (event.type) {
        case SDL_QUIT: quitRequested.Raise(); break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED: focusChanged.Raise(true); break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Keys let go while the window was away would otherwise stay held.
                    ReleaseAll();
                    focusChanged.Raise(false);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    SetScreenSize(event.window.data1, event.window.data2);
                    resized.Raise(event.window.data1, event.window.data2);
                    break;
                default: break;
            }
            break;
        case SDL_TEXTINPUT: textInput.Raise(std::string(event.text.text)); break;
        case SDL_KEYDOWN:
            // Auto-repeat is no new press. After ReleaseAll, a key still physically down would
            // otherwise count as pressed again through its repeats.
            if (event.key.repeat == 0) HandleKey(event.key.keysym.scancode, true);
            break;
        case SDL_KEYUP: HandleKey(event.key.keysym.scancode, false); break;
        case SDL_MOUSEMOTION:
            // SDL can make mouse events out of touches; the finger events already report those, so
            // they are skipped.
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            // SDL counts y from the top: in a window 720 high, y = 100 becomes 620.
            mousePosition_ = {static_cast<float>(event.motion.x), screen_.y - static_cast<float>(event.motion.y)};
            // Summed, because several motion events may arrive within one frame.
            mouseDelta_ += Vector2(static_cast<float>(event.motion.xrel), -static_cast<float>(event.motion.yrel));
            break;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            mouseWheel_ += Vector2(static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)) * flip;
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            // The button event carries its own position, so a click lands where it happened even
            // with no motion event before it.
            mousePosition_ = {static_cast<float>(event.button.x), screen_.y - static_cast<float>(event.button.y)};
            HandleMouseButton(event.button.button, event.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(event.tfinger.touchId, event.tfinger.fingerId, event.tfinger.x, event.tfinger.y,
                         event.tfinger.dx, event.tfinger.dy, static_cast<int>(event.type));
            break;
        // Here `which` is a device index, while removal, button and axis events carry an instance
        // id, the key of pads_.
        case SDL_CONTROLLERDEVICEADDED: AddPad(event.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: RemovePad(event.cdevice.which); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            Pad& pad = PadOf(event.cbutton.which);
            if (event.cbutton.button >= static_cast<int>(PadButton::Count)) break;
            ButtonState& state = pad.buttons[event.cbutton.button];
            if (event.type == SDL_CONTROLLERBUTTONDOWN) {
                // Asked before Press, which sets held.
                if (!state.held) anyPressed_ = true;
                state.Press();
            } else {
                state.Release();
            }
            current_ = &pad;
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            if (event.caxis.axis >= static_cast<int>(PadAxis::Count)) break;
            Pad& pad = PadOf(event.caxis.which);
            // SDL reports -32768 to 32767, so without the clamp the lowest value would fall just
            // past -1.
            float value = std::clamp(static_cast<float>(event.caxis.value) / kFullAxis, -1.0f, 1.0f);
            // The device counts a stick's y downward; the game counts up.
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY || event.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTY) {
                value = -value;
            }
            pad.axes[event.caxis.axis] = value;
            current_ = &pad;
            break;
        }
        case SDL_SENSORUPDATE:
            // Only the accelerometer tells which way is down; a sensor the layer never opened is
            // taken for one, as nothing else reports through this path on a desktop.
            if (SDL_Sensor* sensor = SDL_SensorFromInstanceID(event.sensor.which);
                sensor != nullptr && SDL_SensorGetType(sensor) != SDL_SENSOR_ACCEL) {
                break;
            }
            // One reading is enough for HasTiltSensor, even when the constructor opened no sensor.
            tiltSeen_ = true;
            acceleration_ =
                Vector3(event.sensor.data[0], event.sensor.data[1], event.sensor.data[2]) / kStandardGravity;
            break;
        default: break;
    }
}

void InputSystem::HandleKey(int scancode, bool down) {
    const int index = KeyIndexOf(scancode);
    if (index < 0) return;
    ButtonState& state = keys_[index];
    if (down) {
        if (!state.held) anyPressed_ = true;
        state.Press();
    } else {
        state.Release();
    }
}

// Buttons other than the three are ignored. A new press takes back a postponed release, so down,
// up, down within one frame reads as one press that is still held.
void InputSystem::HandleMouseButton(int button, bool down) {
    int index = -1;
    if (button == SDL_BUTTON_LEFT) index = static_cast<int>(MouseButton::Left);
    if (button == SDL_BUTTON_RIGHT) index = static_cast<int>(MouseButton::Right);
    if (button == SDL_BUTTON_MIDDLE) index = static_cast<int>(MouseButton::Middle);
    if (index < 0) return;
    ButtonState& state = mouse_[index];
    if (down) {
        if (!state.held) anyPressed_ = true;
        state.Press();
        mouseReleaseDeferred_[index] = false;
    } else if (state.pressed && state.held) {
        mouseReleaseDeferred_[index] = true;
    } else {
        state.Release();
    }
}

// Follows one finger from touch-down to lift; fingers_ ties SDL's device and finger pair to the
// small id used in touches_. SDL gives positions and movements as shares of the window with y
// down: at 1280 x 720, (0.25, 0.25) becomes (320, 540).
void InputSystem::HandleFinger(std::int64_t device, std::int64_t finger, float x, float y, float dx, float dy,
                               int kind) {
    const Vector2 position{Mathf::Clamp01(x) * screen_.x, (1.0f - Mathf::Clamp01(y)) * screen_.y};
    auto known = std::find_if(fingers_.begin(), fingers_.end(),
                              [&](const Finger& f) { return f.device == device && f.finger == finger; });
    if (kind == SDL_FINGERDOWN) {
        if (known != fingers_.end()) return;
        // Takes the lowest id not in the list: with 0 and 2 present, the new touch gets 1. Touches
        // that ended this frame still hold theirs, so no id stands for two touches at once.
        int id = 0;
        while (std::any_of(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.fingerId == id; })) ++id;
        fingers_.push_back({device, finger, id, false});
        touches_.push_back({id, position, Vector2(0.0f), TouchPhase::Began});
        return;
    }
    // A motion or lift without a known touch-down is dropped, as is anything after a postponed
    // lift.
    if (known == fingers_.end() || known->endPending) return;
    auto touch =
        std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == known->id; });
    if (touch == touches_.end()) return;
    // Movement adds up over the frame's events, while the position is replaced by the latest.
    touch->deltaPosition += Vector2(dx * screen_.x, -dy * screen_.y);
    touch->position = position;
    if (kind == SDL_FINGERMOTION) {
        // Began outlasts motion in the same frame, or readers would miss the touch-down.
        if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
        return;
    }
    if (touch->phase == TouchPhase::Began) {
        known->endPending = true;
        return;
    }
    touch->phase = TouchPhase::Ended;
    fingers_.erase(known);
}

// ---- gamepads ----

void InputSystem::AddPad(int deviceIndex) {
    // Opening comes first because the instance id is read from the opened device.
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) return;
    const SDL_JoystickID instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    Pad& pad = pads_[instance];
    // SDL counts opens of the same controller, so the extra one is closed to leave a single handle
    // to give back. An entry that PadOf made without a handle takes this one.
    if (pad.controller != nullptr) {
        SDL_GameControllerClose(controller);  // already open: the device announced itself twice
    } else {
        pad.controller = controller;
    }
    current_ = &pad;
}

void InputSystem::RemovePad(std::int32_t instance) {
    auto found = pads_.find(instance);
    if (found == pads_.end()) return;
    if (found->second.controller != nullptr) {
        SDL_GameControllerClose(static_cast<SDL_GameController*>(found->second.controller));
    }
    // Compared before the erase, while the entry still exists. The other entries keep their
    // addresses, since std::map does not move its nodes; that is what lets current_ be a plain
    // pointer.
    const bool wasCurrent = current_ == &found->second;
    pads_.erase(found);
    // Falls back to the pad with the lowest instance id.
    if (wasCurrent) current_ = pads_.empty() ? nullptr : &pads_.begin()->second;
}

// An unknown instance gets a fresh entry without a handle, so events from a pad that AddPad did
// not open still count.
InputSystem::Pad& InputSystem::PadOf(std::int32_t instance) { return pads_[instance]; }

bool InputSystem::PadHeld(PadButton button) const { return current_ != nullptr && Get(current_->buttons, button).held; }
bool InputSystem::PadPressed(PadButton button) const {
    return current_ != nullptr && Get(current_->buttons, button).pressed;
}
bool InputSystem::PadReleased(PadButton button) const {
    return current_ != nullptr && Get(current_->buttons, button).released;
}

// Reads 0 without a pad. Triggers rest at 0 and skip the dead zone.
float InputSystem::PadValue(PadAxis axis) const {
    if (current_ == nullptr || static_cast<int>(axis) >= static_cast<int>(PadAxis::Count)) return 0.0f;
    const float value = current_->axes[static_cast<int>(axis)];
    const bool trigger = axis == PadAxis::LeftTrigger || axis == PadAxis::RightTrigger;
    return trigger ? Mathf::Clamp01(value) : DeadZoned(value);
}

bool InputSystem::AnyPadButtonHeld() const {
    return current_ != nullptr &&
           std::any_of(current_->buttons.begin(), current_->buttons.end(), [](const ButtonState& b) { return b.held; });
}

// Uses the axes as stored, without the dead zone, so a resting stick may read slightly above 0.
float InputSystem::PadActuation() const {
    if (current_ == nullptr) return 0.0f;
    float largest = AnyPadButtonHeld() ? 1.0f : 0.0f;
    for (float value : current_->axes) largest = std::max(largest, std::fabs(value));
    return largest;
}

// ---- named axes and buttons ----

void InputSystem::UpdateAxes(float dt) {
    // With no key held the target is 0 and the value glides back at the same speed.
    auto ease = [dt](float& value, float target) {
        // Turning round starts from zero, so a reversed key answers at once.
        if (target != 0.0f && value != 0.0f && std::signbit(target) != std::signbit(value)) value = 0.0f;
        value = Mathf::MoveTowards(value, target, kKeyAxisSpeed * dt);
    };
    ease(horizontal_, KeyDirection(KeyHeld(Key::A) || KeyHeld(Key::Left), KeyHeld(Key::D) || KeyHeld(Key::Right)));
    ease(vertical_, KeyDirection(KeyHeld(Key::S) || KeyHeld(Key::Down), KeyHeld(Key::W) || KeyHeld(Key::Up)));
}

// Only the keys are eased; the stick's value passes as it is. Other names go on to AxisRaw, which
// also reports unknown ones.
float InputSystem::Axis(std::string_view name) const {
    if (name == "Horizontal") return Stronger(horizontal_, PadValue(PadAxis::LeftX));
    if (name == "Vertical") return Stronger(vertical_, PadValue(PadAxis::LeftY));
    return AxisRaw(name);
}

float InputSystem::AxisRaw(std::string_view name) const {
    if (name == "Horizontal") {
        return Stronger(KeyDirection(KeyHeld(Key::A) || KeyHeld(Key::Left), KeyHeld(Key::D) || KeyHeld(Key::Right)),
                        PadValue(PadAxis::LeftX));
    }
    if (name == "Vertical") {
        return Stronger(KeyDirection(KeyHeld(Key::S) || KeyHeld(Key::Down), KeyHeld(Key::W) || KeyHeld(Key::Up)),
                        PadValue(PadAxis::LeftY));
    }
    // Ten pixels in a frame read as 1.
    if (name == "Mouse X") return mouseDelta_.x * kMouseAxisScale;
    if (name == "Mouse Y") return mouseDelta_.y * kMouseAxisScale;
    Log::Error("Input axis \"{}\" is not set up", name);
    return 0.0f;
}

// `which` picks the question: 0 for held, 1 for went down this frame, anything else for went up
// this frame. One source answering yes is enough.
bool InputSystem::VirtualButton(std::string_view name, int which) const {
    if (name != "Fire1") {
        Log::Error("Input button \"{}\" is not set up", name);
        return false;
    }
    auto of = [which](const ButtonState& state) {
        return which == 0 ? state.held : (which == 1 ? state.pressed : state.released);
    };
    bool touch = false;
    if (!touches_.empty()) {
        // Only the first touch in the list is asked; further fingers have no say.
        const TouchPhase phase = touches_.front().phase;
        const bool ended = phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
        touch = which == 0 ? !ended : (which == 1 ? phase == TouchPhase::Began : ended);
    }
    // Answers for the south button when there is no pad: all its states are false.
    const ButtonState none;
    return touch || of(Get(mouse_, MouseButton::Left)) || of(Get(keys_, Key::LeftCtrl)) ||
           of(Get(keys_, Key::RightCtrl)) || of(current_ != nullptr ? Get(current_->buttons, PadButton::South) : none);
}

bool InputSystem::ButtonHeld(std::string_view name) const { return VirtualButton(name, 0); }
bool InputSystem::ButtonPressed(std::string_view name) const { return VirtualButton(name, 1); }
// Released means let go of entirely: another source still holding it keeps it down.
bool InputSystem::ButtonReleased(std::string_view name) const {
    // When the mouse button is let go while ctrl is down, both calls are true and the result is
    // false.
    return VirtualButton(name, 2) && !VirtualButton(name, 0);
}

// ---- pointers and window ----

std::vector<Touch> InputSystem::Pointers() const {
    std::vector<Touch> pointers = touches_;
    const ButtonState& left = Get(mouse_, MouseButton::Left);
    // The frame of the release is included so that widgets get an Ended phase; one frame later the
    // mouse is gone from the list.
    if (left.held || left.released) {
        TouchPhase phase =
            left.pressed
                ? TouchPhase::Began
                : (left.released ? TouchPhase::Ended
                                 : (mouseDelta_ != Vector2(0.0f) ? TouchPhase::Moved : TouchPhase::Stationary));
        pointers.push_back({kMousePointerId, mousePosition_, mouseDelta_, phase});
    }
    return pointers;
}

// Release marks only buttons that were held, so just those show a released edge. Postponed
// releases are dropped because nothing is left to let go.
void InputSystem::ReleaseAll() {
    for (ButtonState& key : keys_) key.Release();
    for (ButtonState& button : mouse_) button.Release();
    mouseReleaseDeferred_.fill(false);
    for (auto& [instance, pad] : pads_) {
        for (ButtonState& button : pad.buttons) button.Release();
    }
}

void InputSystem::SetScreenSize(int width, int height) {
    // A size without width or height is ignored, so positions keep a usable scale.
    if (width > 0 && height > 0) screen_ = {static_cast<float>(width), static_cast<float>(height)};
}

void InputSystem::StartTextInput() {
    textInputActive_ = true;
    SDL_StartTextInput();
}

void InputSystem::StopTextInput() {
    textInputActive_ = false;
    SDL_StopTextInput();
}

}  // namespace skarveld
