#pragma once

#include <memory>
#include <vector>

#include "platform/input/callbacks.h"

namespace skarveld {

class Engine;
class InputSystem;
class Renderer;
class WidgetSystem;
class Window;

/// The devices and services of one run, added to the engine in the order the frame needs them:
/// input first, physics and navigation, the interface, its bridge, drawing, then sound.
struct Devices {
    InputSystem* input = nullptr;
    WidgetSystem* widgets = nullptr;
    Renderer* renderer = nullptr;  ///< Only with a window.
    std::vector<Subscription> subscriptions;
};

/// Sets the allocator up so that a game's memory goes back when it ends and restarts stay level. Call
/// it before any thread starts; `StartDevices` calls it too, for runs that open no window first.
void KeepMemoryFlatOverRestarts();
/// Adds every device to the engine; without a window the run is headless (nothing drawn or heard).
std::unique_ptr<Devices> StartDevices(Engine& engine, Window* window, int width, int height);

}  // namespace skarveld
