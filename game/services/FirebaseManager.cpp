/*
 * Runs a start-up chain, then serves event logging and remote getters. InitializeFirebase counts
 * the session and starts the dependency check, and update() picks up its answer on the main
 * thread. From there onDependencies, onDefaultsRegistered, onFetched and fetchCompletion follow
 * one another through callbacks, ending with the remote switches copied into the facade and the
 * other services started. FirebaseOkToUse turns true when the defaults are answered; before that
 * the analytics backend gets no events and the getters return the caller's fallback. Callbacks
 * hold the Shared block instead of the manager, so a late answer cannot touch a destroyed one.
 */
#include "game/services/FirebaseManager.h"

#include <charconv>
#include <initializer_list>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/platform_services.h"
#include "engine/save/save_store.h"
#include "game/services/AdNetworkStarter.h"
#include "game/services/GooglePlayReviewManager.h"
#include "game/services/Orvanta.h"
#include "game/services/Orvanta_AppsFlyer.h"
#include "game/services/Orvanta_ByteBrew.h"
#include "game/services/ServiceInstances.h"

namespace {

// The network's published test ad units, used while test mode is on.
constexpr const char* kTestRewardedVideoUnit = "ca-app-pub-3940256099942544/5224354917";
constexpr const char* kTestRewardedInterstitialUnit = "ca-app-pub-3940256099942544/5354046379";

constexpr const char* kLogsDisabled = "Firebase Custom Logs are Disabled. No Custom event will be logged.";
constexpr const char* kNotReady = "Firebase is not Ready to use for Analytics.";
constexpr const char* kHasIssues = "Firebase has issues cannot log Event.";
// Stands in for event parameters that have no data, so the ad events keep the same set of keys in
// each case.
constexpr const char* kNotApplicable = "N.A";

// The copied switches, in the order their defaults are registered.
constexpr const char* kRemoteKeys[] = {"SDKEnableLogs",
                                       "SDKTestMode",
                                       "SDKEnableQualityControl",
                                       "SDKEnableInAppReview",
                                       "SDKEnableFirebaseLogs",
                                       "SDKmaxWaitToShowOpenAd",
                                       "UserReviewLevelNo",
                                       "SDKisBannerAdmob",
                                       "SDKisOpenAdsAdmob",
                                       "SDKEnableForceUpdate",
                                       "SDKEnableNoInternetCheck",
                                       "SDKareIntertitialsAdmob",
                                       "SDKareRewardedAdmob",
                                       "isRVInterAdmob"};

// std::to_chars ignores the locale and writes the shortest text that reads back as the same value,
// so 0.5 gives "0.5". It adds no terminating null, which is why the string is built from the range
// up to end.
std::string decimal(double value) {
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : std::string("0");
}

// The views are copied into the result before the call returns, so temporaries such as
// std::to_string(...) in the argument list live long enough.
std::string concat(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view p : parts)
        out += p;
    return out;
}

} // namespace

// The block is allocated apart from the manager because pending callbacks may outlive it; owner is
// their way back to it.
FirebaseManager::FirebaseManager(engine::World& world) : world_(world), shared_(std::make_shared<Shared>()) {
    shared_->owner = this;
}

FirebaseManager::~FirebaseManager() {
    // Answers still queued (or a worker thread still checking) find nobody.
    shared_->owner = nullptr;
}

// ServiceInstances owns the manager, so each world has its own and the returned reference must not
// be kept beyond that world's services.
FirebaseManager& FirebaseManager::Instance(engine::World& world) {
    ServiceInstances& services = ServiceInstances::of(world);
    if (!services.FirebaseManager_Instance)
        services.FirebaseManager_Instance = std::make_unique<FirebaseManager>(world);
    return *services.FirebaseManager_Instance;
}

// Messages go through the facade's log and are dropped when the world has no facade.
void FirebaseManager::say(std::string_view message) {
    if (Orvanta* facade = Orvanta::Instance(world_)) facade->log(message);
}

