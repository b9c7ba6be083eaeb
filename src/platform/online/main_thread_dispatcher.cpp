/*
 * Brings work from any thread to the engine's main thread through one mutex-guarded context.
 * CaptureContext must be called on the main thread, because it records its caller's thread as the
 * main one.
 */
#include "platform/online/main_thread_dispatcher.h"

#include <mutex>
#include <thread>

#include "platform/scene/engine.h"
#include "platform/system/log.h"

namespace skarveld {

namespace {
struct MainThreadContext {
    std::mutex mutex;
    Engine* engine = nullptr;
    std::thread::id thread;
};

MainThreadContext& Context() {
    // Built on first use, which the language makes safe across threads.
    static MainThreadContext context;
    return context;
}
}  // namespace

void MainThreadDispatcher::CaptureContext(Engine& engine) {
    std::lock_guard lock(Context().mutex);
    Context().engine = &engine;
    Context().thread = std::this_thread::get_id();
}

void MainThreadDispatcher::ReleaseContext(Engine& engine) {
    std::lock_guard lock(Context().mutex);
    // An engine that is no longer the captured one leaves the newer capture alone.
    if (Context().engine == &engine) Context().engine = nullptr;
}

void MainThreadDispatcher::Execute(std::function<void()> action) {
    std::unique_lock lock(Context().mutex);
    if (Context().engine == nullptr) {
        lock.unlock();
        Log::Error("MainThreadDispatcher: the main-thread context was not found; the action is dropped");
        return;
    }
    if (Context().thread == std::this_thread::get_id()) {
        // Unlocked first, because the action may call Execute again and this mutex cannot be
        // locked twice by one thread.
        lock.unlock();
        action();
        return;
    }
    // Posting under the lock keeps the engine alive until the work is queued.
    Context().engine->Post(std::move(action));
}

}  // namespace skarveld
