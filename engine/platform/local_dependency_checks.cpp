/*
 * Answers a dependency check either through the service queue after a delay or from a new worker
 * thread that runs the probe.
 */
#include "engine/platform/local_dependency_checks.h"

#include "engine/platform/service_queue.h"

namespace engine {

void QueuedDependencyCheck::checkAndFixDependencies(Done done) {
    ++checks_;
    // The answer is copied here, so a later answerWith() does not change this check.
    queue_.post(delay_, [done = std::move(done), answer = answer_] {
        if (done) done(answer);
    });
}

ThreadedDependencyCheck::~ThreadedDependencyCheck() {
    for (std::thread& worker : workers_)
        worker.join();
}

void ThreadedDependencyCheck::checkAndFixDependencies(Done done) {
    workers_.emplace_back([probe = probe_, done = std::move(done)] {
        const DependencyStatus status = probe ? probe() : DependencyStatus::Available;
        if (done) done(status);
    });
}

} // namespace engine
