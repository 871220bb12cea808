/*
 * Answers rewarded-ad requests locally through two faces that share the settings, the queued
 * outcomes, the show log and one slot for the ad on screen. A load is posted with a delay and
 * decided by decideLoad() only when that call runs; a show is decided at once by decideShow(), and
 * its events are posted. Without a viewer the show closes straight away, otherwise it waits in the
 * slot for closeShown(). Answers to callers go through post(), which drops them if reset() came in
 * between. A face must have started by the time a load is answered.
 */
#include "engine/platform/house_ads.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/platform/service_queue.h"

namespace engine {

namespace {

// The n-th event (from 0) of a share spread evenly: share 0.5 takes every second one.
bool takes(double share, int n) {
    // Compares the whole number of events granted up to and including this one with the number
    // granted before it; a step up means this one is taken. With share 0.5, n = 0 compares
    // floor(0.5) with floor(0) and is passed over, while n = 1 compares floor(1.0) with floor(0.5)
    // and is taken. The 1e-9 keeps a product that rounds to just under a whole number from losing
    // its event.
    return std::floor((n + 1) * share + 1e-9) > std::floor(n * share + 1e-9);
}

bool serves(const std::vector<std::string>& units, std::string_view unit) {
    return std::find(units.begin(), units.end(), unit) != units.end();
}

std::string joined(const std::vector<std::string>& units) {
    std::string out;
    for (const std::string& u : units)
        out += (out.empty() ? "" : ", ") + u;
    return out;
}

} // namespace

// ---------------------------------------------------------------- mediation

class HouseAdNetwork::MediationFace final : public MediationAds {
public:
    explicit MediationFace(HouseAdNetwork& net) : net_(net) {}

    std::string_view networkName() const override { return kMediationName; }
    void setSdkKey(std::string_view key) override { sdkKey = key; }
    void setUserId(std::string_view id) override { userId = id; }
    void setHasUserConsent(bool consent) override { hasConsent = consent; }
    void setIsAgeRestrictedUser(bool restricted) override { ageRestricted = restricted; }
    void setDoNotSell(bool value) override { doNotSell = value; }

    void initialize(std::function<void()> ready) override {
        net_.post(net_.settings_.startSeconds, [this, ready = std::move(ready)] {
            // Set before the callback, so that a handler asking isInitialized() from inside
            // `ready` gets true.
            net_.mediationCounters_.started = true;
            if (ready) ready();
        });
    }
    bool isInitialized() const override { return net_.mediationCounters_.started; }

    int subscribeRewarded(RewardedEvents events) override {
        // Tokens count up from 1 and reset() does not restart them, so a token from before a reset
        // cannot remove a later subscriber.
        subscribers_.push_back({nextToken_, std::move(events)});
        return nextToken_++;
    }
    void unsubscribe(int token) override {
        std::erase_if(subscribers_, [token](const auto& s) { return s.first == token; });
    }

    void loadRewardedAd(std::string_view unitView) override {
        // Copied because the caller's view may be gone by the time the posted call runs.
        std::string unit(unitView);
        net_.post(net_.settings_.loadSeconds, [this, unit] {
            // Checked when the load is answered, not when it is asked for. With the default
            // settings a load requested right after initialize() succeeds, since the start comes
            // at 0.5 s and the answer at 1.0 s. A load refused here is not counted and uses up no
            // queued outcome.
            if (!isInitialized()) {
                const AdError error{-5, "the network has not started: initialize it before loading ads"};
                net_.mediationCounters_.lastError = error.message;
                raise([&](const RewardedEvents& e) {
                    if (e.loadFailed) e.loadFailed(unit, error);
                });
                return;
            }
            if (std::optional<AdError> error = net_.decideLoad(
                    net_.mediationCounters_, net_.settings_.mediationUnits, unit, kMediationName)) {
                raise([&](const RewardedEvents& e) {
                    if (e.loadFailed) e.loadFailed(unit, *error);
                });
                return;
            }
            // A unit is held at most once: two loads of the same unit before a show leave one ad
            // to show.
            if (!serves(ready_, unit)) ready_.push_back(unit);
            const MediationAdInfo info = infoOf(unit);
            raise([&](const RewardedEvents& e) {
                if (e.loaded) e.loaded(unit, info);
            });
        });
    }
    bool isRewardedAdReady(std::string_view unit) override { return serves(ready_, unit); }

