#pragma once
// Full-screen video ads watched for a reward. The game asks for a video by
// placement name and hears back at most once per request: `failed` at once,
// inside show(), when no video can be shown; `completed` later, on the main
// thread, once a video closed with its reward earned. A video closed before
// its reward runs neither.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class RewardedVideo {
public:
    using Callback = std::function<void()>;

    virtual ~RewardedVideo() = default;
    // A video is loaded and can be shown now. When none is, one is requested.
    virtual bool isAvailable() = 0;
    // Requests a video, so that one is ready for the next show().
    virtual void load() = 0;
    // Either callback may be empty.
    virtual void show(std::string_view placement, Callback completed, Callback failed) = 0;
};

// No ad network: never a video, every request fails at once.
class NullRewardedVideo final : public RewardedVideo {
public:
    bool isAvailable() override { return false; }
    void load() override {}
    void show(std::string_view, Callback, Callback failed) override {
        if (failed) failed();
    }
};

// Tests and headless runs: a video is ready when told so, and the viewer ends
// it through finish(). Not ready until setReady(true).
class LocalRewardedVideo final : public RewardedVideo {
public:
    bool isAvailable() override;
    void load() override { ++loads_; }
    void show(std::string_view placement, Callback completed, Callback failed) override;

    void setReady(bool ready) { ready_ = ready; }
    // The video on screen closes; with `rewarded` its completion runs. False
    // when no video was on screen.
    bool finish(bool rewarded);
    bool showing() const { return showing_; }
    // Placements of the videos shown, in order.
    const std::vector<std::string>& shown() const { return shown_; }
    int loads() const { return loads_; }

private:
    bool ready_ = false;
    bool showing_ = false;
    Callback completion_;
    std::vector<std::string> shown_;
    int loads_ = 0;
};

} // namespace engine
