/*
 * Turns window input into widget events and draws the canvases into a picture that can be read
 * back. A hit test finds the object under a point, FindHandler climbs from it to the component
 * that takes the event, and Send delivers the event through the engine's guard. Each pointer has a
 * PointerState that carries its hover, press, click and drag targets from one call to the next.
 * Text and keys go to the focused input field instead. Presses, wheel steps, taps and rendering
 * refresh the layout first, so they work with current rectangles.
 */
#include "platform/widgets/widget_system.h"

#include <algorithm>

#include "platform/system/log.h"
#include "platform/widgets/widget_tree.h"

namespace skarveld {
namespace {
constexpr float kDragThreshold = 12.0f;  // canvas units a press must travel before it becomes a drag
constexpr int kTapPointerId = 1000;      // a finger of its own, so that a tap leaves real pointers alone

// Null is an ordinary answer here: it marks a component that takes no pointer events.
PointerHandler* AsHandler(Component* component) { return dynamic_cast<PointerHandler*>(component); }
}  // namespace

// Climbs from the object towards its canvas and returns the first live, enabled component that
// takes this type. Each type is looked up by itself, so one touch can have several targets: on a
// button in a scroll view, the click can go to the button and the drag to the view. A null start
// gives null.
Component* FindHandler(Object* from, PointerEventType type) {
    for (Object* at = from; at != nullptr; at = at->Parent()) {
        for (const auto& component : at->Components()) {
            if (component->IsDestroyed() || !component->IsActiveAndEnabled()) continue;
            if (auto* handler = AsHandler(component.get()); handler != nullptr && handler->HandlesPointer(type)) {
                return component.get();
            }
        }
        // The canvas object's own components have been asked by now; whatever lies above it is
        // left out.
        if (at->GetComponent<Canvas>() != nullptr) break;
    }
    return nullptr;
}

WidgetSystem::WidgetSystem(Engine& engine, int windowWidth, int windowHeight) : impl_(std::make_unique<Impl>(engine)) {
    impl_->Resize(windowWidth, windowHeight);
}

WidgetSystem::~WidgetSystem() {
    if (impl_->surface != nullptr) cairo_surface_destroy(impl_->surface);
}

void WidgetSystem::SetWindowSize(int width, int height) {
    if (width == impl_->width && height == impl_->height) return;
    impl_->Resize(width, height);
    RefreshLayout();
}

int WidgetSystem::WindowWidth() const { return impl_->width; }
int WidgetSystem::WindowHeight() const { return impl_->height; }

// The height is fixed and the width follows the window's shape: a window twice as wide as high
// gives a canvas of 2 * kCanvasHeight. The window height is the divisor, so it must be above zero.
Vector2 WidgetSystem::CanvasSize() const {
    return {kCanvasHeight * static_cast<float>(impl_->width) / static_cast<float>(impl_->height), kCanvasHeight};
}

float WidgetSystem::PixelsPerUnit() const { return static_cast<float>(impl_->height) / kCanvasHeight; }

// Window y runs down from the top and canvas y up from the bottom, hence the flip: in a window 400
// pixels high, y = 100 becomes 300 / s. CanvasToWindow is the inverse, and both must change
// together.
Vector2 WidgetSystem::WindowToCanvas(const Vector2& window) const {
    float s = PixelsPerUnit();
    return {window.x / s, (static_cast<float>(impl_->height) - window.y) / s};
}

Vector2 WidgetSystem::CanvasToWindow(const Vector2& canvas) const {
    float s = PixelsPerUnit();
    return {canvas.x * s, static_cast<float>(impl_->height) - canvas.y * s};
}

// Registering a canvas twice has no effect. The order of registration matters to FindWidget, which
// searches the canvases in list order.
void WidgetSystem::Register(Canvas& canvas) {
    for (const Ref<Canvas>& known : impl_->canvases) {
        if (known.Get() == &canvas) return;
    }
    impl_->canvases.emplace_back(&canvas);
    canvas.SetCanvasSize(CanvasSize());
}

// Also sweeps out references whose canvas is already gone.
void WidgetSystem::Unregister(Canvas& canvas) {
    auto& list = impl_->canvases;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Ref<Canvas>& known) { return !known || known.Get() == &canvas; }),
               list.end());
}

// ---- pointer routing ----

