#pragma once

#include "platform/scene/engine.h"

namespace skarveld {

class InputSystem;
class Renderer;
class WidgetSystem;

/// Carries the player's pointers, keys and typing from the input layer to the widgets, and the
/// drawn interface to the renderer when it asks for it, once a frame.
class InterfaceBridge final : public EngineSystem {
public:
    InterfaceBridge(InputSystem& input, WidgetSystem& widgets, Renderer* renderer);

    void BeforeFrame() override;

private:
    InputSystem& input_;
    WidgetSystem& widgets_;
    Renderer* renderer_;
};

}  // namespace skarveld
