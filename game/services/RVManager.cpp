/*
 * Loads and shows rewarded videos through AdMob or the mediation network, as the facade's
 * areRewardedAdmob says at each call, and reports requests, impressions, clicks and revenue to the
 * analytics helpers. showRewardedVideoAds stores the completion, and the network's reward callback
 * later sets rewardedVideoAdisCompleted. Then the paths part: an AdMob close raises
 * rewardedVideoAdClosed, which update picks up, while a mediation close is settled at once in
 * onMaxHidden. Both paths run the completion through runCompletion, and both request the next
 * video on closing. The mediation events arrive only if start subscribed to them.
 */
#include "game/services/RVManager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/world.h"
#include "engine/platform/analytics.h"
#include "engine/platform/platform_services.h"
#include "engine/routine/delayed_fn.h"
#include "game/services/FirebaseManager.h"
#include "game/services/Orvanta.h"
#include "game/services/Orvanta_Adjust.h"
#include "game/services/Orvanta_AppsFlyer.h"
#include "game/services/Orvanta_ByteBrew.h"
#include "game/services/ServiceInstances.h"

namespace {

using AdStatus = FirebaseManager::AdStatus;
constexpr FirebaseManager::AdFormats kFormat = FirebaseManager::AdFormats::RewardedVideo;

} // namespace

RVManager* RVManager::Instance(engine::World& world) {
    ServiceInstances& services = ServiceInstances::of(world);
    // A search that finds nothing leaves the slot null, so the next call searches the scenes
    // again; a hit is kept until onDestroy clears it.
    if (!services.RVManager_Instance) services.RVManager_Instance = findFirstInScenes<RVManager>(world);
    return services.RVManager_Instance;
}

void RVManager::awake() {}

void RVManager::start() {
    // The switch as it is now, before the remote values: a device switched to
    // the second network later keeps these subscriptions, unused.
    Orvanta* facade = Orvanta::Instance(world());
    if (facade && !facade->areRewardedAdmob) subscribeMax();
}

// A zero token means that start never subscribed, so there is nothing to take back from the
// mediation network.
void RVManager::onDestroy() {
    // The networks belong to the app and outlive this world.
    if (maxSubscription_) engine::orNull(world().platform().mediationAds).unsubscribe(maxSubscription_);
    maxSubscription_ = 0;
    // The ad is shared, so reset alone may not destroy it. Emptying its events first makes sure
    // that no handler holding this component's pointer is left in it.
    if (rewardedVideoAd) rewardedVideoAd->events = {};
    rewardedVideoAd.reset();
    ServiceInstances& services = ServiceInstances::of(world());
    // Clears the slot only when it holds this object, so that destroying a second manager does not
    // unregister the first.
    if (services.RVManager_Instance == this) services.RVManager_Instance = nullptr;
}

void RVManager::say(std::string_view message) {
    if (Orvanta* facade = Orvanta::Instance(world())) facade->log(message);
}

void RVManager::runCompletion() {
    // Taken out first: the completion may ask for the next video.
    Callback completion = std::move(rewardedVideoAdCallbackAction);
    // A moved-from std::function has an unspecified value, so it is emptied by hand; update and
    // onMaxHidden test it to see whether a completion is waiting.
    rewardedVideoAdCallbackAction = nullptr;
    if (completion) completion();
}

void RVManager::update() {
    if (!rewardedVideoAdClosed) return;
    // A close without an earned reward, or without a stored completion, uses up the closed flag
    // and runs nothing. A completion that was stored stays until the next successful show replaces
    // it.
    if (!rewardedVideoAdCallbackAction || !rewardedVideoAdisCompleted) {
        rewardedVideoAdClosed = false;
        say("Rewarded Video Ad is not completed or callback is Null.");
        return;
    }
    // Both flags are lowered before the completion runs, because it may show another video, whose
    // own reward and close must not be wiped afterwards.
    rewardedVideoAdisCompleted = false;
    rewardedVideoAdClosed = false;
    runCompletion();
}

// Either a ready video is shown and the completion is kept, or the failure runs and a load begins
// for a later try. Without a facade or an initialized SDK it returns early and calls neither
// callback.
void RVManager::showRewardedVideoAds(Callback completion, Callback failure) {
    Orvanta* facade = Orvanta::Instance(world());
    if (!facade || !facade->AdsSDKInitialized) {
        say("SDK is not Initialized. Make sure you have called init function.");
        return;
    }
    if (facade->areRewardedAdmob) {
        if (rewardedVideoAd && rewardedVideoAd->canShowAd()) {
            rewardedVideoAdCallbackAction = std::move(completion);
            // This callback is handed to show and is not part of the ad's events, so clearing
            // those does not cancel it. The lifetime reference guards the member access instead.
            const engine::LifetimeRef alive = lifetime();
            rewardedVideoAd->show([this, alive] {
                if (alive.alive()) rewardedVideoAdisCompleted = true;
            });
            return;
        }
    } else {
        engine::MediationAds& max = engine::orNull(world().platform().mediationAds);
        if (max.isRewardedAdReady(facade->ApplovoinRewardedVideoUnitID)) {
            max.showRewardedAd(facade->ApplovoinRewardedVideoUnitID);
            rewardedVideoAdCallbackAction = std::move(completion);
            return;
        }
    }
    if (failure) failure();
    loadRewardedVideoAds();
}

