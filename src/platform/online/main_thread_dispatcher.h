#pragma once
/// Carries work from any thread over to the engine's main thread.

#include <functional>

namespace skarveld {

class Engine;

class MainThreadDispatcher {
public:
    /// Remembers the calling thread as the main thread and the engine whose frame loop runs posted work.
    static void CaptureContext(Engine& engine);
    /// Forgets the engine, if it is the captured one; work from other threads is then dropped.
    static void ReleaseContext(Engine& engine);
    /// On the main thread the action runs at once; elsewhere it runs at the start of the next frame,
    /// in posting order. Without a captured context it is dropped with a logged error.
    static void Execute(std::function<void()> action);
};

}  // namespace skarveld
