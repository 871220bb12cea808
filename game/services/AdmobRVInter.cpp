/*
 * Loads one rewarded interstitial at a time, shows it on request and reports the outcome to the
 * caller. The ad's callbacks do not call the game's completion or failure directly: they set
 * atomic flags, and update() turns those into the stored callbacks and a delayed reload. A reward
 * is held in adRewarded until the ad closes, and the close decides between completion and failure.
 * Load, payment, impression and click are also reported to the analytics services along the way.
 */
#include "game/services/AdmobRVInter.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/world.h"
#include "engine/platform/platform_services.h"
#include "engine/routine/delayed_fn.h"
#include "game/services/FirebaseManager.h"
#include "game/services/Orvanta.h"
#include "game/services/Orvanta_AppsFlyer.h"
#include "game/services/Orvanta_ByteBrew.h"
#include "game/services/ServiceInstances.h"

namespace {

using AdStatus = FirebaseManager::AdStatus;
constexpr FirebaseManager::AdFormats kFormat = FirebaseManager::AdFormats::RewardedInterestitial;

} // namespace

AdmobRVInter* AdmobRVInter::Instance(engine::World& world) {
    ServiceInstances& services = ServiceInstances::of(world);
    // Searched for on first use and then cached; onDestroy() clears the cache, so a later call
    // searches again.
    if (!services.AdmobRVInter_Instance)
        services.AdmobRVInter_Instance = findFirstInScenes<AdmobRVInter>(world);
    return services.AdmobRVInter_Instance;
}

void AdmobRVInter::awake() {}

void AdmobRVInter::onDestroy() {
    // The network outlives this world: its ad must not call back into it.
    if (rewardedInterstitialAd) rewardedInterstitialAd->events = {};
    rewardedInterstitialAd.reset();
    ServiceInstances& services = ServiceInstances::of(world());
    if (services.AdmobRVInter_Instance == this) services.AdmobRVInter_Instance = nullptr;
}

void AdmobRVInter::say(std::string_view message) {
    if (Orvanta* facade = Orvanta::Instance(world())) facade->log(message);
}

void AdmobRVInter::update() {
    // Each flag is cleared before its callback runs, so a callback that starts another show can
    // raise it again without the new request being wiped.
    if (adCompleted) {
        adCompleted = false;
        if (rvCompletedCallBack) rvCompletedCallBack();
    }
    if (adFailed) {
        adFailed = false;
        if (rvFailedCallBack) rvFailedCallBack();
    }
    if (invokeLoadCall) {
        invokeLoadCall = false;
        ++retryAttempt;
        // The delay doubles with the attempt and is capped: attempt 1 gives 2, attempt 3 gives 8,
        // attempt 6 and later give 64.
        retryDelay = std::pow(2.0, std::min(6, retryAttempt));
        invoke([this] { loadAdmobRVInter(); }, retryDelay);
    }
}

void AdmobRVInter::showAdmobRVInter(std::string_view, Callback completion, Callback failure) {
    // Stored before the availability test, because the failure path below also reports through
    // them.
    rvCompletedCallBack = std::move(completion);
    rvFailedCallBack = std::move(failure);
    if (isRewardedIntertitialAvailable()) {
        const engine::LifetimeRef alive = lifetime();
        // Only notes the reward. The completion callback waits until the ad is closed, so the game
        // does not resume under a full-screen ad.
        rewardedInterstitialAd->show([this, alive] {
            if (alive.alive()) adRewarded = true;
        });
        return;
    }
    say("Admob RV Inter Failed to Show. Either it is Null of is not Able to Show. Trying to Load Again.");
    // The caller's failure callback is run by update(), not from within this call.
    adFailed = true;
    invokeLoadCall = true;
}

bool AdmobRVInter::isRewardedIntertitialAvailable() {
    return rewardedInterstitialAd && rewardedInterstitialAd->canShowAd();
}

