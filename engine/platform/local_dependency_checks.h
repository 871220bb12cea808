#pragma once
// The dependency check's two desktop backends. Headless, the answer comes
// through the service queue after a fixed game time, so a run is the same
// every time. In the window it comes from a worker thread, as the device's
// answer does, so the game's hand-over to its main thread is really exercised.
#include <functional>
#include <thread>
#include <vector>

#include "engine/platform/dependency_check.h"

namespace engine {

class ServiceQueue;

class QueuedDependencyCheck final : public DependencyCheck {
public:
    explicit QueuedDependencyCheck(ServiceQueue& queue, DependencyStatus answer = DependencyStatus::Available,
                                   double delaySeconds = 0.25)
        : queue_(queue), answer_(answer), delay_(delaySeconds) {}

    // The answer of the next checks, and how long they take (game seconds).
    void answerWith(DependencyStatus answer, double delaySeconds) {
        answer_ = answer;
        delay_ = delaySeconds;
    }
    int checks() const { return checks_; }

    void checkAndFixDependencies(Done done) override;

private:
    ServiceQueue& queue_;
    DependencyStatus answer_;
    double delay_;
    int checks_ = 0;
};

class ThreadedDependencyCheck final : public DependencyCheck {
public:
    // What the check finds, run on the worker thread; none: every dependency is there.
    using Probe = std::function<DependencyStatus()>;

    explicit ThreadedDependencyCheck(Probe probe = {}) : probe_(std::move(probe)) {}
    // Waits for the checks still running: their answers may not outlive the backend.
    ~ThreadedDependencyCheck() override;
    ThreadedDependencyCheck(const ThreadedDependencyCheck&) = delete;
    ThreadedDependencyCheck& operator=(const ThreadedDependencyCheck&) = delete;

    // Asked on the main thread; `done` runs on a new worker thread, never on the caller's.
    void checkAndFixDependencies(Done done) override;

private:
    Probe probe_;
    std::vector<std::thread> workers_;
};

} // namespace engine
