// The facade's rewarded-video requests.
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/services/AdmobRVInter.h"
#include "game/services/Orvanta.h"
#include "game/services/RVManager.h"

namespace {

constexpr std::string_view kNotInitialized =
    "!!!!SDK is not Initialized. Make sure you have called init funtion.!!!";

} // namespace

// Passes both callbacks on to RVManager, or refuses by running the failure callback, when there is
// one, before returning.
void Orvanta::showRewardedVideoAds(std::string_view placement, Callback completion, Callback failure) {
    Placeholder_RV = placement;
    // The facade's initialise() sets this flag as its last step but one; until then a request is
    // refused.
    if (!SDKInitCallSent) {
        // Too early for a video, not a reason to end the game.
        log(kNotInitialized);
        if (failure) failure();
        return;
    }
    // The answer is ignored: the call is made for the event and log line it produces when offline.
    isInternetAvailable();
    if (RVManager* videos = RVManager::Instance(world())) {
        videos->showRewardedVideoAds(std::move(completion), std::move(failure));
        return;
    }
    log("RVManager is not in the loaded scenes: no rewarded video can be shown.");
    // Still usable here, since the callbacks are moved away only in the branch that found a
    // manager.
    if (failure) failure();
}

void Orvanta::showRVInter(std::string_view placement, Callback completion, Callback failure) {
    Placeholder_RVInter = placement;
    if (!SDKInitCallSent) {
        log(kNotInitialized);
        if (failure) failure();
        return;
    }
    isInternetAvailable();
    // With the switch off, an ordinary rewarded video takes the request, and the placement is then
    // stored in Placeholder_RV as well.
    if (!isRVInterAdmob) {
        showRewardedVideoAds(placement, std::move(completion), std::move(failure));
        return;
    }
    if (AdmobRVInter* interstitials = AdmobRVInter::Instance(world())) {
        interstitials->showAdmobRVInter(placement, std::move(completion), std::move(failure));
        return;
    }
    log("AdmobRVInter is not in the loaded scenes: no rewarded interstitial can be shown.");
    if (failure) failure();
}

bool Orvanta::isRewardedVideoAvailable() {
    RVManager* videos = RVManager::Instance(world());
    // A missing manager counts as no video available.
    return videos && videos->isRewardedVideoAdAvailable();
}

bool Orvanta::isRewardedInterestitialAvailble() {
    AdmobRVInter* interstitials = AdmobRVInter::Instance(world());
    return interstitials && interstitials->isRewardedIntertitialAvailable();
}

void Orvanta::enabelRVInterAds() {
    if (RVInterObj) RVInterObj->setActive(true);
}
