// The null backends of the outside services: what the game meets when a
// service is absent. None holds state, so one of each serves every world.
#include <charconv>
#include <cstdlib>

#include "engine/platform/platform_services.h"

namespace engine {

namespace {

// Answers inside the call itself, so code waiting for the dependency status goes straight to its
// failure path and is not left waiting.
class NullDependencyCheck final : public DependencyCheck {
public:
    void checkAndFixDependencies(Done done) override {
        if (done) done(DependencyStatus::UnavailableMissing);
    }
};

// All three requests fail before they return, with the same text. Code that chains setDefaults,
// fetch and activate through their callbacks must therefore cope with an answer that arrives while
// its own call is still running.
class NullRemoteConfig final : public RemoteConfig {
public:
    void setDefaults(std::vector<std::pair<std::string, RemoteDefault>>, Done done) override {
        if (done) done(false, "there is no remote configuration on this device");
    }
    void fetch(std::chrono::seconds, Done done) override {
        if (done) done(false, "there is no remote configuration on this device");
    }
    void activate(Done done) override {
        if (done) done(false, "there is no remote configuration on this device");
    }
    // The default value is empty text from Source::Static, the same as for an unknown key, so
    // asLong() and asDouble() give 0 and asBool() gives false.
    RemoteConfigValue value(std::string_view) const override { return {}; }
};

// Events are dropped, and isInitialized() stays false even after initialize(), so code that waits
// for it must not block the game.
class NullGameAnalytics final : public GameAnalytics {
public:
    void initialize() override {}
    bool isInitialized() const override { return false; }
    void newCustomEvent(std::string_view) override {}
    void newCustomEvent(std::string_view, const Params&) override {}
    void newProgressionEvent(ProgressionType, std::string_view, std::string_view) override {}
    void trackRewardAdEvent(std::string_view, std::string_view, std::string_view) override {}
    // The callback is dropped and never runs. Every subscriber gets the same 0, which the cancel
    // call accepts and ignores.
    int remoteConfigsUpdated(std::function<void()>) override { return 0; }
    void cancelRemoteConfigsUpdated(int) override {}
    // The fallback is copied into a new string, so the result stays valid after the caller's view
    // is gone.
    std::string retrieveRemoteConfigValue(std::string_view, std::string_view fallback) const override {
        return std::string(fallback);
    }
};

// The response callback is discarded, so starting the service brings no answer, neither a success
// nor a failure code.
class NullAttribution final : public Attribution {
public:
    void setIsDebug(bool) override {}
    void initSDK(std::string_view, std::string_view) override {}
    void startSDK() override {}
    int onRequestResponse(std::function<void(int)>) override { return 0; }
    void removeRequestResponse(int) override {}
    void startAdRevenue(bool) override {}
    void logAdRevenue(std::string_view, std::string_view, double, std::string_view, const Params&) override {}
    void updateServerUninstallToken(std::string_view) override {}
};

class NullPushMessaging final : public PushMessaging {
public:
    int onTokenReceived(std::function<void(std::string_view)>) override { return 0; }
    void removeTokenReceived(int) override {}
};

// Never starts, so it is never asked for an ad.
class NullMediationAds final : public MediationAds {
public:
    std::string_view networkName() const override { return "none"; }
    void setSdkKey(std::string_view) override {}
    void setUserId(std::string_view) override {}
    void setHasUserConsent(bool) override {}
    void setIsAgeRestrictedUser(bool) override {}
    void setDoNotSell(bool) override {}
    // The callback is dropped without running, so steps that a caller hangs on finished
    // initialization, such as the first load, do not happen.
    void initialize(std::function<void()>) override {}
    bool isInitialized() const override { return false; }
    int subscribeRewarded(RewardedEvents) override { return 0; }
    void unsubscribe(int) override {}
    void loadRewardedAd(std::string_view) override {}
    bool isRewardedAdReady(std::string_view) override { return false; }
    void showRewardedAd(std::string_view) override {}
    void showMediationDebugger() override {}
};

// Initialization never reports back here either, but both load calls do answer, through fail(),
// before they return.
class NullMobileAds final : public MobileAds {
public:
    std::string_view networkName() const override { return "none"; }
    void initialize(std::function<void()>) override {}
    void setRaiseAdEventsOnMainThread(bool) override {}
    void loadRewarded(std::string_view, Loaded done) override { fail(done); }
    void loadRewardedInterstitial(std::string_view, Loaded done) override { fail(done); }

private:
    // The null first argument means that no ad came. The error is a local of this call, so a
    // receiver may use the pointer only during the callback and must copy what it wants to keep.
    static void fail(const Loaded& done) {
        const AdError error{3, "there is no ad network on this device"};
        if (done) done(nullptr, &error);
    }
};

} // namespace

// The overloads differ only in pointer type, so a bare nullptr would be ambiguous. The static is
// built on the first call and lives until the program ends, while a reference to a real service is
// good only as long as that service.
DependencyCheck& orNull(DependencyCheck* service) {
    static NullDependencyCheck none;
    return service ? *service : none;
}
RemoteConfig& orNull(RemoteConfig* service) {
    static NullRemoteConfig none;
    return service ? *service : none;
}
GameAnalytics& orNull(GameAnalytics* service) {
    static NullGameAnalytics none;
    return service ? *service : none;
}
Attribution& orNull(Attribution* service) {
    static NullAttribution none;
    return service ? *service : none;
}
PushMessaging& orNull(PushMessaging* service) {
    static NullPushMessaging none;
    return service ? *service : none;
}
MediationAds& orNull(MediationAds* service) {
    static NullMediationAds none;
    return service ? *service : none;
}
MobileAds& orNull(MobileAds* service) {
    static NullMobileAds none;
    return service ? *service : none;
}
// Here the substitute is a working clock, not a silent backend, so callers get a usable time
// either way.
const WallClock& orNull(const WallClock* service) {
    static const SystemWallClock machine;
    return service ? *service : machine;
}

// There is no default case, so a compiler can warn when a new status lacks a name. The views point
// at string literals and never dangle.
std::string_view dependencyStatusName(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::UnavailableDisabled:
        return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
        return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
        return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
        return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdating:
        return "UnavailableUpdating";
    case DependencyStatus::UnavailableUpdaterequired:
        return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableOther:
        return "UnavailableOther";
    }
    // Reached only when the status holds a number that matches no enumerator.
    return "UnavailableOther";
}

// Tries a whole decimal integer first, then the switch text "true", then a floating-point number
// cut towards zero. So "12" gives 12, "2.9" stops at the point and ends as 2, and "abc" gives 0.
int64_t RemoteConfigValue::asLong() const {
    int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc() && end == text.data() + text.size()) return value;
    if (text == "true") return 1;
    return static_cast<int64_t>(asDouble());
}

// The whole text must convert: "1.5" gives 1.5, but "1.5x" leaves the end pointer short of the
// text's end and gives 0. The text "true" gives 0 here, though asLong() reads it as 1.
double RemoteConfigValue::asDouble() const {
    if (text.empty()) return 0.0;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() ? value : 0.0;
}

// The match is exact, so "TRUE" and "2" are both false.
bool RemoteConfigValue::asBool() const {
    return text == "true" || text == "1";
}

} // namespace engine
