#include "app/interface_bridge.h"

#include "platform/input/input_system.h"
#include "platform/render/renderer.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/widget_system.h"

namespace skarveld {

namespace {
struct KeyMapping {
    Key key;
    KeyCode code;
};
constexpr KeyMapping kEditingKeys[] = {
    {Key::Backspace, KeyCode::Backspace}, {Key::Return, KeyCode::Enter}, {Key::Escape, KeyCode::Escape},
    {Key::Left, KeyCode::Left},           {Key::Right, KeyCode::Right},
};
}  // namespace

InterfaceBridge::InterfaceBridge(InputSystem& input, WidgetSystem& widgets, Renderer* renderer)
    : input_(input), widgets_(widgets), renderer_(renderer) {
    if (renderer_ == nullptr) return;
    // The renderer asks for the interface once it has handed the 3D view to its threads.
    renderer_->SetOverlaySource([this] {
        widgets_.Render();
        renderer_->SetOverlay(widgets_.SurfaceData(), widgets_.WindowWidth(), widgets_.WindowHeight(),
                              Renderer::OverlayOrder::Bgra, widgets_.SurfaceStride());
    });
}

void InterfaceBridge::BeforeFrame() {
    // The input layer counts y up from the bottom; the widgets take window pixels from the top.
    auto toWindow = [&](const Vector2& p) { return Vector2(p.x, static_cast<float>(widgets_.WindowHeight()) - p.y); };
    for (const Touch& pointer : input_.Pointers()) {
        Vector2 at = toWindow(pointer.position);
        switch (pointer.phase) {
            case TouchPhase::Began:
                widgets_.PointerDown(pointer.fingerId, at);
                // A click shorter than a frame comes down and up between two frames.
                if (pointer.fingerId == InputSystem::kMousePointerId && !input_.MouseHeld(MouseButton::Left)) {
                    widgets_.PointerUp(pointer.fingerId, at);
                }
                break;
            case TouchPhase::Moved: widgets_.PointerMove(pointer.fingerId, at); break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled: widgets_.PointerUp(pointer.fingerId, at); break;
            default: break;
        }
    }
    // Hover follows the mouse even with no button held.
    if (!input_.MouseHeld(MouseButton::Left) && input_.MouseDelta() != Vector2(0.0f)) {
        widgets_.PointerMove(InputSystem::kMousePointerId, toWindow(input_.MousePosition()));
    }
    // The wheel scrolls whatever list lies under the mouse.
    if (input_.MouseWheel() != Vector2(0.0f)) widgets_.Wheel(toWindow(input_.MousePosition()), input_.MouseWheel());
    // A focused field owns the keys: the car and the buttons' keys leave them alone.
    const bool typing = widgets_.Focused() != nullptr;
    if (typing != input_.TextInputActive()) typing ? input_.StartTextInput() : input_.StopTextInput();
    if (typing) {
        for (const KeyMapping& mapping : kEditingKeys) {
            if (input_.KeyPressed(mapping.key)) widgets_.Key(mapping.code);
        }
    }
}

}  // namespace skarveld