    void showRewardedAd(std::string_view unitView) override {
        std::string unit(unitView);
        const MediationAdInfo info = infoOf(unit);
        // Refused before anything is counted, logged or taken from the queued outcomes.
        if (!serves(ready_, unit)) {
            failToShow(unit, {-23, "no ad is loaded for the ad unit '" + unit + "'"}, info);
            return;
        }
        // The ad is used up before the outcome is known, so a show that then fails still needs a
        // new load, and it still appears in the show count and log.
        std::erase(ready_, unit);
        ++net_.mediationCounters_.shows;
        net_.shownLog_.push_back({Face::Mediation, unit});
        const Decided decided = net_.decideShow();
        if (decided.outcome == AdOutcome::FailsToShow) {
            failToShow(unit, {-24, "the ad could not be shown"}, info);
            return;
        }
        // Two separate rounds, so that all subscribers hear of the display before the first one
        // hears of the revenue.
        net_.post(0.0, [this, unit, info] {
            raise([&](const RewardedEvents& e) {
                if (e.displayed) e.displayed(unit, info);
            });
            raise([&](const RewardedEvents& e) {
                if (e.revenuePaid) e.revenuePaid(unit, info);
            });
        });
        auto click = [this, unit, info] {
            net_.post(0.0, [this, unit, info] {
                raise([&](const RewardedEvents& e) {
                    if (e.clicked) e.clicked(unit, info);
                });
            });
        };
        auto close = [this, unit, info](bool watched) {
            net_.post(0.0, [this, unit, info, watched] {
                // The reward goes out before the hidden event, so a handler of the latter can
                // already tell whether the ad was earned.
                if (watched)
                    raise([&](const RewardedEvents& e) {
                        if (e.rewardReceived) e.rewardReceived(unit, info);
                    });
                raise([&](const RewardedEvents& e) {
                    if (e.hidden) e.hidden(unit, info);
                });
            });
        };
        // With a viewer the closures wait in the slot, and the decided outcome has mattered only
        // if it was a failure to show: the viewer chooses between watched and closed early, and a
        // queued click is not played.
        if (net_.viewer_) {
            net_.present(Face::Mediation, unit, std::move(click), std::move(close));
            return;
        }
        if (decided.click) click();
        close(decided.outcome == AdOutcome::Watched);
    }

    void showMediationDebugger() override {
        net_.debuggerWanted_ = true;
        ++net_.debuggerOpens_;
    }

    HouseAdNetwork& network() { return net_; }
    int loaded() const { return static_cast<int>(ready_.size()); }
    // Subscribers are dropped along with the ready ads, so callers have to subscribe again after a
    // reset.
    void reset() {
        ready_.clear();
        subscribers_.clear();
    }

    std::string sdkKey;
    std::string userId;
    bool hasConsent = false;
    bool ageRestricted = false;
    bool doNotSell = false;

private:
    MediationAdInfo infoOf(const std::string& unit) const {
        return {.adUnitIdentifier = unit,
                .adFormat = "REWARDED",
                .networkName = std::string(kFillingNetwork),
                .placement = "",
                .revenue = 0.0};
    }
    void failToShow(const std::string& unit, AdError error, const MediationAdInfo& info) {
        // Recorded at once, so state() shows the error before subscribers hear of it.
        net_.mediationCounters_.lastError = error.message;
        net_.post(0.0, [this, unit, error, info] {
            raise([&](const RewardedEvents& e) {
                if (e.displayFailed) e.displayFailed(unit, error, info);
            });
        });
    }
    // Each subscriber present now, on a copy of its handlers: a handler may
    // unsubscribe or subscribe.
    template <class Call> void raise(Call call) {
        std::vector<std::pair<int, RewardedEvents>> now = subscribers_;
        for (const auto& [token, events] : now) {
            // The copy may hold a subscriber that an earlier handler in this round has just
            // removed; looking the token up again keeps it from being called. One added during the
            // round waits for the next event.
            const bool still = std::any_of(subscribers_.begin(), subscribers_.end(),
                                           [token = token](const auto& s) { return s.first == token; });
            if (still) call(events);
        }
    }