// Without a facade, logging counts as on, the same choice onDependencies makes for the
// SDKEnableFirebaseLogs default.
bool FirebaseManager::firebaseLogsOn() {
    Orvanta* facade = Orvanta::Instance(world_);
    return !facade || facade->enableFirebaseLogs;
}

// Each call counts as one session, so it belongs once in a launch. A stored 4 becomes 5; with
// nothing stored, the member's initial 0 is the starting point and the first session is number 1.
void FirebaseManager::InitializeFirebase() {
    engine::SaveStore& store = world_.store();
    const int counted = store.getInt("SDKsessionNumber", SDKsessionNumber);
    SDKsessionNumber = counted + 1;
    store.setInt("SDKsessionNumber", SDKsessionNumber);
    say("User Session No is " + std::to_string(SDKsessionNumber));

    // The answer may come on a worker thread: it only sets the shared atomics,
    // which stay alive with the closure whatever happens to this manager.
    engine::orNull(world_.platform().dependencyCheck)
        .checkAndFixDependencies([shared = shared_](engine::DependencyStatus status) {
            // The status must be stored before the flag. Once update() sees the flag set, the
            // matching status is then visible to it; in the other order it could act on the
            // initial 0.
            shared->checkStatus.store(static_cast<int>(status));
            shared->checkAnswered.store(true);
        });
}

// The exchange reads and clears the flag in one step, so an answer is acted on once although this
// runs every frame.
void FirebaseManager::update() {
    if (shared_->checkAnswered.exchange(false))
        onDependencies(static_cast<engine::DependencyStatus>(shared_->checkStatus.load()));
}

// Splits the start-up in two. Any status but Available skips the remote configuration and leaves
// FirebaseOkToUse as it is; Available goes on to register the defaults.
void FirebaseManager::onDependencies(engine::DependencyStatus status) {
    if (status != engine::DependencyStatus::Available) {
        engine::logError(
            concat({"Could not resolve all Firebase dependencies: ", engine::dependencyStatusName(status)}));
        // fetchCompletion, which does these steps on the other path, is not reached from here. The
        // ad request, the internet check and the other services are therefore set going directly,
        // with the switches at their local values.
        if (AdNetworkStarter* starter = AdNetworkStarter::Chosen(world_)) starter->startRequest = true;
        if (Orvanta* facade = Orvanta::Instance(world_)) facade->isInternetAvailable();
        startOtherServices(false);
        return;
    }

    // Read from the facade now, after its start has reset its fields.
    Orvanta* facade = Orvanta::Instance(world_);
    // May be null when no scene holds a review manager.
    GooglePlayReviewManager* review = GooglePlayReviewManager::Instance(world_);
    // Without the review manager in the scene, its field's code default.
    const bool inAppReview = review ? review->EnableInAppReview : true;
    // The two log switches, quality control and the review switch start from their current
    // settings, so a key the server does not set gives them back unchanged. The other entries are
    // constants, and fetchCompletion copies those over whatever the facade holds.
    defaults = std::make_unique<Defaults>();
    *defaults = {
        {"SDKEnableLogs", facade ? facade->EnableLogs : true},
        {"SDKTestMode", false},
        {"SDKEnableQualityControl", facade ? facade->EnableQualityControl : false},
        {"SDKEnableInAppReview", inAppReview},
        {"SDKEnableFirebaseLogs", facade ? facade->enableFirebaseLogs : true},
        {"SDKmaxWaitToShowOpenAd", int64_t{7}},
        {"UserReviewLevelNo", int64_t{5}},
        {"SDKisBannerAdmob", false},
        {"SDKisOpenAdsAdmob", false},
        {"SDKEnableForceUpdate", false},
        {"SDKEnableNoInternetCheck", false},
        {"SDKareIntertitialsAdmob", false},
        {"SDKareRewardedAdmob", false},
        {"isRVInterAdmob", false},
    };
    if (!defaults) { // the service's own guard; the defaults were just built
        say("Firebase Default Set Values Funtion is Null, is this intentional?");
    } else {
        // The hook can add or change entries and has to run before setDefaults is given the list.
        // A hook installed after this point has no effect on this registration.
        if (customRemoteValuesFuntion) customRemoteValuesFuntion(*defaults);
        say("Custom Default Values Set.");
    }
    // A weak pointer is enough here, as the answer comes on the main thread: either the lock fails
    // or owner is null, and the chain simply ends.
    std::weak_ptr<Shared> weak = shared_;
    engine::orNull(world_.platform().remoteConfig).setDefaults(*defaults, [weak](bool, std::string_view) {
        if (auto shared = weak.lock(); shared && shared->owner) shared->owner->onDefaultsRegistered();
    });
}