// Needs the facade for the ad unit id; without one nothing is logged or requested. Any ad still
// held is discarded before the new request, so none is available until the answer arrives.
void AdmobRVInter::loadAdmobRVInter() {
    Orvanta* facade = Orvanta::Instance(world());
    if (!facade) return;
    FirebaseManager::Instance(world()).logAdmobData(AdStatus::AdRequest, kFormat, nullptr, nullptr);
    if (rewardedInterstitialAd) {
        // Handlers go first, so that destroying the ad cannot call back into this component.
        rewardedInterstitialAd->events = {};
        rewardedInterstitialAd->destroy();
        rewardedInterstitialAd.reset();
    }
    const engine::LifetimeRef alive = lifetime();
    engine::orNull(world().platform().mobileAds)
        .loadRewardedInterstitial(facade->AdmobRVInterID, [this,
                                                           alive](std::shared_ptr<engine::FullScreenAd> ad,
                                                                  const engine::AdError* error) {
            if (!alive.alive()) return;
            // A null ad counts as a failure even without an error, hence the "no ad" text for a
            // null error pointer.
            if (error || !ad) {
                say(std::string("rewarded interstitial ad failed to load an ad with error : ") +
                    (error ? error->message : std::string("no ad")));
                return;
            }
            // Two requests can be under way at once, and the later answer replaces the earlier ad;
            // the replaced one must not keep handlers pointing here.
            if (rewardedInterstitialAd) rewardedInterstitialAd->events = {};
            rewardedInterstitialAd = std::move(ad);
            say("Rewarded interstitial ad loaded with response : " + rewardedInterstitialAd->responseInfo());
            attachHandlers();
        });
}

// Must run after rewardedInterstitialAd is set, since it is dereferenced unchecked. The handlers
// belong to that one ad, so each newly loaded ad needs them attached again.
void AdmobRVInter::attachHandlers() {
    // Cleared in onDestroy and before the ad is let go, so `this` is alive
    // whenever one runs.
    engine::FullScreenAd::Events& e = rewardedInterstitialAd->events;
    e.paid = [this](const engine::AdValue& value) {
        // Logs the raw valueMicros figure, without converting it to whole currency units.
        say("Rewarded interstitial ad paid " + std::to_string(value.valueMicros) + " " + value.currencyCode +
            ".");
        Orvanta* facade = Orvanta::Instance(world());
        if (!facade) return;
        // A missing AppsFlyer object costs only that one report; the other two services are still
        // told of the payment.
        if (Orvanta_AppsFlyer* appsFlyer = Orvanta_AppsFlyer::Instance(world()))
            appsFlyer->trackAdmobRevenue(value);
        else
            facade->log("Either AppsFlyer SDK is not Inited or AppsFlyer Orvanta Obj is Not Placed in Scene");
        Orvanta_ByteBrew(world()).trackRVAd(facade->Placeholder_RVInter, facade->AdmobRVInterID, "Admob");
        FirebaseManager::Instance(world()).logAdmobData(AdStatus::AdPaid, kFormat,
                                                        &facade->Placeholder_RVInter, &value);
    };
    e.impressionRecorded = [this] {
        say("Rewarded interstitial ad recorded an impression.");
        if (Orvanta* facade = Orvanta::Instance(world()))
            FirebaseManager::Instance(world()).logAdmobData(AdStatus::AdImpression, kFormat,
                                                            &facade->Placeholder_RVInter, nullptr);
    };
    e.clicked = [this] {
        say("Rewarded interstitial ad was clicked.");
        if (Orvanta* facade = Orvanta::Instance(world()))
            FirebaseManager::Instance(world()).logAdmobData(AdStatus::AdClick, kFormat,
                                                            &facade->Placeholder_RVInter, nullptr);
    };
    e.closed = [this] {
        say("Rewarded interstitial ad full screen content closed.");
        // Closing without a reward, such as skipping early, counts as a failure. The flag is reset
        // so that this reward cannot complete the next ad.
        if (adRewarded) {
            adRewarded = false;
            adCompleted = true;
        } else {
            adFailed = true;
        }
        // Set for either outcome, as a shown ad is used up and the next show needs a new one.
        invokeLoadCall = true;
    };
    e.failedToOpen = [this](const engine::AdError& error) {
        // The ad never opened, so no close is relied on here: failure and reload are both
        // requested directly.
        adFailed = true;
        say("Rewarded interstitial ad failed to open full screen content with error : " + error.message);
        invokeLoadCall = true;
    };
}