    HouseAdNetwork& net_;
    std::vector<std::pair<int, RewardedEvents>> subscribers_;
    int nextToken_ = 1;
    std::vector<std::string> ready_;
};

// ---------------------------------------------------------------- mobile ads

class HouseAdNetwork::Ad final : public FullScreenAd, public std::enable_shared_from_this<Ad> {
public:
    Ad(HouseAdNetwork& net, std::string unit)
        : net_(net), unit_(std::move(unit)), generation_(net.generation_) {}

    // An ad can be shown once. One that a caller kept through reset() carries the older generation
    // and is refused as well.
    bool canShowAd() const override { return !shown_ && !destroyed_ && generation_ == net_.generation_; }

    void show(std::function<void()> rewarded) override {
        // Held by the posted events and by the closures in the slot, so the ad lives until its
        // events are delivered even if the caller lets go of it. This needs the ad to be owned by
        // a shared_ptr, as load() creates it.
        std::shared_ptr<Ad> self = shared_from_this();
        if (!canShowAd()) {
            failToOpen({-1, destroyed_ ? "the ad was destroyed" : "the ad was shown already"});
            return;
        }
        shown_ = true;
        ++net_.mobileCounters_.shows;
        net_.shownLog_.push_back({Face::Mobile, unit_});
        const Decided decided = net_.decideShow();
        if (decided.outcome == AdOutcome::FailsToShow) {
            failToOpen({-2, "the ad could not be shown"});
            return;
        }
        net_.post(0.0, [self] {
            // Each handler is copied before it is called, so it may replace or clear the ad's
            // events while it runs.
            if (auto f = self->events.opened) f();
            if (auto f = self->events.impressionRecorded) f();
            if (auto f = self->events.paid) f(AdValue{0, "USD"});
        });
        auto click = [this, self] {
            net_.post(0.0, [self] {
                if (auto f = self->events.clicked) f();
            });
        };
        auto close = [this, self, rewarded = std::move(rewarded)](bool watched) {
            net_.post(0.0, [self, rewarded, watched] {
                // The reward is a callback given to show(), not one of the ad's events; it runs
                // before `closed` and only for a watched ad.
                if (watched && rewarded) rewarded();
                if (auto f = self->events.closed) f();
            });
        };
        if (net_.viewer_) {
            net_.present(Face::Mobile, unit_, std::move(click), std::move(close));
            return;
        }
        if (decided.click) click();
        close(decided.outcome == AdOutcome::Watched);
    }

    // Only blocks a later show; events of a show already under way are still delivered.
    void destroy() override { destroyed_ = true; }
    std::string responseInfo() const override {
        return std::string("{\"network\":\"") + std::string(kMobileName) + "\",\"unit\":\"" + unit_ + "\"}";
    }
    bool waiting() const { return canShowAd(); }

private:
    void failToOpen(AdError error) {
        net_.mobileCounters_.lastError = error.message;
        net_.post(0.0, [self = shared_from_this(), error] {
            if (auto f = self->events.failedToOpen) f(error);
        });
    }

    HouseAdNetwork& net_;
    std::string unit_;
    uint64_t generation_;
    bool shown_ = false;
    bool destroyed_ = false;
};

class HouseAdNetwork::MobileFace final : public MobileAds {
public:
    explicit MobileFace(HouseAdNetwork& net) : net_(net) {}

    std::string_view networkName() const override { return kMobileName; }
    void initialize(std::function<void()> ready) override {
        net_.post(net_.settings_.startSeconds, [this, ready = std::move(ready)] {
            net_.mobileCounters_.started = true;
            if (ready) ready();
        });
    }
    void setRaiseAdEventsOnMainThread(bool onMainThread) override { mainThread = onMainThread; }
    void loadRewarded(std::string_view unit, Loaded done) override { load(unit, std::move(done)); }
    void loadRewardedInterstitial(std::string_view unit, Loaded done) override {
        load(unit, std::move(done));
    }

