#include "engine/platform/service_queue.h"

#include <algorithm>

namespace engine {

void ServiceQueue::post(double delaySeconds, Call call) {
    calls_.push_back({now_ + std::max(0.0, delaySeconds), nextOrder_++, std::move(call)});
}

void ServiceQueue::pump(double time) {
    now_ = std::max(now_, time);
    // One due call at a time, earliest first: a call may post or clear others.
    for (;;) {
        auto due = calls_.end();
        for (auto it = calls_.begin(); it != calls_.end(); ++it) {
            if (it->at > now_) continue;
            if (due == calls_.end() || it->at < due->at || (it->at == due->at && it->order < due->order))
                due = it;
        }
        if (due == calls_.end()) return;
        Call call = std::move(due->call);
        calls_.erase(due);
        if (call) call();
    }
}

} // namespace engine
