#pragma once

#include "platform/scene/engine.h"

namespace skarveld {

class InputSystem;
class Renderer;
class WidgetSystem;

/// Carries the player's pointers, keys and typing from the input layer to the widgets, and the
/// drawn interface to the renderer, once a frame.
class InterfaceBridge final : public EngineSystem {
public:
    InterfaceBridge(InputSystem& input, WidgetSystem& widgets, Renderer* renderer);

    void BeforeFrame() override;
    void Present(float interpolation) override;

private:
    InputSystem& input_;
    WidgetSystem& widgets_;
    Renderer* renderer_;
};

}  // namespace skarveld