void FirebaseManager::onDefaultsRegistered() {
    // From here events are sent and the getters read the remote configuration, before anything is
    // fetched and whatever result setDefaults reported.
    FirebaseOkToUse = true;
    say("Firebase is ready");
    Orvanta* facade = Orvanta::Instance(world_);
    // With no facade, or with GetValuesFromFirebase off, the chain ends here and the facade's
    // switches keep their local values.
    if (!facade || !facade->GetValuesFromFirebase) return;
    std::weak_ptr<Shared> weak = shared_;
    // The cast turns the 12 hours into 43200 seconds, the unit the fetch is given.
    engine::orNull(world_.platform().remoteConfig)
        .fetch(std::chrono::duration_cast<std::chrono::seconds>(kCacheExpiry),
               [weak](bool, std::string_view) {
                   // A failed fetch goes on as well: the values are the last activated ones, or the defaults.
                   if (auto shared = weak.lock(); shared && shared->owner) shared->owner->onFetched();
               });
}

// Fetched values do not show up in value() until they are activated, so the switches are read from
// the activation's answer and not right after the fetch.
void FirebaseManager::onFetched() {
    std::weak_ptr<Shared> weak = shared_;
    engine::orNull(world_.platform().remoteConfig).activate([weak](bool ok, std::string_view error) {
        auto shared = weak.lock();
        if (!shared || !shared->owner) return;
        if (!ok) {
            engine::logError(concat({"remote configuration: the fetched values could not be activated (",
                                     error, "); the remote switches stay as they are"}));
            return;
        }
        shared->owner->fetchCompletion();
    });
}