    int loaded() const {
        int n = 0;
        for (const std::weak_ptr<Ad>& a : ads_)
            if (auto ad = a.lock()) n += ad->waiting() ? 1 : 0;
        return n;
    }
    // Empties only the list used for counting. Ads still held by callers are disabled by the
    // generation change in HouseAdNetwork::reset().
    void reset() { ads_.clear(); }

    bool mainThread = false;

private:
    void load(std::string_view unitView, Loaded done) {
        std::string unit(unitView);
        net_.post(net_.settings_.loadSeconds, [this, unit, done = std::move(done)] {
            if (!net_.mobileCounters_.started) {
                const AdError error{0, "the network has not started: initialize it before loading ads"};
                net_.mobileCounters_.lastError = error.message;
                // The error is a local of this call, so `done` must copy whatever it wants to
                // keep.
                if (done) done(nullptr, &error);
                return;
            }
            if (std::optional<AdError> error =
                    net_.decideLoad(net_.mobileCounters_, net_.settings_.mobileUnits, unit, kMobileName)) {
                if (done) done(nullptr, &*error);
                return;
            }
            auto ad = std::make_shared<Ad>(net_, unit);
            // Clearing out released ads at each new one keeps the list from growing over a long
            // run.
            std::erase_if(ads_, [](const std::weak_ptr<Ad>& a) { return a.expired(); });
            ads_.push_back(ad);
            if (done) done(ad, nullptr);
        });
    }

