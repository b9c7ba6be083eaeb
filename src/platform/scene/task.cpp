/*
 * Runs coroutines on the frame loop without threads of its own. Start takes over a task's frame
 * and runs it up to its first wait. Each wait stores in the shared `TaskRoot` the handle to resume
 * and what it waits for, and ResumeFrame or ResumePhysicsStep resumes the root when that is due.
 * Sweep destroys the frames of tasks that finished, were cancelled or lost their owner, but never
 * one that is running.
 */
#include "platform/scene/task.h"

#include <algorithm>

#include "platform/scene/async_operation.h"
#include "platform/system/log.h"

namespace skarveld {

std::coroutine_handle<> Task::FinalAwaiter::await_suspend(Handle finished) noexcept {
    auto& promise = finished.promise();
    // A nested task passes control straight to the one awaiting it. Only the outermost task marks
    // the root finished, and the no-op handle then returns control to Resume.
    if (promise.continuation) return promise.continuation;
    if (promise.root != nullptr) promise.root->finished = true;
    return std::noop_coroutine();
}

bool TaskHandle::IsRunning() const {
    auto root = root_.lock();
    return root && !root->finished && !root->cancelRequested;
}

void TaskHandle::Cancel() {
    if (auto root = root_.lock()) root->scheduler->Cancel(root.get());
}

TaskScheduler::~TaskScheduler() { CancelAll(); }

TaskHandle TaskScheduler::Start(Task task, std::weak_ptr<bool> owner, bool hasOwner, std::shared_ptr<bool> cancelled) {
    if (!task.Valid()) return {};
    auto root = std::make_shared<TaskRoot>();
    root->scheduler = this;
    root->frame = task.Release();
    root->frame.promise().root = root.get();
    root->resumeAt = root->frame;
    root->owner = std::move(owner);
    root->hasOwner = hasOwner;
    root->cancelled = std::move(cancelled);
    // Listed before it runs, so that it can be found by a cancel or sweep made from inside the
    // task. One that ends without waiting is swept before Start returns.
    roots_.push_back(root);
    Resume(root);
    Sweep();
    return TaskHandle(root);
}

bool TaskScheduler::OwnerGone(const TaskRoot& root) const {
    if (root.cancelRequested) return true;
    if (root.cancelled && *root.cancelled) return true;
    if (!root.hasOwner) return false;
    auto alive = root.owner.lock();
    return !alive || !*alive;
}

void TaskScheduler::Wait(TaskRoot* root, std::coroutine_handle<> at, WaitKind kind) {
    // This may be a nested coroutine, while `frame` stays the outermost one.
    root->resumeAt = at;
    root->wait = kind;
    root->waitFrame = kind == WaitKind::NextPhysicsStep ? step_ : frame_;
}

void TaskScheduler::Resume(const std::shared_ptr<TaskRoot>& root) {
    if (root->finished || OwnerGone(*root)) return;
    // The old wait is cleared before resuming, because the coroutine records its next wait while
    // it runs; clearing afterwards would lose that.
    root->wait = WaitKind::None;
    root->condition = nullptr;
    root->operation.reset();
    root->running = true;
    root->resumeAt.resume();
    root->running = false;
    if (root->finished) {
        if (root->frame.promise().error) {
            try {
                std::rethrow_exception(root->frame.promise().error);
            } catch (const std::exception& error) {
                Log::Error("A task failed: {}", error.what());
            } catch (...) {
                Log::Error("A task failed with an unknown error");
            }
        }
    }
}

void TaskScheduler::Cancel(TaskRoot* root) {
    root->cancelRequested = true;
    // A task that cancels itself is still on the stack, so its frame has to wait for a later
    // sweep.
    if (!root->running) Sweep();
}

void TaskScheduler::Sweep() {
    // A frame is destroyed only while it is suspended; the running one goes at the next sweep.
    std::vector<std::shared_ptr<TaskRoot>> dead;
    // A stable partition keeps the remaining tasks in the order they were started.
    auto keep = std::stable_partition(roots_.begin(), roots_.end(), [&](const std::shared_ptr<TaskRoot>& root) {
        return root->running || !(root->finished || OwnerGone(*root));
    });
    // The dead leave `roots_` before any frame is destroyed, since destructors of a coroutine's
    // locals may call back into the scheduler.
    dead.assign(std::make_move_iterator(keep), std::make_move_iterator(roots_.end()));
    roots_.erase(keep, roots_.end());
    for (auto& root : dead) {
        root->cancelRequested = !root->finished;
        // A pass may still hold this root in its snapshot; the flag makes Resume return before it
        // touches the destroyed frame.
        root->finished = true;
        if (root->frame) root->frame.destroy();
        root->frame = {};
    }
}

void TaskScheduler::ResumeFrame(double scaledTime, double realTime, unsigned long long frame) {
    // The clocks are set first, so that delays begun in this pass count from this frame's time.
    scaledNow_ = scaledTime;
    realNow_ = realTime;
    frame_ = frame;
    // Tasks started during this pass wait for the next one.
    std::vector<std::shared_ptr<TaskRoot>> snapshot = roots_;
    for (auto& root : snapshot) {
        bool due = false;
        switch (root->wait) {
            // A wait begun in frame 7 stores 7, so it is not due in frame 7 but is in frame 8.
            case WaitKind::NextFrame: due = root->waitFrame < frame; break;
            case WaitKind::ScaledTime: due = scaledTime >= root->until; break;
            case WaitKind::RealTime: due = realTime >= root->until; break;
            case WaitKind::Condition: {
                // The condition may use the owner, so it is not called once the owner has gone.
                if (OwnerGone(*root)) break;
                try {
                    due = root->condition && root->condition();
                } catch (const std::exception& error) {
                    Log::Error("A task's wait condition failed: {}", error.what());
                    // A condition that throws ends its task, and the sweep below removes it.
                    root->cancelRequested = true;
                }
                break;
            }
            case WaitKind::Operation: due = !root->operation || root->operation->isDone; break;
            // Physics waits are left to ResumePhysicsStep.
            default: break;
        }
        if (due) Resume(root);
    }
    Sweep();
}

void TaskScheduler::ResumePhysicsStep(unsigned long long step) {
    step_ = step;
    std::vector<std::shared_ptr<TaskRoot>> snapshot = roots_;
    for (auto& root : snapshot) {
        if (root->wait == WaitKind::NextPhysicsStep && root->waitFrame < step) Resume(root);
    }
    Sweep();
}

void TaskScheduler::CancelAll() {
    for (auto& root : roots_) root->cancelRequested = true;
    Sweep();
}

// Returning true goes on without suspending: a condition already met, an operation already done or
// a null one. Waits for time, a frame or a step always suspend.
bool WaitAwaiter::await_ready() const {
    if (kind == WaitKind::Condition) return condition && condition();
    if (kind == WaitKind::Operation) return !operation || operation->isDone;
    return false;
}

void WaitAwaiter::await_suspend(Task::Handle waiting) {
    TaskRoot* root = waiting.promise().root;
    TaskScheduler* scheduler = root->scheduler;
    scheduler->Wait(root, waiting, kind);
    // With the clock at 2.0, a delay of 0.5 is due in the first frame at or after 2.5.
    if (kind == WaitKind::ScaledTime) root->until = scheduler->ScaledNow() + seconds;
    if (kind == WaitKind::RealTime) root->until = scheduler->RealNow() + seconds;
    if (kind == WaitKind::Condition) root->condition = condition;
    if (kind == WaitKind::Operation) root->operation = operation;
}

namespace {
WaitAwaiter Make(WaitKind kind, double seconds = 0.0) {
    WaitAwaiter awaiter;
    awaiter.kind = kind;
    awaiter.seconds = seconds;
    return awaiter;
}
}  // namespace

// A wait of no time still yields to the next frame, so a loop of them cannot hang a frame.
WaitAwaiter Delay(float seconds) {
    return seconds <= 0.0f ? Make(WaitKind::NextFrame) : Make(WaitKind::ScaledTime, seconds);
}
WaitAwaiter DelayRealtime(float seconds) {
    return seconds <= 0.0f ? Make(WaitKind::NextFrame) : Make(WaitKind::RealTime, seconds);
}
WaitAwaiter NextFrame() { return Make(WaitKind::NextFrame); }
WaitAwaiter NextPhysicsStep() { return Make(WaitKind::NextPhysicsStep); }
// The condition is tried at once when awaited, then once per ResumeFrame until it holds.
WaitAwaiter WaitUntil(std::function<bool()> condition) {
    WaitAwaiter awaiter = Make(WaitKind::Condition);
    awaiter.condition = std::move(condition);
    return awaiter;
}
WaitAwaiter WaitFor(std::shared_ptr<AsyncOperation> operation) {
    WaitAwaiter awaiter = Make(WaitKind::Operation);
    awaiter.operation = std::move(operation);
    return awaiter;
}

}  // namespace skarveld
