#pragma once
/// Coroutine tasks on the main thread, driven by the frame loop.
///
/// A `Task` is lazy: it runs when started with `Component::StartTask` (or `TaskScheduler::Start`)
/// until its first wait, and the frame loop resumes it when that wait is over. A task may await
/// another task. Cancelling a task destroys its frame, and those of the tasks it awaits, silently.
///
///     Task Blink() {
///         while (true) {
///             co_await Delay(0.5f);
///             SetLight(!lightOn);
///         }
///     }

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace skarveld {

class TaskScheduler;
class AsyncOperation;
struct TaskRoot;

/// A coroutine that returns nothing; see the file comment.
class Task {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        std::coroutine_handle<> continuation;
        TaskRoot* root = nullptr;
        std::exception_ptr error;

        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    Task() = default;
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Destroy(); }

    bool Valid() const { return static_cast<bool>(handle_); }

    // Awaiting a task from another task runs it as part of the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        handle_.promise().root = parent.promise().root;
        handle_.promise().continuation = parent;
        return handle_;
    }
    void await_resume() {
        if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
    }

    /// Hands the coroutine over to a scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Task(Handle handle) : handle_(handle) {}
    void Destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }

    Handle handle_;
};

/// What a suspended task waits for.
enum class WaitKind { None, NextFrame, NextPhysicsStep, ScaledTime, RealTime, Condition, Operation };

/// A request to cancel a group of tasks, shared by the tasks started under it.
class CancellationSource {
public:
    CancellationSource() : state_(std::make_shared<bool>(false)) {}
    ~CancellationSource() { *state_ = true; }
    CancellationSource(const CancellationSource&) = delete;
    CancellationSource& operator=(const CancellationSource&) = delete;

    /// Cancels every task started under this source so far; later tasks start fresh.
    void Cancel() {
        *state_ = true;
        state_ = std::make_shared<bool>(false);
    }
    std::shared_ptr<bool> State() const { return state_; }

private:
    std::shared_ptr<bool> state_;
};

/// A started task, as its starter sees it.
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::weak_ptr<TaskRoot> root) : root_(std::move(root)) {}
    /// True while the task has neither finished nor been cancelled.
    bool IsRunning() const;
    void Cancel();

private:
    std::weak_ptr<TaskRoot> root_;
};

/// One started task and its current wait.
struct TaskRoot {
    TaskScheduler* scheduler = nullptr;
    Task::Handle frame;                ///< The outermost coroutine.
    std::coroutine_handle<> resumeAt;  ///< The innermost coroutine, which waits.
    WaitKind wait = WaitKind::None;
    double until = 0.0;               ///< For the time waits: the clock value to reach.
    std::function<bool()> condition;  ///< For condition waits.
    std::shared_ptr<AsyncOperation> operation;
    std::weak_ptr<bool> owner;  ///< Reads expired when the owning object is destroyed.
    bool hasOwner = false;
    std::shared_ptr<bool> cancelled;  ///< Set by a cancellation source.
    bool running = false;
    bool cancelRequested = false;
    bool finished = false;
    unsigned long long waitFrame = 0;  ///< Frame or step in which the wait began.
};

/// Runs the tasks of one engine. The frame loop calls the resume points.
class TaskScheduler {
public:
    TaskScheduler() = default;
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    /// Starts a task now; it runs until its first wait. It is cancelled when the owner token expires
    /// or the cancellation state is set. Errors that the task does not catch are logged.
    TaskHandle Start(Task task, std::weak_ptr<bool> owner = {}, bool hasOwner = false,
                     std::shared_ptr<bool> cancelled = nullptr);

    /// Resumes the tasks whose waits ended; called by the frame loop.
    void ResumeFrame(double scaledTime, double realTime, unsigned long long frame);
    void ResumePhysicsStep(unsigned long long step);

    void CancelAll();
    std::size_t Count() const { return roots_.size(); }

    // Used by the awaitables.
    void Wait(TaskRoot* root, std::coroutine_handle<> at, WaitKind kind);
    double ScaledNow() const { return scaledNow_; }
    double RealNow() const { return realNow_; }
    unsigned long long Frame() const { return frame_; }
    unsigned long long Step() const { return step_; }

    void SetClocks(double scaledTime, double realTime) {
        scaledNow_ = scaledTime;
        realNow_ = realTime;
    }

    void Cancel(TaskRoot* root);

private:
    void Resume(const std::shared_ptr<TaskRoot>& root);
    bool OwnerGone(const TaskRoot& root) const;
    void Sweep();

    std::vector<std::shared_ptr<TaskRoot>> roots_;
    double scaledNow_ = 0.0;
    double realNow_ = 0.0;
    unsigned long long frame_ = 0;
    unsigned long long step_ = 0;
};

/// Base of the leaf awaitables: it records the wait on the task's root.
struct WaitAwaiter {
    WaitKind kind = WaitKind::None;
    double seconds = 0.0;
    std::function<bool()> condition;
    std::shared_ptr<AsyncOperation> operation;

    bool await_ready() const;
    void await_suspend(Task::Handle waiting);
    void await_resume() const noexcept {}
};

/// Waits the given seconds of scaled time (stands still while the time scale is 0).
WaitAwaiter Delay(float seconds);
/// Waits the given seconds of real time.
WaitAwaiter DelayRealtime(float seconds);
/// Resumes in the next frame.
WaitAwaiter NextFrame();
/// Resumes after the components' step of the next physics step.
WaitAwaiter NextPhysicsStep();
/// Polls the condition once a frame and resumes when it holds.
WaitAwaiter WaitUntil(std::function<bool()> condition);
/// Resumes once the operation is done.
WaitAwaiter WaitFor(std::shared_ptr<AsyncOperation> operation);

}  // namespace skarveld