namespace {
// Callers may pass a lookup result straight in, as a null target is skipped. Any other target must
// be a PointerHandler, which holds for results of FindHandler, because the cast is not checked
// again.
void Send(Engine& engine, Component* target, PointerEventType type, const PointerEvent& event) {
    if (target == nullptr || target->IsDestroyed()) return;
    engine.Guard(*target, "pointer", [&] { AsHandler(target)->OnPointer(type, event); });
}

PointerEvent MakeEvent(int id, const PointerState& state, Object* hit, const Vector2& delta = Vector2{0.0f}) {
    PointerEvent event;
    event.pointerId = id;
    event.position = state.position;
    event.pressPosition = state.pressPosition;
    event.delta = delta;
    event.hit = hit;
    return event;
}

// Compares handlers, not objects: moving from a button's icon to its label finds the same button
// and sends nothing. The new hover is stored before the events go out, so a handler that causes
// another hover update is compared with the new state.
void UpdateHover(Engine& engine, int id, PointerState& state, Object* hit) {
    Component* now = FindHandler(hit, PointerEventType::Enter);
    Component* before = state.hover.Get();
    if (now == before) return;
    PointerEvent event = MakeEvent(id, state, hit);
    state.hover = now;
    Send(engine, before, PointerEventType::Exit, event);
    Send(engine, now, PointerEventType::Enter, event);
}
}  // namespace

void WidgetSystem::PointerDown(int pointerId, const Vector2& window) {
    RefreshLayout();
    PointerState& state = impl_->pointers[pointerId];
    state.position = state.pressPosition = WindowToCanvas(window);
    state.down = true;
    state.dragging = false;
    Object* hit = impl_->HitTest(state.position);
    // A finger arrives without earlier moves, so its Enter is sent here, ahead of Down.
    UpdateHover(impl_->engine, pointerId, state, hit);

    // Touching anything but the field being edited ends the edit.
    if (InputField* field = Focused();
        field != nullptr && (hit == nullptr || !hit->IsChildOf(field->GameObject())) && hit != &field->GameObject()) {
        field->Unfocus();
    }
    // The three targets are fixed at press time and kept until the pointer lifts or a drag takes
    // over. Later events go to them even when the pointer has moved off the widget.
    state.press = FindHandler(hit, PointerEventType::Down);
    state.click = FindHandler(hit, PointerEventType::Click);
    state.drag = FindHandler(hit, PointerEventType::Drag);
    state.clickEligible = state.click.IsAlive();
    Send(impl_->engine, state.press.Get(), PointerEventType::Down, MakeEvent(pointerId, state, hit));
}

void WidgetSystem::PointerMove(int pointerId, const Vector2& window) {
    PointerState& state = impl_->pointers[pointerId];
    Vector2 position = WindowToCanvas(window);
    // Taken before the stored position is overwritten; afterwards the difference would be zero.
    Vector2 delta = position - state.position;
    state.position = position;
    Object* hit = impl_->HitTest(position);
    UpdateHover(impl_->engine, pointerId, state, hit);
    if (!state.down || !state.drag) return;
    // Distance is measured from the press point, so slow movement adds up: three moves of 5 units
    // in one direction reach 5, 10 and 15, and the third starts the drag.
    if (!state.dragging && glm::length(position - state.pressPosition) >= kDragThreshold) {
        state.dragging = true;
        Send(impl_->engine, state.drag.Get(), PointerEventType::BeginDrag, MakeEvent(pointerId, state, hit));
        // A drag taken by something else (a scroll view under a button) cancels the press.
        if (state.drag.Get() != state.press.Get()) {
            Component* press = state.press.Get();
            // Cleared before Up is sent, so that PointerUp finds no press and does not send a
            // second Up.
            state.press.Reset();
            state.clickEligible = false;
            Send(impl_->engine, press, PointerEventType::Up, MakeEvent(pointerId, state, hit));
        }
    }
    // The move that starts a drag sends BeginDrag and then Drag. The delta covers this move only,
    // so the distance travelled below the threshold shows up in pressPosition, not in the deltas.
    if (state.dragging)
        Send(impl_->engine, state.drag.Get(), PointerEventType::Drag, MakeEvent(pointerId, state, hit, delta));
}

