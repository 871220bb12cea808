#pragma once
// How long the idle screen stays on before it dims or locks. The game asks
// for "never" while it runs.
namespace engine {

class ScreenSleep {
public:
    // Timeout values with a meaning of their own; any other value is seconds.
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;

    virtual ~ScreenSleep() = default;
    virtual void setTimeout(int seconds) = 0;
    virtual int timeout() const = 0;
};

// Remembers the setting; the window build applies it (screen-saver inhibit).
class StoredScreenSleep final : public ScreenSleep {
public:
    void setTimeout(int seconds) override { timeout_ = seconds; }
    int timeout() const override { return timeout_; }

private:
    int timeout_ = kSystemSetting;
};

} // namespace engine
