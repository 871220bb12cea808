#pragma once
// The two ad networks rewarded videos come from, as the game's ad code talks
// to them. Both are served on a desktop by one local house-ad network (the app
// builds it); each keeps its own name and ad unit ids.
//
// MediationAds: a mediation network, one object per process. The game
// subscribes once to its rewarded-video events and asks by ad unit id.
// MobileAds: an ad network that hands out loaded ads as objects; the game
// attaches handlers to each ad and shows it.
//
// Every callback runs on the main thread, from the platform's service queue or
// from the call that caused it; none runs after its subscriber unsubscribed or
// cleared the handlers.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// What the mediation network reports about an ad.
struct MediationAdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;    // "REWARDED"
    std::string networkName; // the network that filled the request
    std::string placement;
    double revenue = 0.0; // in US dollars
};

struct AdError {
    int code = 0;
    std::string message;
};

class MediationAds {
public:
    struct RewardedEvents {
        std::function<void(const std::string& unit, const MediationAdInfo& info)> loaded;
        std::function<void(const std::string& unit, const AdError& error)> loadFailed;
        std::function<void(const std::string& unit, const MediationAdInfo& info)> displayed;
        std::function<void(const std::string& unit, const MediationAdInfo& info)> hidden;
        std::function<void(const std::string& unit, const AdError& error, const MediationAdInfo& info)>
            displayFailed;
        std::function<void(const std::string& unit, const MediationAdInfo& info)> rewardReceived;
        std::function<void(const std::string& unit, const MediationAdInfo& info)> revenuePaid;
        std::function<void(const std::string& unit, const MediationAdInfo& info)> clicked;
    };

    virtual ~MediationAds() = default;
    virtual std::string_view networkName() const = 0;

    virtual void setSdkKey(std::string_view key) = 0;
    virtual void setUserId(std::string_view id) = 0;
    virtual void setHasUserConsent(bool consent) = 0;
    virtual void setIsAgeRestrictedUser(bool restricted) = 0;
    virtual void setDoNotSell(bool doNotSell) = 0;
    // `ready` runs once, when the network has started.
    virtual void initialize(std::function<void()> ready) = 0;
    virtual bool isInitialized() const = 0;

    // Returns a token for unsubscribe(); events of every rewarded ad reach
    // every subscriber.
    virtual int subscribeRewarded(RewardedEvents events) = 0;
    virtual void unsubscribe(int token) = 0;

    virtual void loadRewardedAd(std::string_view unit) = 0;
    virtual bool isRewardedAdReady(std::string_view unit) = 0;
    virtual void showRewardedAd(std::string_view unit) = 0;
    // The network's test-mode panel listing its state.
    virtual void showMediationDebugger() = 0;
};

// A paid impression's value: micros of the currency.
struct AdValue {
    int64_t valueMicros = 0;
    std::string currencyCode;
};

// A loaded full-screen ad of MobileAds (a rewarded video or a rewarded
// interstitial). The game sets the handlers after the load and clears them
// (events = {}) before it lets go of the ad.
class FullScreenAd {
public:
    struct Events {
        std::function<void()> opened;
        std::function<void()> closed;
        std::function<void()> impressionRecorded;
        std::function<void()> clicked;
        std::function<void(const AdError& error)> failedToOpen;
        std::function<void(const AdValue& value)> paid;
    };

    virtual ~FullScreenAd() = default;
    Events events;

    virtual bool canShowAd() const = 0;
    // `rewarded` runs when the viewer has earned the reward (before closed).
    virtual void show(std::function<void()> rewarded) = 0;
    virtual void destroy() = 0;
    virtual std::string responseInfo() const = 0;
};

class MobileAds {
public:
    // Exactly one of `ad` and `error` is set.
    using Loaded = std::function<void(std::shared_ptr<FullScreenAd> ad, const AdError* error)>;

    virtual ~MobileAds() = default;
    virtual std::string_view networkName() const = 0;
    // `ready` runs once, when the network has started.
    virtual void initialize(std::function<void()> ready) = 0;
    virtual void setRaiseAdEventsOnMainThread(bool onMainThread) = 0;
    virtual void loadRewarded(std::string_view unit, Loaded done) = 0;
    virtual void loadRewardedInterstitial(std::string_view unit, Loaded done) = 0;
};

} // namespace engine
