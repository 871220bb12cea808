#include "engine/window/frame_pacer.h"

#include <thread>

namespace engine {

namespace {
// Frames this much shorter than the target, this many in a row, mean the
// swaps do not wait: a real vsync never gives them.
constexpr double kFastShare = 0.5;
constexpr int kFastFramesToDecide = 30;
} // namespace

FramePacer::FramePacer(double framesPerSecond)
    : period_(
          std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond))),
      periodSeconds_(1.0 / framesPerSecond) {}

void FramePacer::setVsync(bool claimed) {
    vsync_ = claimed;
    vsyncBroken_ = false;
    fastFrames_ = 0;
}

void FramePacer::observe(double seconds) {
    if (!vsync_ || vsyncBroken_) return;
    if (seconds < periodSeconds_ * kFastShare) {
        if (++fastFrames_ >= kFastFramesToDecide) vsyncBroken_ = true;
    } else {
        fastFrames_ = 0;
    }
}

void FramePacer::endFrame() {
    const Clock::time_point now = Clock::now();
    if (last_ != Clock::time_point{}) observe(std::chrono::duration<double>(now - last_).count());
    if (capping()) {
        // Aim at a steady beat; after a long frame start a new one instead of
        // rushing to catch up.
        next_ += period_;
        if (next_ < now) next_ = now;
        std::this_thread::sleep_until(next_);
        last_ = Clock::now();
    } else {
        next_ = now;
        last_ = now;
    }
}

} // namespace engine
