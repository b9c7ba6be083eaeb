/*
 * Keeps timed jobs in an unsorted list and runs them one at a time on its own thread. After adds a
 * job and wakes the loop, which picks the earliest, waits until it is due and runs it. One mutex
 * guards the list, the order counter and the stop flag.
 */
#include "platform/online/worker_thread.h"

#include <algorithm>

namespace skarveld {

// thread_ is the last member, so everything Loop touches exists before the thread starts.
WorkerThread::WorkerThread() : thread_([this] { Loop(); }) {}

WorkerThread::~WorkerThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    thread_.join();
}

void WorkerThread::After(Clock::duration delay, std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        jobs_.push_back({Clock::now() + delay, nextOrder_++, std::move(job)});
    }
    wake_.notify_all();
}

void WorkerThread::Clear() {
    std::lock_guard lock(mutex_);
    jobs_.clear();
}

void WorkerThread::Loop() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (jobs_.empty()) {
            wake_.wait(lock);
            continue;
        }
        auto next = std::min_element(jobs_.begin(), jobs_.end(), [](const Job& a, const Job& b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        if (next->due > Clock::now()) {
            // A copy: while the wait lets go of the lock, a new job may move the list in memory.
            const Clock::time_point due = next->due;
            // A new job ends the wait early and the loop picks again: a 1 s job posted during a 5
            // s wait goes first.
            wake_.wait_until(lock, due);
            continue;
        }
        std::function<void()> run = std::move(next->run);
        jobs_.erase(next);
        // Unlocked so that the job itself may call After or Clear, which take the same mutex.
        lock.unlock();
        run();
        lock.lock();
    }
}

}  // namespace skarveld