// Applies the activated values in a fixed order: the facade's switches, the game's hook, the test
// ad units, then the other services and the ad request. What starts last thus finds the switches
// already in place, so new switches belong above startOtherServices.
void FirebaseManager::fetchCompletion() {
    engine::RemoteConfig& remote = engine::orNull(world_.platform().remoteConfig);
    const auto on = [&](const char* key) { return remote.value(key).asBool(); };
    // asLong gives 64 bits and the cast narrows them to int, so the numbers set for these keys
    // have to stay within int's range.
    const auto number = [&](const char* key) { return static_cast<int>(remote.value(key).asLong()); };

    Orvanta* facade = Orvanta::Instance(world_);
    if (facade) {
        facade->EnableLogs = on("SDKEnableLogs");
        facade->isTestModeEnabled = on("SDKTestMode");
        facade->EnableQualityControl = on("SDKEnableQualityControl");
    }
    // Both review routines test this flag again when they begin, so turning it off here also stops
    // a review that has not started yet.
    if (GooglePlayReviewManager* review = GooglePlayReviewManager::Instance(world_))
        review->EnableInAppReview = on("SDKEnableInAppReview");
    if (facade) {
        facade->enableFirebaseLogs = on("SDKEnableFirebaseLogs");
        facade->maxWaitToShowOpenAd = static_cast<float>(number("SDKmaxWaitToShowOpenAd"));
        facade->UserReviewLevelNo = number("UserReviewLevelNo");
        facade->isBannerAdmob = on("SDKisBannerAdmob");
        facade->isOpenAdsAdmob = on("SDKisOpenAdsAdmob");
        facade->EnableForceUpdate = on("SDKEnableForceUpdate");
        facade->EnableNoInternetCheck = on("SDKEnableNoInternetCheck");
        facade->areIntertitialsAdmob = on("SDKareIntertitialsAdmob");
        facade->areRewardedAdmob = on("SDKareRewardedAdmob");
        facade->isRVInterAdmob = on("isRVInterAdmob");
    }

    // Runs once the facade holds the new switches and before the services start, so the game can
    // read the new values and still adjust the facade in time.
    if (setGameLogicRemoteValuesFuntion) setGameLogicRemoteValuesFuntion();

    // Built from the remote configuration and not from the facade, so it shows the values received
    // even if the hook has just changed a facade field.
    std::string summary = "Remote Values:";
    for (const char* key : kRemoteKeys) {
        const engine::RemoteConfigValue value = remote.value(key);
        // These two keys hold numbers and the rest of the list holds switches, giving parts such
        // as " UserReviewLevelNo=5" and " SDKTestMode=false". The string_view makes the comparison
        // go by text; two plain char pointers would be compared by address. A new numeric key has
        // to be added here as well.
        const bool isNumber =
            std::string_view(key) == "SDKmaxWaitToShowOpenAd" || std::string_view(key) == "UserReviewLevelNo";
        summary += concat(
            {" ", key, "=", isNumber ? std::to_string(value.asLong()) : (value.asBool() ? "true" : "false")});
    }
    say(summary);

    // Replaces the facade's own unit ids, and must come before the rewarded interstitials are
    // enabled and the ad request is released below. It tests the facade's field, so a change made
    // by the hook counts.
    if (facade && facade->isTestModeEnabled) {
        facade->AdmobRVideoID = kTestRewardedVideoUnit;
        facade->AdmobRVInterID = kTestRewardedInterstitialUnit;
    }
    startOtherServices(true);
    if (facade && facade->isRVInterAdmob) facade->enabelRVInterAds();
    // Raised after the unit ids and switches are final, so the request does not begin with the
    // earlier ones.
    if (AdNetworkStarter* starter = AdNetworkStarter::Chosen(world_)) starter->startRequest = true;
    if (facade) facade->isInternetAvailable();
}

// Called on both outcomes of the dependency check. ByteBrew is started the same way each time,
// while AppsFlyer is told whether the dependencies were available.
void FirebaseManager::startOtherServices(bool firebaseAvailable) {
    Orvanta_ByteBrew(world_).initByteBrew();
    if (Orvanta_AppsFlyer* appsFlyer = Orvanta_AppsFlyer::Instance(world_))
        appsFlyer->initAppsFlyer(firebaseAvailable);
    else
        say("AppsFlyer Obj is Not Added to Scene."); // as an instance made without a scene object says
}

// Serves two backends under separate rules. ByteBrew gets the event whenever it is initialized,
// even with Firebase logging off; the analytics backend gets it only when logging is on and
// FirebaseOkToUse is true.
void FirebaseManager::logEvent(std::string_view name) {
    engine::GameAnalytics& byteBrew = engine::orNull(world_.platform().gameAnalytics);
    if (byteBrew.isInitialized()) byteBrew.newCustomEvent(name);
    if (!firebaseLogsOn()) {
        say(kLogsDisabled);
    } else if (FirebaseOkToUse) {
        // The pointer is tested because a platform may come without analytics, unlike the services
        // here that are taken through orNull.
        if (engine::Analytics* analytics = world_.platform().analytics) analytics->logEvent(name);
        say(concat({"FBEvent Loged: ", name}));
    } else {
        say(kNotReady);
    }
}

