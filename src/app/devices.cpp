#include "app/devices.h"

#include <malloc.h>

#include "app/interface_bridge.h"
#include "platform/audio/audio_system.h"
#include "platform/input/input_system.h"
#include "platform/navigation/nav_mesh_system.h"
#include "platform/physics/physics_world.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/scene/engine.h"
#include "platform/widgets/widget_system.h"

namespace skarveld {

namespace {
// Blocks from this size up get pages of their own that go back to the system when freed. The
// allocator would otherwise raise the bar to the largest block freed so far: the city's and the
// navigation bake's big buffers of one game would then stay in the heap, and every restart after the
// first would stand some 30 MB higher.
constexpr int kOwnPagesFrom = 256 * 1024;  // bytes
// One heap for every thread. The city is made on worker threads at each start; with a heap per
// thread, what a worker freed stays with its heap, and each restart stood higher than the last.
constexpr int kHeaps = 1;
}  // namespace

void KeepMemoryFlatOverRestarts() {
    static const bool once = mallopt(M_MMAP_THRESHOLD, kOwnPagesFrom) != 0 && mallopt(M_ARENA_MAX, kHeaps) != 0;
    (void)once;
}

std::unique_ptr<Devices> StartDevices(Engine& engine, Window* window, int width, int height) {
    KeepMemoryFlatOverRestarts();
    auto devices = std::make_unique<Devices>();
    auto& subscriptions = devices->subscriptions;

    // Input reads every event first; the window keeps its own state from the same queue.
    InputSystem& input = engine.AddSystem(InputSystem::Open(engine));
    devices->input = &input;
    subscriptions.push_back(input.quitRequested.Add([&engine] { engine.RequestQuit(); }));
    if (window != nullptr) {
        width = window->Width();
        height = window->Height();
        subscriptions.push_back(input.rawEvent.Add([&engine, window](const void* event) {
            if (!window->HandleEvent(event)) engine.RequestQuit();  // closing the window is the quit notice
        }));
        window->SetFocusListener([&engine](bool focused) {
            engine.Application().focused = focused;
            engine.NotifyPause(!focused);  // losing focus is the pause notice
        });
    }
    input.SetScreenSize(width, height);

    // Physics goes before drawing, so the frame is drawn with this frame's interpolated bodies.
    PhysicsWorld::Of(engine);
    engine.AddSystem(std::make_unique<NavMeshSystem>());

    // The interface is laid out and hit-tested always, and drawn over the 3D view with a window.
    WidgetSystem& widgets = engine.AddSystem(std::make_unique<WidgetSystem>(engine, width, height));
    widgets.SetDrawsEachFrame(false);
    devices->widgets = &widgets;
    subscriptions.push_back(input.resized.Add([&input, &widgets](int w, int h) {
        input.SetScreenSize(w, h);
        widgets.SetWindowSize(w, h);
    }));
    subscriptions.push_back(input.textInput.Add([&widgets](const std::string& text) { widgets.TextInput(text); }));

    // The bridge hands the interface over before the renderer draws the frame.
    std::unique_ptr<Renderer> renderer = window != nullptr ? std::make_unique<Renderer>(engine, *window) : nullptr;
    devices->renderer = renderer.get();
    engine.AddSystem(std::make_unique<InterfaceBridge>(input, widgets, devices->renderer));
    if (renderer) engine.AddSystem(std::move(renderer));
    engine.AddSystem(AudioSystem::Open(engine));
    return devices;
}

}  // namespace skarveld
