#pragma once
// The kept service objects a rewarded video needs, as the splash scene holds
// them: the facade (initialised, as its start leaves it) with its video
// managers and both network starters, on the house network's unit ids.
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/platform/house_ad_settings.h"
#include "game/services/AdNetworkStarter.h"
#include "game/services/AdmobRVInter.h"
#include "game/services/Orvanta.h"
#include "game/services/RVManager.h"

namespace gametest {

struct AdServices {
    engine::GameObject* object = nullptr;
    Orvanta* facade = nullptr;
    RVManager* videos = nullptr;
    AdmobRVInter* interstitials = nullptr;
    AdNetworkStarter* maxFirst = nullptr;
    AdNetworkStarter* admobFirst = nullptr;

    // `initialised`: as the facade's start leaves it; false: before it.
    static AdServices add(engine::World& world, bool initialised = true) {
        AdServices s;
        s.object = &world.createObject("Services");
        s.object->setActive(false);
        s.facade = &s.object->addComponent<Orvanta>();
        s.facade->SplashSceneName = "Splash";
        s.facade->MainMenuSceneName = "MainMenu";
        s.facade->ApplovoinRewardedVideoUnitID = std::string(engine::kHouseMediationRewardedUnit);
        s.facade->AdmobRVideoID = std::string(engine::kHouseMobileRewardedUnit);
        s.facade->AdmobRVInterID = std::string(engine::kHouseMobileRewardedInterstitialUnit);
        s.facade->SDKInitCallSent = initialised;
        s.facade->AdsSDKInitialized = initialised;
        s.videos = &s.object->addComponent<RVManager>();
        s.interstitials = &s.object->addComponent<AdmobRVInter>();
        s.maxFirst = &s.object->addComponent<AdNetworkStarter>();
        s.admobFirst = &s.object->addComponent<AdNetworkStarter>();
        s.admobFirst->AdmobFirst = true;
        s.object->setSurvivesLoad(true);
        s.object->setActive(true);
        return s;
    }
};

} // namespace gametest