// Follows the same two rules as logEvent, with one text parameter added. An empty parameter name
// sends the bare event to both backends.
void FirebaseManager::logEventWithStringValueParameter(std::string_view name, std::string_view parameter,
                                                       std::string_view value) {
    engine::GameAnalytics& byteBrew = engine::orNull(world_.platform().gameAnalytics);
    if (byteBrew.isInitialized()) {
        if (parameter.empty())
            byteBrew.newCustomEvent(name);
        else
            byteBrew.newCustomEvent(name, {{std::string(parameter), std::string(value)}});
    }
    if (!firebaseLogsOn()) {
        say(kLogsDisabled);
    } else if (FirebaseOkToUse) {
        engine::Analytics* analytics = world_.platform().analytics;
        // An empty value also drops the parameter here, while ByteBrew above still gets it. With
        // parameter "item" and value "", ByteBrew receives item with empty text and analytics
        // receives the name alone.
        if (parameter.empty() || value.empty()) {
            if (analytics) analytics->logEvent(name);
        } else {
            if (analytics) analytics->logEvent(name, {{parameter, value}});
            say(concat({"FBEvent Loged Parameterized: ", name, " ", parameter, " ", value}));
        }
    } else {
        say(kNotReady);
    }
}

// Goes to the analytics backend alone; ByteBrew is not called. Only the parameter name is tested
// for being empty, so a value of 0 is sent like any other number.
void FirebaseManager::logEventWithIntValueParameter(std::string_view name, std::string_view parameter,
                                                    int value) {
    if (!firebaseLogsOn()) {
        say(kLogsDisabled);
    } else if (FirebaseOkToUse) {
        engine::Analytics* analytics = world_.platform().analytics;
        if (parameter.empty()) {
            if (analytics) analytics->logEvent(name);
        } else {
            if (analytics) analytics->logEvent(name, {{parameter, value}});
            say(concat({"FBEvent Loged Parameterized: ", name, " ", parameter, " ", std::to_string(value)}));
        }
    } else {
        say(kNotReady);
    }
}

// The status becomes the event name and the rest its parameters. Failing Boss level 12 on time
// sends LevelFailed with LevelType Boss, LevelNo 12 and LevelFailReason OutOfTime.
void FirebaseManager::logLevelProgression(LevelStatus status, LevelType type, int number,
                                          LevelFailReason reason) {
    say(concat({"ProgressionEvent::", enumName(status), ":", enumName(type), ":", std::to_string(number),
                ": ", enumName(reason)}));
    // Remembered before the logging checks, because the ad events report this level even if this
    // event itself is not sent. Until the first call they carry -1 and "Default".
    currentLevelNumber = number;
    currentLevelType = enumName(type);
    if (!firebaseLogsOn()) {
        say(kLogsDisabled);
    } else if (FirebaseOkToUse) {
        if (engine::Analytics* analytics = world_.platform().analytics)
            analytics->logEvent(
                enumName(status),
                {{"LevelType", enumName(type)}, {"LevelNo", number}, {"LevelFailReason", enumName(reason)}});
    } else {
        say(kHasIssues);
    }
}

// Sends one mediation ad event, named after the status and tagged with the level last given to
// logLevelProgression.
void FirebaseManager::logMaxAdData(AdStatus status, AdFormats format, std::string_view placement,
                                   const engine::MediationAdInfo* info) {
    if (!firebaseLogsOn()) {
        say(kLogsDisabled);
        return;
    }
    if (!FirebaseOkToUse) {
        say(kHasIssues);
        return;
    }
    const bool request = status == AdStatus::AdRequest;
    // A request is made before there is an ad to describe, so only that status may come without
    // info. This check is what allows the info reads further down.
    if (!request && !info) {
        say("Critical Issue Found, Max Data is Null and AdStatus is no Requesting. Check Integration.");
        return;
    }
    engine::Analytics* analytics = world_.platform().analytics;
    // A request is reported without ad details: placement and info are not used, even when the
    // caller supplies them.
    if (request) {
        if (analytics)
            analytics->logEvent(enumName(status), {{"Placeholder", kNotApplicable},
                                                   {"LevelNo", currentLevelNumber},
                                                   {"AdSource", kNotApplicable},
                                                   {"AdPlatform", "Max"},
                                                   {"AdUnitName", kNotApplicable},
                                                   {"Currency", "USD"},
                                                   {"Revenue", kNotApplicable},
                                                   {"LevelNo", currentLevelNumber},
                                                   {"LevelType", currentLevelType},
                                                   {"AdFormat", enumName(format)}});
        say("Max Request Data Log Successful");
        return;
    }
    if (analytics)
        analytics->logEvent(enumName(status), {{"Placeholder", placement},
                                               {"LevelNo", currentLevelNumber},
                                               {"AdSource", info->networkName},
                                               {"AdPlatform", "Max"},
                                               {"AdUnitName", info->adUnitIdentifier},
                                               {"Currency", "USD"},
                                               {"Revenue", info->revenue},
                                               {"LevelNo", currentLevelNumber},
                                               {"LevelType", currentLevelType},
                                               {"AdFormat", enumName(format)}});
    say("Max Ad Data Log Successful");
}

