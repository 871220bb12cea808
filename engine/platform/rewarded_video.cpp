/*
 * Acts out one video at a time: show() uses up the ready flag and keeps the completion, and
 * finish() ends the video.
 */
#include "engine/platform/rewarded_video.h"

#include <utility>

namespace engine {

bool LocalRewardedVideo::isAvailable() {
    if (!ready_) load();
    return ready_;
}

void LocalRewardedVideo::show(std::string_view placement, Callback completed, Callback failed) {
    if (!ready_ || showing_) {
        load();
        if (failed) failed();
        return;
    }
    // One video per load, as a network serves them.
    ready_ = false;
    showing_ = true;
    completion_ = std::move(completed);
    shown_.emplace_back(placement);
}

bool LocalRewardedVideo::finish(bool rewarded) {
    if (!showing_) return false;
    showing_ = false;
    // Moved out before it runs, so a completion that calls show() again does not lose the new
    // callback.
    Callback completion = std::move(completion_);
    completion_ = nullptr;
    if (rewarded && completion) completion();
    return true;
}

} // namespace engine
