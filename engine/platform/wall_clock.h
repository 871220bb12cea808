#pragma once
// The date and time of day, for what the game counts in wall-clock time (the
// rate-us countdown, the end moments of power-ups): time spent outside the game
// counts too. The window reads the real clock; headless runs and tests use one
// tied to the world's time, so a 10-minute countdown ends after 10 game minutes
// and the same seed gives the same game.
#include <chrono>
#include <functional>

namespace engine {

using WallTime = std::chrono::system_clock::time_point;

class WallClock {
public:
    virtual ~WallClock() = default;
    virtual WallTime now() const = 0;
};

// The machine's clock.
class SystemWallClock final : public WallClock {
public:
    WallTime now() const override { return std::chrono::system_clock::now(); }
};

// A fixed start moment plus the seconds a source reports (the world's game
// time); `advance` moves it on by hand, as time passing outside the game would.
class GameWallClock final : public WallClock {
public:
    using Seconds = std::function<double()>;

    explicit GameWallClock(WallTime start = WallTime(std::chrono::seconds(1'767'225'600))) : start_(start) {}
    void follow(Seconds seconds) { seconds_ = std::move(seconds); }
    void advance(std::chrono::seconds by) { start_ += by; }
    WallTime now() const override {
        const double s = seconds_ ? seconds_() : 0.0;
        return start_ + std::chrono::duration_cast<WallTime::duration>(std::chrono::duration<double>(s));
    }

private:
    WallTime start_;
    Seconds seconds_;
};

} // namespace engine
