/*
 * Builds one "Services" object that stays inactive while its components and ids go in and is
 * switched on once complete. Only then is the facade marked initialised, and the chosen starter
 * asked to start.
 */
#include "kept_ad_services.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/platform/house_ad_settings.h"
#include "game/services/AdNetworkStarter.h"
#include "game/services/AdmobRVInter.h"
#include "game/services/Orvanta.h"
#include "game/services/RVManager.h"

void addKeptAdServices(engine::World& world) {
    engine::GameObject& services = world.createObject("Services");
    services.setActive(false);
    Orvanta& facade = services.addComponent<Orvanta>();
    facade.SplashSceneName = "Splash";
    facade.MainMenuSceneName = "MainMenu";
    facade.ApplovoinRewardedVideoUnitID = std::string(engine::kHouseMediationRewardedUnit);
    facade.AdmobRVideoID = std::string(engine::kHouseMobileRewardedUnit);
    facade.AdmobRVInterID = std::string(engine::kHouseMobileRewardedInterstitialUnit);
    services.addComponent<RVManager>();
    services.addComponent<AdmobRVInter>();
    services.addComponent<AdNetworkStarter>();
    // The second starter differs from the first only in this flag, set before activation.
    services.addComponent<AdNetworkStarter>().AdmobFirst = true;
    services.setSurvivesLoad(true);
    services.setActive(true);
    facade.SDKInitCallSent = true;
    facade.AdsSDKInitialized = true;
    // As the fetch leaves it with the remote defaults: test mode off.
    facade.isTestModeEnabled = false;
    // Chosen can come back null, and then nothing is requested; otherwise a single starter gets
    // the request.
    if (AdNetworkStarter* starter = AdNetworkStarter::Chosen(world)) starter->startRequest = true;
}