// The Admob counterpart of logMaxAdData. A missing value is no reason to drop the event here; the
// affected parameters are filled with the placeholder text.
void FirebaseManager::logAdmobData(AdStatus status, AdFormats format, const std::string* placement,
                                   const engine::AdValue* value) {
    if (!firebaseLogsOn()) {
        say(kLogsDisabled);
        return;
    }
    if (!FirebaseOkToUse) {
        say(kHasIssues);
        return;
    }
    // Only a null placement turns into the placeholder text; an empty string is sent as it is. The
    // view points into the caller's string, which has to stay unchanged during the call.
    const std::string_view where =
        placement ? std::string_view(*placement) : std::string_view(kNotApplicable);
    // AdPaid without a value is handled like an unpaid status, so the paid branch can read value
    // freely.
    const bool paid = status == AdStatus::AdPaid && value;
    // The network reports micros; the revenue is worked out in single precision.
    const float revenue = paid ? static_cast<float>(value->valueMicros) / 1000000.0f : 0.0f;
    engine::Analytics* analytics = world_.platform().analytics;
    if (analytics) {
        // The branches differ in Currency and Revenue: a paid event carries a currency code and a
        // number, any other carries text in both places. Keep the remaining parameters the same in
        // the two lists.
        if (paid)
            analytics->logEvent(enumName(status), {{"Placeholder", where},
                                                   {"LevelNo", currentLevelNumber},
                                                   {"AdSource", kNotApplicable},
                                                   {"AdPlatform", "Admob"},
                                                   {"AdUnitName", kNotApplicable},
                                                   {"Currency", value->currencyCode},
                                                   {"Revenue", revenue},
                                                   {"LevelNo", currentLevelNumber},
                                                   {"LevelType", currentLevelType},
                                                   {"AdFormat", enumName(format)}});
        else
            analytics->logEvent(enumName(status), {{"Placeholder", where},
                                                   {"LevelNo", currentLevelNumber},
                                                   {"AdSource", kNotApplicable},
                                                   {"AdPlatform", "Admob"},
                                                   {"AdUnitName", kNotApplicable},
                                                   {"Currency", kNotApplicable},
                                                   {"Revenue", kNotApplicable},
                                                   {"LevelNo", currentLevelNumber},
                                                   {"LevelType", currentLevelType},
                                                   {"AdFormat", enumName(format)}});
    }
    say("Admob Ad Data Log Successful");
}

// The fallback counts only while FirebaseOkToUse is false. After that the configuration's own
// answer is returned, even for a key it does not know, so a game key that needs a particular
// default should be registered through the defaults hook.
int64_t FirebaseManager::getRemoteLong(std::string_view key, int64_t fallback) {
    if (!FirebaseOkToUse) return fallback;
    const int64_t value = engine::orNull(world_.platform().remoteConfig).value(key).asLong();
    say(concat({"Getting Remote Value for Key: ", key, " Value:", std::to_string(value)}));
    return value;
}

// Uses the fallback under the same condition as getRemoteLong.
bool FirebaseManager::getRemoteValuebool(std::string_view key, bool fallback) {
    if (!FirebaseOkToUse) return fallback;
    const bool value = engine::orNull(world_.platform().remoteConfig).value(key).asBool();
    say(concat({"Getting Remote Value for Key: ", key, " Value:", value ? "true" : "false"}));
    return value;
}

