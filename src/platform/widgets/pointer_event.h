#pragma once
/// Pointer events and the components that take them.
///
/// A pointer (the mouse or one finger, told apart by id) goes to the topmost widget that catches
/// touches. Each event then travels up from that widget to the first object with a component that
/// handles its kind, so a label on a button hands its click to the button.

#include <functional>
#include <vector>

#include "platform/math/math.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace skarveld {

enum class PointerEventType { Down, Up, Enter, Exit, BeginDrag, Drag, EndDrag, Click, Scroll };

struct PointerEvent {
    int pointerId = 0;
    Vector2 position{0.0f};       ///< Canvas units.
    Vector2 delta{0.0f};          ///< Canvas units moved since the last event of this pointer.
    Vector2 pressPosition{0.0f};  ///< Canvas units where the pointer went down.
    Vector2 scroll{0.0f};         ///< Wheel steps, y positive away from the user.
    Ref<Object> hit;              ///< The widget under the pointer.
};

/// Implemented by components that react to pointer events.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual bool HandlesPointer(PointerEventType type) const = 0;
    virtual void OnPointer(PointerEventType type, const PointerEvent& event) = 0;
    /// A handler that would do nothing when clicked (a button with no listener) reports false, so that
    /// a tap on it counts as failed.
    virtual bool IsWired() const { return true; }
};

/// Changes how an object and its children are drawn without touching its transform: appear
/// animations and the press feedback of buttons.
class WidgetEffect {
public:
    virtual ~WidgetEffect() = default;
    /// Multiplies the alpha and the scale about the pivot and adds an offset in canvas units.
    virtual void ModifyDrawing(float& alpha, Vector2& scale, Vector2& offset) const = 0;
};

/// Lets any object answer pointer events with plain handlers.
class EventTrigger final : public Component, public PointerHandler {
public:
    using Handler = std::function<void(const PointerEvent&)>;

    void AddListener(PointerEventType type, Handler handler);
    void RemoveAllListeners();

    bool HandlesPointer(PointerEventType type) const override;
    void OnPointer(PointerEventType type, const PointerEvent& event) override;

private:
    std::vector<std::pair<PointerEventType, Handler>> entries_;
};

}  // namespace skarveld