// A query with a side effect: each answer of false, once there is a facade, also starts a load. A
// caller that polls it every frame would send a new request every frame.
bool RVManager::isRewardedVideoAdAvailable() {
    Orvanta* facade = Orvanta::Instance(world());
    if (!facade) return false;
    if (facade->areRewardedAdmob) {
        if (rewardedVideoAd && rewardedVideoAd->canShowAd()) return true;
        loadRewardedVideoAds();
        say("Admob RewardedAd is Null");
        return false;
    }
    if (engine::orNull(world().platform().mediationAds)
            .isRewardedAdReady(facade->ApplovoinRewardedVideoUnitID))
        return true;
    loadRewardedVideoAds();
    return false;
}

// Requests one video from the chosen network and returns before the result is known. A mediation
// result comes back through the events set in subscribeMax, an AdMob result through the lambda
// below. The request is reported first, so it is counted even if the load fails.
void RVManager::loadRewardedVideoAds() {
    Orvanta* facade = Orvanta::Instance(world());
    if (!facade) return;
    FirebaseManager& firebase = FirebaseManager::Instance(world());
    if (!facade->areRewardedAdmob) {
        firebase.logMaxAdData(AdStatus::AdRequest, kFormat, "", nullptr);
        engine::orNull(world().platform().mediationAds).loadRewardedAd(facade->ApplovoinRewardedVideoUnitID);
        return;
    }
    firebase.logAdmobData(AdStatus::AdRequest, kFormat, nullptr, nullptr);
    if (rewardedVideoAd) {
        // The handlers go before destroy, so that nothing the old ad still reports can reach this
        // component.
        rewardedVideoAd->events = {};
        rewardedVideoAd->destroy();
        rewardedVideoAd.reset();
    }
    const engine::LifetimeRef alive = lifetime();
    engine::orNull(world().platform().mobileAds)
        .loadRewarded(facade->AdmobRVideoID,
                      [this, alive](std::shared_ptr<engine::FullScreenAd> ad, const engine::AdError* error) {
                          // A load can finish after this component is gone, so the lifetime is
                          // tested before any member is touched, say included.
                          if (!alive.alive()) return;
                          say("Loading RewardedVideoAd");
                          // An AdMob failure schedules no retry, unlike onMaxLoadFailed; the next
                          // request waits for another call to loadRewardedVideoAds.
                          if (error || !ad) {
                              say(std::string("HandleRewardedAdFailedToLoad event received with message: ") +
                                  (error ? error->message : std::string("no ad")));
                              return;
                          }
                          // Two loads may overlap, because each call starts one. The later result
                          // replaces the earlier ad, which first loses its handlers.
                          if (rewardedVideoAd) rewardedVideoAd->events = {};
                          rewardedVideoAd = std::move(ad);
                          say("HandleRewardedVideoAdLoaded event received");
                          attachAdmobHandlers();
                      });
}

void RVManager::attachAdmobHandlers() {
    // Cleared in onDestroy and before the ad is let go, so `this` is alive
    // whenever one runs.
    engine::FullScreenAd::Events& e = rewardedVideoAd->events;
    // The impression is reported when the ad opens. The impressionRecorded handler below only
    // writes a log line, so reporting there as well would count one view twice.
    e.opened = [this] {
        say("HandleRewardedAdOpening event received for RV");
        Orvanta* facade = Orvanta::Instance(world());
        if (!facade) return;
        FirebaseManager::Instance(world()).logAdmobData(AdStatus::AdImpression, kFormat,
                                                        &facade->Placeholder_RV, nullptr);
        Orvanta_ByteBrew(world()).trackRVAd(facade->Placeholder_RV, "DefaultAdmobRVID", "Admob");
    };
    e.closed = [this] {
        say("HandleRewardedVideoAdClosed event received");
        loadRewardedVideoAds();
        rewardedVideoAdClosed = true;
    };
    e.impressionRecorded = [this] { say("HandleRewardedAdImpressionRecorded event received"); };
    e.clicked = [this] {
        say("HandleRewardedVideoAdClicked event received");
        if (Orvanta* facade = Orvanta::Instance(world()))
            FirebaseManager::Instance(world()).logAdmobData(AdStatus::AdClick, kFormat,
                                                            &facade->Placeholder_RV, nullptr);
    };
    e.failedToOpen = [this](const engine::AdError& error) {
        say("HandleRewardedAdFailedToShow event received with message: " + error.message);
    };
    e.paid = [this](const engine::AdValue& value) {
        say("Admob Ad Paid.");
        onPaid(&value, nullptr);
    };
}