// The double and string getters log the caller's default, not the value read.
double FirebaseManager::getValueDouble(std::string_view key, double fallback) {
    if (!FirebaseOkToUse) return fallback;
    const double value = engine::orNull(world_.platform().remoteConfig).value(key).asDouble();
    say(concat({"Getting Remote Value for Key: ", key, " Value:", decimal(fallback)}));
    return value;
}

// Both paths return an owned string, so the result does not depend on the view passed as fallback.
std::string FirebaseManager::getValueString(std::string_view key, std::string_view fallback) {
    if (!FirebaseOkToUse) return std::string(fallback);
    std::string value = engine::orNull(world_.platform().remoteConfig).value(key).text;
    say(concat({"Getting Remote Value for Key: ", key, " Value:", fallback}));
    return value;
}

// Replaces both hooks at once, and an empty function removes one, as each is tested before it is
// called. They are kept after use, so whatever they capture must live as long as the manager or
// until they are replaced.
void FirebaseManager::setFirebaseRemoteValuesGameLogicFN(DefaultsHook defaultsHook, Hook afterFetch) {
    customRemoteValuesFuntion = std::move(defaultsHook);
    setGameLogicRemoteValuesFuntion = std::move(afterFetch);
}

// These names are sent as parameter values and kept in currentLevelType, so changing a spelling
// changes the reported data. The return after the switch covers a number cast to the enum that
// matches no enumerator.
const char* enumName(FirebaseManager::LevelType value) {
    switch (value) {
    case FirebaseManager::LevelType::Classic:
        return "Classic";
    case FirebaseManager::LevelType::Boss:
        return "Boss";
    case FirebaseManager::LevelType::Multiplayer:
        return "Multiplayer";
    case FirebaseManager::LevelType::Challenge:
        return "Challenge";
    }
    return "Classic";
}
// logLevelProgression uses the result as the event name itself, so each status is reported as an
// event of its own.
const char* enumName(FirebaseManager::LevelStatus value) {
    switch (value) {
    case FirebaseManager::LevelStatus::LevelStart:
        return "LevelStart";
    case FirebaseManager::LevelStatus::LevelFailed:
        return "LevelFailed";
    case FirebaseManager::LevelStatus::LevelComplete:
        return "LevelComplete";
    case FirebaseManager::LevelStatus::LevelSkip:
        return "LevelSkip";
    }
    return "LevelStart";
}
// A value outside the enum reads as NotApplicable, the same as a level event without a reason.
const char* enumName(FirebaseManager::LevelFailReason value) {
    switch (value) {
    case FirebaseManager::LevelFailReason::NotApplicable:
        return "NotApplicable";
    case FirebaseManager::LevelFailReason::OutOfTime:
        return "OutOfTime";
    case FirebaseManager::LevelFailReason::OutOfMoves:
        return "OutOfMoves";
    case FirebaseManager::LevelFailReason::Collided:
        return "Collided";
    }
    return "NotApplicable";
}
// Gives the event name for both ad logging methods.
const char* enumName(FirebaseManager::AdStatus value) {
    switch (value) {
    case FirebaseManager::AdStatus::AdRequest:
        return "AdRequest";
    case FirebaseManager::AdStatus::AdImpression:
        return "AdImpression";
    case FirebaseManager::AdStatus::AdClick:
        return "AdClick";
    case FirebaseManager::AdStatus::AdPaid:
        return "AdPaid";
    }
    return "AdRequest";
}
// The enumerators start at 4, so a 0 cast to this type matches no case and takes the last return.
const char* enumName(FirebaseManager::AdFormats value) {
    switch (value) {
    case FirebaseManager::AdFormats::RewardedVideo:
        return "RewardedVideo";
    case FirebaseManager::AdFormats::RewardedInterestitial:
        return "RewardedInterestitial";
    }
    return "RewardedVideo";
}
