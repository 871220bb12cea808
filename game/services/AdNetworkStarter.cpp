/*
 * Brings up two ad SDKs one after the other and moves the game from the splash scene to the main
 * menu once. The update() method drives it: remote configuration and the ready handlers raise
 * atomic flags, and update() clears them and acts. A start request begins the splash wait, then
 * starts the variant's own network first; that network's ready handler asks for the hand-over and
 * starts the other network if the facade's switches call for it. Both variants share one
 * SplashHandOff per world, so a wait begun by one can be stopped by the other.
 */
#include "game/services/AdNetworkStarter.h"

#include <charconv>
#include <string>

#include "engine/core/field_visitor.h"
#include "engine/core/world.h"
#include "engine/platform/platform_services.h"
#include "engine/scene/scene_manager.h"
#include "game/services/AdmobRVInter.h"
#include "game/services/Orvanta.h"
#include "game/services/RVManager.h"
#include "game/services/ServiceInstances.h"

namespace {

// What both variants share in a world: the splash is handed over once, by
// whichever of them gets there first.
struct SplashHandOff {
    bool startRequested = false; // a start request reached a starter
    bool fallbackBegun = false;  // the wait begun without one
    bool handedOff = false;
    AdNetworkStarter* waiting = nullptr; // the starter running the wait begun without a request
};

// Shortest text that reads back as the same float: 10.0f gives "10", where std::to_string would
// give "10.000000".
std::string secondsText(float seconds) {
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof text, seconds);
    return error == std::errc() ? std::string(text, end) : std::to_string(seconds);
}

} // namespace

// Without a facade the switch counts as off, so the variant with AdmobFirst false is chosen. If
// several match, the first one found wins.
AdNetworkStarter* AdNetworkStarter::Chosen(engine::World& world) {
    Orvanta* facade = Orvanta::Instance(world);
    const bool admobFirst = facade && facade->isOpenAdsAdmob;
    std::vector<AdNetworkStarter*> all;
    for (engine::GameObject* root : world.roots())
        root->getComponentsInChildren<AdNetworkStarter>(all, true);
    for (AdNetworkStarter* starter : all)
        if (starter->AdmobFirst == admobFirst) return starter;
    return nullptr;
}

void AdNetworkStarter::visitFields(engine::FieldVisitor& v) {
    v.visit("AdmobFirst", AdmobFirst);
}

void AdNetworkStarter::onDestroy() {
    SplashHandOff& shared = world().ownedService<SplashHandOff>();
    // The other variant calls through this pointer in stopSplashWaits(), so it must not outlive
    // the component.
    if (shared.waiting == this) shared.waiting = nullptr;
}

void AdNetworkStarter::update() {
    SplashHandOff& shared = world().ownedService<SplashHandOff>();
    // Reading and clearing in one step keeps a request raised by another thread at the same moment
    // from being lost.
    if (startRequest.exchange(false)) {
        shared.startRequested = true;
        // The wait the request starts replaces one begun without it.
        stopSplashWaits();
        // Begun before the network starts, so a network that never answers cannot hold the player
        // on the splash scene.
        beginSplashWait();
        if (AdmobFirst)
            startAdmobFirst();
        else
            startMaxFirst();
    } else if (!shared.startRequested && !shared.fallbackBegun) {
        // Consent refused or remote values off: no request ever comes, and
        // the splash still hands over after its wait.
        Orvanta* facade = Orvanta::Instance(world());
        // Both variants run this test each frame; the Chosen() check lets just one begin the wait,
        // and fallbackBegun keeps it from beginning again.
        if (facade && facade->AdsSDKInitialized && Chosen(world()) == this) {
            shared.fallbackBegun = true;
            shared.waiting = this;
            beginSplashWait();
        }
    }
    if (handOffRequest.exchange(false)) {
        // Stopped first, so the wait does not wake later and try a second hand-over.
        stopSplashWaits();
        handOff();
    }
}

void AdNetworkStarter::beginSplashWait() {
    if (splashWait_.valid()) stopRoutine(splashWait_);
    splashWait_ = startRoutine(splashWait());
}

void AdNetworkStarter::stopSplashWaits() {
    SplashHandOff& shared = world().ownedService<SplashHandOff>();
    // The recursion is one level deep: in the nested call shared.waiting is the callee itself, so
    // it goes straight on to stop its own routine.
    if (shared.waiting && shared.waiting != this) shared.waiting->stopSplashWaits();
    shared.waiting = nullptr;
    if (splashWait_.valid()) stopRoutine(splashWait_);
    splashWait_ = {};
}

