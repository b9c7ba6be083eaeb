#pragma once
/// One background thread that runs jobs after a delay of real time, in order of due time. The local
/// providers answer from it, so that the game meets the same thread crossings as with a remote service.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace skarveld {

class WorkerThread {
public:
    using Clock = std::chrono::steady_clock;

    WorkerThread();
    /// Drops the jobs not yet due and joins the thread; a job that runs finishes first.
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    void Post(std::function<void()> job) { After(Clock::duration::zero(), std::move(job)); }
    void After(Clock::duration delay, std::function<void()> job);
    /// Drops every job that is not running yet.
    void Clear();

private:
    struct Job {
        Clock::time_point due;
        unsigned long long order;
        std::function<void()> run;
    };
    void Loop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Job> jobs_;
    unsigned long long nextOrder_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace skarveld