// Exactly one of the two pointers must be set. A null admobValue selects the mediation branch,
// which reads maxData without testing it.
void RVManager::onPaid(const engine::AdValue* admobValue, const engine::MediationAdInfo* maxData) {
    Orvanta* facade = Orvanta::Instance(world());
    if (!facade) return;
    FirebaseManager& firebase = FirebaseManager::Instance(world());
    Orvanta_AppsFlyer* appsFlyer = Orvanta_AppsFlyer::Instance(world());
    // Passes on whichever value is set. A missing AppsFlyer companion costs only this step: the
    // message is logged and the other reports still go out.
    auto attribution = [&] {
        if (!appsFlyer) {
            facade->log("Either AppsFlyer SDK is not Inited or AppsFlyer Orvanta Obj is Not Placed in Scene");
            return;
        }
        if (admobValue) appsFlyer->trackAdmobRevenue(*admobValue);
        if (maxData) appsFlyer->trackMaxRevenue(*maxData);
    };
    if (admobValue) {
        // Logged only while the session number is at most 1: a video paid in session 1 counts, one
        // in session 2 does not.
        if (facade->getSessionNumber() <= 1) facade->logEvent("D0_RV_Imp");
        firebase.logAdmobData(AdStatus::AdPaid, kFormat, &facade->Placeholder_RV, admobValue);
        attribution();
        Orvanta_Adjust().trackAdmobRevenue(*admobValue);
        return;
    }
    if (firebase.isFirebaseOkToUse())
        if (engine::Analytics* analytics = world().platform().analytics)
            analytics->logEvent("ad_impression", {{"ad_platform", "AppLovin"},
                                                  {"ad_source", maxData->networkName},
                                                  {"ad_unit_name", maxData->adUnitIdentifier},
                                                  {"ad_format", maxData->adFormat},
                                                  {"value", maxData->revenue},
                                                  {"currency", "USD"}});
    attribution();
    Orvanta_Adjust().trackMaxRevenue(*maxData);
    if (facade->getSessionNumber() <= 1) facade->logEvent("D0_RV_Imp");
    firebase.logMaxAdData(AdStatus::AdPaid, kFormat, facade->Placeholder_RV, maxData);
    say("OnAdRevenuePaidEvent done");
}

void RVManager::onMaxLoadFailed() {
    say("HandleRewardedAdFailedToLoad event received");
    ++retryAttempt;
    // The delay doubles with each failure up to a ceiling: the first gives 2, the second 4, the
    // sixth 64, and every later one stays at 64 because the exponent is capped at 6.
    retryDelay = std::pow(2.0, std::min(6, retryAttempt));
    invoke([this] { loadRewardedVideoAds(); }, retryDelay);
}

void RVManager::onMaxHidden() {
    say("HandleRewardedVideoAdClosed event received");
    loadRewardedVideoAds();
    if (rewardedVideoAdCallbackAction && rewardedVideoAdisCompleted) {
        // Lowered before the completion runs, so that a video it asks for starts without an earned
        // reward.
        rewardedVideoAdisCompleted = false;
        runCompletion();
    }
}

// Fills one set of handlers, hands it over to the mediation network and keeps the token that
// onDestroy needs to take it back.
void RVManager::subscribeMax() {
    // Unsubscribed in onDestroy, so `this` is alive whenever one runs.
    engine::MediationAds::RewardedEvents e;
    e.loaded = [this](const std::string&, const engine::MediationAdInfo&) {
        // The retry counter stays: the back-off grows over the whole process.
        say("HandleRewardedVideoAdLoaded event received");
    };
    e.loadFailed = [this](const std::string&, const engine::AdError&) { onMaxLoadFailed(); };
    e.displayed = [this](const std::string&, const engine::MediationAdInfo& info) {
        Orvanta* facade = Orvanta::Instance(world());
        if (!facade) return;
        FirebaseManager::Instance(world()).logMaxAdData(AdStatus::AdImpression, kFormat,
                                                        facade->Placeholder_RV, &info);
        Orvanta_ByteBrew(world()).trackRVAd(facade->Placeholder_RV, info.adUnitIdentifier, info.networkName);
    };
    e.hidden = [this](const std::string&, const engine::MediationAdInfo&) { onMaxHidden(); };
    e.displayFailed = [this](const std::string&, const engine::AdError&, const engine::MediationAdInfo&) {
        say("OnRewardedAdFailedToDisplayEvent");
    };
    // Only notes the reward. onMaxHidden looks at the flag once, so the reward has to arrive
    // before the hidden event for the completion to run.
    e.rewardReceived = [this](const std::string&, const engine::MediationAdInfo&) {
        rewardedVideoAdisCompleted = true;
    };
    e.revenuePaid = [this](const std::string&, const engine::MediationAdInfo& info) {
        // The pointer refers to the event's own argument, so onPaid must be done with it when it
        // returns.
        onPaid(nullptr, &info);
    };
    e.clicked = [this](const std::string&, const engine::MediationAdInfo& info) {
        if (Orvanta* facade = Orvanta::Instance(world()))
            FirebaseManager::Instance(world()).logMaxAdData(AdStatus::AdClick, kFormat,
                                                            facade->Placeholder_RV, &info);
    };
    maxSubscription_ = engine::orNull(world().platform().mediationAds).subscribeRewarded(std::move(e));
}