engine::Routine AdNetworkStarter::splashWait() {
    Orvanta* facade = Orvanta::Instance(world());
    const float seconds = facade ? facade->maxWaitToShowOpenAd : 10.0f;
    co_await engine::wait(seconds);
    // The routine is about to end by itself; an empty handle keeps a later stopSplashWaits() from
    // stopping a finished one.
    splashWait_ = {};
    // Looked up again because the facade may have gone, or the scene changed, during the wait.
    facade = Orvanta::Instance(world());
    if (!facade || facade->currentActiveSceneName != facade->SplashSceneName) co_return;
    facade->log("Scene Switched after Waiting for Ad. " + secondsText(seconds) + "S");
    handOff();
}

void AdNetworkStarter::handOff() {
    SplashHandOff& shared = world().ownedService<SplashHandOff>();
    // The first network and the wait may both get there; the menu loads once.
    if (shared.handedOff) return;
    Orvanta* facade = Orvanta::Instance(world());
    engine::SceneManager* scenes = world().service<engine::SceneManager>();
    if (!facade || !scenes) return;
    // Set only once both the facade and the scene manager are found, so an attempt that lacks one
    // leaves the hand-over open for the next.
    shared.handedOff = true;
    scenes->loadSceneAsync(facade->MainMenuSceneName);
}

void AdNetworkStarter::startMaxFirst() {
    startMax(false);
}

// With second true, the other network is already up and MAX follows it. The key, user id and
// privacy flags are all set before initialize().
void AdNetworkStarter::startMax(bool second) {
    Orvanta* facade = Orvanta::Instance(world());
    if (!facade) return;
    engine::MediationAds& max = engine::orNull(world().platform().mediationAds);
    max.setSdkKey(facade->ApplovinSDKKey);
    if (second) {
        max.setUserId("USER_ID");
        max.setIsAgeRestrictedUser(facade->isChildDirected);
        max.setDoNotSell(facade->isChildDirected);
    } else {
        max.setHasUserConsent(true);
        max.setUserId("USER_ID");
        if (facade->isChildDirected) max.setIsAgeRestrictedUser(true);
    }
    // The SDK may answer after this component is destroyed; the lifetime reference is tested
    // before `this` is touched.
    const engine::LifetimeRef alive = lifetime();
    max.initialize([this, alive, second] {
        if (alive.alive()) onMaxReady(second);
    });
}

void AdNetworkStarter::onMaxReady(bool second) {
    Orvanta* facade = Orvanta::Instance(world());
    if (!facade) return;
    engine::MediationAds& max = engine::orNull(world().platform().mediationAds);
    RVManager* videos = RVManager::Instance(world());
    if (second) {
        if (!facade->areRewardedAdmob && videos) videos->loadRewardedVideoAds();
        if (facade->isTestModeEnabled) max.showMediationDebugger();
        facade->log("Max SDK Initted.");
        return;
    }
    facade->log("Max SDK Initted.");
    // Raises the flag instead of loading the menu here, so the scene change happens inside
    // update().
    if (facade->currentActiveSceneName == facade->SplashSceneName) handOffRequest = true;
    if (!facade->areRewardedAdmob && videos) videos->loadRewardedVideoAds();
    if (facade->isTestModeEnabled) max.showMediationDebugger();
    // The other network is started only if at least one ad format uses it. Passing true to
    // onAdmobReady() stops it from starting MAX again in turn.
    if (facade->isBannerAdmob || facade->areRewardedAdmob || facade->areIntertitialsAdmob ||
        facade->isRVInterAdmob) {
        engine::MobileAds& admob = engine::orNull(world().platform().mobileAds);
        admob.setRaiseAdEventsOnMainThread(true);
        const engine::LifetimeRef alive = lifetime();
        admob.initialize([this, alive] {
            if (alive.alive()) onAdmobReady(true);
        });
    }
}

void AdNetworkStarter::startAdmobFirst() {
    const engine::LifetimeRef alive = lifetime();
    engine::orNull(world().platform().mobileAds).initialize([this, alive] {
        if (alive.alive()) onAdmobReady(false);
    });
}

void AdNetworkStarter::onAdmobReady(bool second) {
    Orvanta* facade = Orvanta::Instance(world());
    if (!facade) return;
    RVManager* videos = RVManager::Instance(world());
    AdmobRVInter* interstitials = AdmobRVInter::Instance(world());
    if (!second) {
        engine::orNull(world().platform().mobileAds).setRaiseAdEventsOnMainThread(true);
        if (facade->currentActiveSceneName == facade->SplashSceneName) handOffRequest = true;
        facade->log("Admob SDK Initted.");
    }
    // Counterpart of the test in onMaxReady(): areRewardedAdmob decides which of the two handlers
    // loads the rewarded videos, so they are not requested from both.
    if (facade->areRewardedAdmob && videos) videos->loadRewardedVideoAds();
    if (facade->isRVInterAdmob && interstitials) interstitials->loadAdmobRVInter();
    // MAX is left out only when interstitials and rewarded videos both come from AdMob. With
    // interstitials true and rewarded false, for example, MAX still starts.
    if (!second && !(facade->areIntertitialsAdmob && facade->areRewardedAdmob)) startMax(true);
}
