#pragma once
// Holds the frame rate to its target when swaps do not wait for the display:
// vsync off, or claimed by the driver but not kept (Xvfb, some compositors).
#include <chrono>

namespace engine {

class FramePacer {
public:
    explicit FramePacer(double framesPerSecond = 60.0);

    // Whether swaps are said to wait for the display. Without vsync the pacer
    // caps at once; with it, only once frames prove to come too fast.
    void setVsync(bool claimed);
    // Off: never sleeps (runs that want frames as fast as they come).
    void setEnabled(bool on) { enabled_ = on; }

    // Call right after the swap: sleeps out the rest of the frame when capping.
    void endFrame();

    // Feeds one frame's length (swap to swap, before any sleep) to the check
    // that vsync holds; endFrame() does this itself.
    void observe(double seconds);
    bool capping() const { return enabled_ && (!vsync_ || vsyncBroken_); }
    bool vsyncBroken() const { return vsyncBroken_; }

private:
    using Clock = std::chrono::steady_clock;

    Clock::duration period_;
    double periodSeconds_;
    Clock::time_point last_{};
    Clock::time_point next_{};
    bool enabled_ = true;
    bool vsync_ = false;
    bool vsyncBroken_ = false;
    int fastFrames_ = 0;
};

} // namespace engine