    HouseAdNetwork& net_;
    // Weak, because the caller who received an ad decides how long it lives; a released ad drops
    // out of the loaded() count by itself.
    std::vector<std::weak_ptr<Ad>> ads_;
};

// ---------------------------------------------------------------- network

HouseAdNetwork::HouseAdNetwork(ServiceQueue& queue, HouseAdSettings settings)
    : queue_(queue), settings_(std::move(settings)), mediation_(std::make_unique<MediationFace>(*this)),
      mobile_(std::make_unique<MobileFace>(*this)) {}

// Defined here because the header only declares the face classes, and unique_ptr needs their full
// definitions to delete them.
HouseAdNetwork::~HouseAdNetwork() = default;

MediationAds& HouseAdNetwork::mediation() {
    return *mediation_;
}
MobileAds& HouseAdNetwork::mobile() {
    return *mobile_;
}

void HouseAdNetwork::queueOutcome(AdOutcome outcome, bool click) {
    queued_.push_back({outcome, click});
}

void HouseAdNetwork::post(double delay, std::function<void()> call) {
    // The generation is captured now and compared when the call runs. A call posted in generation
    // 1 does nothing once reset() has made it 2.
    queue_.post(delay, [this, generation = generation_, call = std::move(call)] {
        if (generation == generation_) call();
    });
}

std::optional<AdError> HouseAdNetwork::decideLoad(Counters& face, const std::vector<std::string>& units,
                                                  std::string_view unit, std::string_view network) {
    // Numbers this face's loads from 0 for the even spread. Loads of an unknown unit take a number
    // too.
    const int n = face.loads++;
    std::optional<AdError> error;
    AdOutcome outcome = isLoadOutcome(defaultOutcome_) ? defaultOutcome_ : AdOutcome::Watched;
    // Only the front of the queue is looked at. With Watched queued before NoFill, a load leaves
    // both in place and follows the default; NoFill is reached once a show has taken Watched.
    if (!queued_.empty() && isLoadOutcome(queued_.front().outcome)) {
        outcome = queued_.front().outcome;
        queued_.pop_front();
    }
    // The first matching cause wins: an unknown unit, then a load error, then no fill. With a fill
    // of 0.5 and no load errors, the first load gets "No Fill" and the second an ad. A default of
    // Watched does not force a fill, as the shares still apply.
    if (!serves(units, unit))
        error = AdError{-7, "the ad unit '" + std::string(unit) + "' is not one of " + std::string(network) +
                                "'s (" + joined(units) + ")"};
    else if (outcome == AdOutcome::LoadError || takes(settings_.loadErrors, n))
        error = AdError{-1, "the ad server could not be reached"};
    else if (outcome == AdOutcome::NoFill || !takes(settings_.fill, n))
        error = AdError{204, "No Fill"};
    if (error)
        face.lastError = error->message;
    else
        ++face.fills;
    return error;
}

HouseAdNetwork::Decided HouseAdNetwork::decideShow() {
    // The counterpart of the test in decideLoad(): a load outcome at the front stays there for the
    // next load, and this show follows the default, without a click.
    if (!queued_.empty() && !isLoadOutcome(queued_.front().outcome)) {
        Decided d = queued_.front();
        queued_.pop_front();
        return d;
    }
    return {isLoadOutcome(defaultOutcome_) ? AdOutcome::Watched : defaultOutcome_, false};
}

void HouseAdNetwork::present(Face face, std::string unit, std::function<void()> click,
                             std::function<void(bool)> close) {
    // A show while another is on screen ends the older one unrewarded.
    if (showing_) endShown(false);
    // The countdown is copied from the settings here, so a later setSettings() does not change the
    // ad already on screen.
    showing_ = Current{{face, std::string(face == Face::Mediation ? kMediationName : kMobileName),
                        std::move(unit), settings_.videoSeconds, nextShowId_++},
                       std::move(click),
                       std::move(close)};
}

void HouseAdNetwork::clickShown() {
    if (viewerTap_) viewerTap_->clickedShown();
    // The click closure stays in the slot, so each tap reports another click until the ad closes.
    if (showing_ && showing_->click) showing_->click();
}

// Only a close by the viewer is told to the tap. When present() pushes out an older ad it calls
// endShown() directly, and the tap hears nothing.
void HouseAdNetwork::closeShown(bool watchedToEnd) {
    if (viewerTap_) viewerTap_->closedShown(watchedToEnd);
    endShown(watchedToEnd);
}

void HouseAdNetwork::endShown(bool watchedToEnd) {
    if (!showing_) return;
    // The closure is taken out and the slot emptied before it is called, so showing() is already
    // null by then and the same ad cannot be closed twice.
    std::function<void(bool)> close = std::move(showing_->close);
    showing_.reset();
    if (close) close(watchedToEnd);
}

bool HouseAdNetwork::takeDebuggerRequest() {
    // Reading clears the request, so several askings between two reads count as one.
    return std::exchange(debuggerWanted_, false);
}

HouseAdNetwork::FaceState HouseAdNetwork::state(Face face) const {
    const bool mediation = face == Face::Mediation;
    const Counters& c = mediation ? mediationCounters_ : mobileCounters_;
    FaceState s;
    s.name = std::string(mediation ? kMediationName : kMobileName);
    s.started = c.started;
    s.units = mediation ? settings_.mediationUnits : settings_.mobileUnits;
    s.loaded = mediation ? mediation_->loaded() : mobile_->loaded();
    s.loads = c.loads;
    s.fills = c.fills;
    s.shows = c.shows;
    s.lastError = c.lastError;
    return s;
}

void HouseAdNetwork::reset() {
    // Raised first, which cuts off whatever is still queued. The ad on screen goes without its
    // close or reward. Settings, default outcome, viewer and tap stay as they were, and show ids
    // keep counting, so an id from before the reset does not come back.
    ++generation_;
    mediation_->reset();
    mobile_->reset();
    mediationCounters_ = {};
    mobileCounters_ = {};
    queued_.clear();
    showing_.reset();
    debuggerWanted_ = false;
    shownLog_.clear();
}

HouseAdNetwork* HouseAdNetwork::of(MediationAds* mediation) {
    // The faces are this file's own classes; a network reaches itself through them.
    if (auto* face = dynamic_cast<HouseAdNetwork::MediationFace*>(mediation)) return &face->network();
    return nullptr;
}

} // namespace engine
