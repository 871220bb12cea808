#pragma once
// The local house-ad network: the desktop's stand-in for both ad networks.
// One network with two faces, each with its own name and ad unit ids:
// mediation() answers as the mediation network (MediationAds), mobile() as
// the second network (MobileAds).
//
// What it guarantees:
//   - Every answer arrives through the service queue: a start after
//     startSeconds, a load after loadSeconds of game time (settings), the
//     events of a show at the next pump. Nothing runs inside the call that
//     asked, so a caller may store its state after asking.
//   - Fill and load errors follow the settings' shares, spread evenly over
//     the loads; the same requests give the same answers in every run.
//   - A shown ad reports its impression and a paid impression (revenue 0,
//     "USD"; 0 micros on the second network), then its reward when watched,
//     then its close. An ad closed before its end earns nothing.
//   - Headless (no viewer) a show ends at once, as its outcome says: the
//     next queued outcome that concerns it, else the default (watched).
//     With a viewer (the window) a show stays on screen until closeShown().
//   - reset() is a new process: nothing started, loaded or on screen; answers
//     still queued for the old one are dropped.
// Main thread only.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/ad_networks.h"
#include "engine/platform/house_ad_settings.h"

namespace engine {

class ServiceQueue;

class HouseAdNetwork {
public:
    static constexpr std::string_view kMediationName = "House Mediation";
    static constexpr std::string_view kMobileName = "House Mobile Ads";
    // The network the mediation face says filled its requests.
    static constexpr std::string_view kFillingNetwork = "House Ads";

    enum class Face { Mediation, Mobile };

    explicit HouseAdNetwork(ServiceQueue& queue, HouseAdSettings settings = {});
    ~HouseAdNetwork();
    HouseAdNetwork(const HouseAdNetwork&) = delete;
    HouseAdNetwork& operator=(const HouseAdNetwork&) = delete;

    MediationAds& mediation();
    MobileAds& mobile();

    void setSettings(HouseAdSettings settings) { settings_ = std::move(settings); }
    const HouseAdSettings& settings() const { return settings_; }

    // How requests end when nothing queued says otherwise.
    void setDefaultOutcome(AdOutcome outcome) { defaultOutcome_ = outcome; }
    AdOutcome defaultOutcome() const { return defaultOutcome_; }
    // The next request it concerns ends so: a load for no fill and load
    // errors, a show for the others. `click`: the viewer taps the ad once.
    void queueOutcome(AdOutcome outcome, bool click = false);
    size_t queuedOutcomes() const { return queued_.size(); }

    // Told what the viewer did to the ad on screen (a session being recorded).
    class ViewerTap {
    public:
        virtual ~ViewerTap() = default;
        virtual void clickedShown() = 0;
        virtual void closedShown(bool watchedToEnd) = 0;
    };
    // Null: nobody listens.
    void setViewerTap(ViewerTap* tap) { viewerTap_ = tap; }

    // A viewer watches the shows (the window): they stay on screen until
    // closeShown(). Without one they end at once.
    void setViewer(bool present) { viewer_ = present; }
    struct Showing {
        Face face;
        std::string network;
        std::string unit;
        double seconds = 15.0; // the countdown to the reward
        uint64_t id = 0;       // tells one show from the next
    };
    // The ad on screen, if any.
    const Showing* showing() const { return showing_ ? &showing_->what : nullptr; }
    void clickShown();
    // Ends the ad on screen; `watchedToEnd` earns its reward.
    void closeShown(bool watchedToEnd);

    // The mediation face's debugger was asked for (test mode).
    bool takeDebuggerRequest();
    int debuggerOpens() const { return debuggerOpens_; }

    struct FaceState {
        std::string name;
        bool started = false;
        std::vector<std::string> units;
        int loaded = 0; // ads loaded and not shown yet
        int loads = 0;
        int fills = 0;
        int shows = 0;
        std::string lastError;
    };
    FaceState state(Face face) const;
    // Each show, in order: the face and the unit.
    struct Shown {
        Face face;
        std::string unit;
    };
    const std::vector<Shown>& shown() const { return shownLog_; }

    void reset();

    // The house network behind a bundle's mediation network; null when it is another.
    static HouseAdNetwork* of(MediationAds* mediation);

private:
    class MediationFace;
    class MobileFace;
    class Ad;
    struct Counters {
        bool started = false;
        int loads = 0;
        int fills = 0;
        int shows = 0;
        std::string lastError;
    };
    struct Decided {
        AdOutcome outcome = AdOutcome::Watched;
        bool click = false;
    };
    struct Current {
        Showing what;
        std::function<void()> click;
        std::function<void(bool watched)> close;
    };

    // The error of a load that gets no ad; none when it is filled.
    std::optional<AdError> decideLoad(Counters& face, const std::vector<std::string>& units,
                                      std::string_view unit, std::string_view network);
    Decided decideShow();
    void post(double delay, std::function<void()> call);
    void present(Face face, std::string unit, std::function<void()> click,
                 std::function<void(bool watched)> close);

    ServiceQueue& queue_;
    HouseAdSettings settings_;
    std::unique_ptr<MediationFace> mediation_;
    std::unique_ptr<MobileFace> mobile_;
    AdOutcome defaultOutcome_ = AdOutcome::Watched;
    std::deque<Decided> queued_;
    bool viewer_ = false;
    ViewerTap* viewerTap_ = nullptr;
    void endShown(bool watchedToEnd);
    std::optional<Current> showing_;
    bool debuggerWanted_ = false;
    int debuggerOpens_ = 0;
    std::vector<Shown> shownLog_;
    // Bumped by reset(): answers of an older generation are dropped.
    uint64_t generation_ = 1;
    uint64_t nextShowId_ = 1;
    friend class MediationFace;
    friend class MobileFace;
    friend class Ad;
    Counters mediationCounters_;
    Counters mobileCounters_;
};

} // namespace engine