// Sends Up, then Click, then EndDrag, and clears the state only afterwards, since the later steps
// still read it.
void WidgetSystem::PointerUp(int pointerId, const Vector2& window) {
    PointerState& state = impl_->pointers[pointerId];
    state.position = WindowToCanvas(window);
    Object* hit = impl_->HitTest(state.position);
    PointerEvent event = MakeEvent(pointerId, state, hit);
    Component* press = state.press.Get();
    state.press.Reset();
    Send(impl_->engine, press, PointerEventType::Up, event);
    Component* click = state.click.Get();
    // A click needs the same handler at press and release. Sliding from a button's label to its
    // icon still counts; letting go over another button does not.
    if (state.clickEligible && click != nullptr && FindHandler(hit, PointerEventType::Click) == click) {
        // Recorded for Tap, which compares it with the target it expected.
        impl_->lastClick = click;
        Send(impl_->engine, click, PointerEventType::Click, event);
    }
    if (state.dragging) Send(impl_->engine, state.drag.Get(), PointerEventType::EndDrag, event);
    state.down = state.dragging = state.clickEligible = false;
    state.click.Reset();
    state.drag.Reset();
    // A lifted finger no longer hovers; the mouse stays where it is.
    if (pointerId != kMousePointerId) {
        UpdateHover(impl_->engine, pointerId, state, nullptr);
        // Erasing ends the life of the entry that state refers to, so this has to stay the last
        // step.
        impl_->pointers.erase(pointerId);
    }
}

// Works without a PointerState, so scrolling leaves a press or drag in progress as it was.
void WidgetSystem::Wheel(const Vector2& window, const Vector2& steps) {
    RefreshLayout();
    Vector2 position = WindowToCanvas(window);
    Object* hit = impl_->HitTest(position);
    PointerEvent event;
    event.pointerId = kMousePointerId;
    event.position = event.pressPosition = position;
    event.scroll = steps;
    event.hit = hit;
    Send(impl_->engine, FindHandler(hit, PointerEventType::Scroll), PointerEventType::Scroll, event);
}

void WidgetSystem::TextInput(std::string_view utf8) {
    if (InputField* field = Focused()) impl_->engine.Guard(*field, "text input", [&] { field->Insert(utf8); });
}

void WidgetSystem::Key(KeyCode key) {
    if (InputField* field = Focused()) impl_->engine.Guard(*field, "key", [&] { field->PressKey(key); });
}

// Tests the pointer's last known position against the widgets as they are now. A pointer with no
// entry, such as a lifted finger, gives false.
bool WidgetSystem::IsPointerOverWidget(int pointerId) const {
    auto found = impl_->pointers.find(pointerId);
    return found != impl_->pointers.end() && impl_->HitTest(found->second.position) != nullptr;
}

// The new field is stored before the old one is told to let go, so focused_ already holds the new
// one while Unfocus runs. Setting the same field again does not end its edit, and null just clears
// the focus.
void WidgetSystem::SetFocus(InputField* field) {
    InputField* before = focused_.Get();
    focused_ = field;
    if (before != nullptr && before != field) before->Unfocus();
}

// ---- queries ----

namespace {
/// The first object with the name under `root` that is shown, searching depth first.
Object* FindShown(Object& root, std::string_view name) {
    // A hidden object rules out its whole branch, since nothing below it can be shown.
    if (!root.ActiveInHierarchy()) return nullptr;
    if (root.Name() == name) return &root;
    for (Object* child : root.Children()) {
        if (Object* found = FindShown(*child, name)) return found;
    }
    return nullptr;
}
}  // namespace

Object* WidgetSystem::FindWidget(std::string_view name) const {
    // Pages may share widget names (each has its own back button): the one on screen wins.
    for (const Ref<Canvas>& canvas : impl_->canvases) {
        if (Canvas* c = canvas.Get()) {
            if (Object* found = FindShown(c->GameObject(), name)) return found;
        }
    }
    // Nothing on screen has the name, so hidden widgets count as well. Callers that need a visible
    // one must check, as Tap does.
    for (const Ref<Canvas>& canvas : impl_->canvases) {
        if (Canvas* c = canvas.Get()) {
            if (Object* found = c->GameObject().FindDeep(name)) return found;
        }
    }
    return nullptr;
}

Object* WidgetSystem::WidgetAt(const Vector2& window) const { return impl_->HitTest(WindowToCanvas(window)); }

Object* WidgetSystem::ClickTargetAt(const Vector2& window) const {
    Component* handler = FindHandler(WidgetAt(window), PointerEventType::Click);
    return handler != nullptr ? &handler->GameObject() : nullptr;
}

// Gives nothing for an object without a rectangle or without a transform to a canvas. Otherwise
// the local centre goes to canvas units first and then to window pixels.
std::optional<Vector2> WidgetSystem::WindowCentreOf(const Object& widget) const {
    auto* rect = widget.GetComponent<RectTransform>();
    std::optional<Affine> m = impl_->CanvasAffine(widget);
    if (rect == nullptr || !m) return std::nullopt;
    return CanvasToWindow(m->Apply(rect->LocalRect().Center()));
}

bool WidgetSystem::Tap(std::string_view name) {
    RefreshLayout();
    Object* widget = FindWidget(name);
    if (widget == nullptr || !widget->ActiveInHierarchy()) return false;
    std::optional<Vector2> centre = WindowCentreOf(*widget);
    if (!centre) return false;
    // Worked out before the press, because a click handler may change the screen. The tap reaches
    // the widget only if the handler under its centre sits on that very object and is wired; a
    // covering panel, or naming a button's label instead of the button, makes the result false.
    // The press is sent all the same.
    Component* target = FindHandler(impl_->HitTest(WindowToCanvas(*centre)), PointerEventType::Click);
    bool reaches = target != nullptr && &target->GameObject() == widget && AsHandler(target)->IsWired();
    // Cleared so that an earlier click on the same target cannot pass for this one.
    impl_->lastClick = nullptr;
    PointerDown(kTapPointerId, *centre);
    PointerUp(kTapPointerId, *centre);
    return reaches && impl_->lastClick == target;
}

// ---- output ----

void WidgetSystem::Render() {
    RefreshLayout();
    impl_->Draw();
}

void WidgetSystem::Present(float interpolation) {
    (void)interpolation;
    if (drawsEachFrame_) Render();
}

// Converts the surface to bytes in RGBA order on the first call after it went stale; further calls
// return the stored copy. Colours stay premultiplied by alpha, and PixelAt undoes that.
const std::vector<std::uint8_t>& WidgetSystem::Pixels() const {
    if (!impl_->rgbaStale) return impl_->rgba;
    int w = impl_->width, h = impl_->height;
    impl_->rgba.resize(static_cast<std::size_t>(w) * h * 4);
    const unsigned char* data = cairo_image_surface_get_data(impl_->surface);
    int stride = cairo_image_surface_get_stride(impl_->surface);
    for (int y = 0; y < h; ++y) {
        // Rows are stride bytes apart, which may be more than w * 4, so each row's start is
        // computed from the stride.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        std::uint8_t* out = &impl_->rgba[static_cast<std::size_t>(y) * w * 4];
        for (int x = 0; x < w; ++x) {
            // Alpha sits in the top byte, then red, green and blue: 0x80402010 becomes 64, 32, 16,
            // 128.
            std::uint32_t p = row[x];
            out[x * 4 + 0] = static_cast<std::uint8_t>(p >> 16);
            out[x * 4 + 1] = static_cast<std::uint8_t>(p >> 8);
            out[x * 4 + 2] = static_cast<std::uint8_t>(p);
            out[x * 4 + 3] = static_cast<std::uint8_t>(p >> 24);
        }
    }
    impl_->rgbaStale = false;
    return impl_->rgba;
}

Color WidgetSystem::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= impl_->width || y >= impl_->height) return Color::Clear();
    const auto& pixels = Pixels();
    const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * impl_->width + x) * 4];
    // Leaves before the division by alpha below. For other pixels that division restores the plain
    // colour: red 64 at alpha 128 gives 0.5.
    if (p[3] == 0) return Color::Clear();
    float a = p[3] / 255.0f;
    return {p[0] / 255.0f / a, p[1] / 255.0f / a, p[2] / 255.0f / a, a};
}

// Writes the surface as it was last drawn; call Render first for a current picture.
bool WidgetSystem::SavePng(const std::filesystem::path& path) const {
    cairo_status_t status = cairo_surface_write_to_png(impl_->surface, path.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        Log::Error("could not write the interface picture {}: {}", path.string(), cairo_status_to_string(status));
        return false;
    }
    return true;
}

}  // namespace skarveld
