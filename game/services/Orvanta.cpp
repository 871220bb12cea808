#include "game/services/Orvanta.h"

#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/services/ServiceInstances.h"

// Skeleton: the start flow fills this in.

Orvanta* Orvanta::Instance(engine::World& world) {
    ServiceInstances& services = ServiceInstances::of(world);
    if (!services.Orvanta_Instance) {
        services.Orvanta_Instance = findFirstInScenes<Orvanta>(world);
        if (services.Orvanta_Instance) services.Orvanta_Instance->gameObject().setSurvivesLoad(true);
    }
    return services.Orvanta_Instance;
}

void Orvanta::visitFields(engine::FieldVisitor& v) {
    v.visit("sdkVersion", sdkVersion);
    v.visit("SplashSceneName", SplashSceneName);
    v.visit("MainMenuSceneName", MainMenuSceneName);
    v.visit("GetValuesFromFirebase", GetValuesFromFirebase);
    v.visit("EnableLogs", EnableLogs);
    v.visit("Placeholder_RV", Placeholder_RV);
    v.visit("Placeholder_RVInter", Placeholder_RVInter);
    v.visit("isChildDirected", isChildDirected);
    v.visit("AdmobRVideoID", AdmobRVideoID);
    v.visit("AdmobRVInterID", AdmobRVInterID);
    v.visit("ApplovinSDKKey", ApplovinSDKKey);
    v.visit("ApplovoinRewardedVideoUnitID", ApplovoinRewardedVideoUnitID);
    v.visit("RateUsDialog", RateUsDialog);
    v.visit("RVInterObj", RVInterObj);
}

void Orvanta::awake() {}
void Orvanta::start() {}
void Orvanta::update() {}
void Orvanta::onDisable() {}
void Orvanta::onDestroy() {
    ServiceInstances& services = ServiceInstances::of(world());
    if (services.Orvanta_Instance == this) services.Orvanta_Instance = nullptr;
}
bool Orvanta::isInternetAvailable() {
    return true;
}
void Orvanta::logEvent(std::string_view) {}
void Orvanta::logEventWithStringValueParameter(std::string_view, std::string_view, std::string_view) {}
void Orvanta::logEventWithIntValueParameter(std::string_view, std::string_view, int) {}
void Orvanta::logLevelProgression(FirebaseManager::LevelStatus, FirebaseManager::LevelType, int,
                                  FirebaseManager::LevelFailReason) {}
int64_t Orvanta::getRemoteLong(std::string_view, int64_t fallback) {
    return fallback;
}
bool Orvanta::getRemoteValuebool(std::string_view, bool fallback) {
    return fallback;
}
double Orvanta::getValueDouble(std::string_view, double fallback) {
    return fallback;
}
std::string Orvanta::getValueString(std::string_view, std::string_view fallback) {
    return std::string(fallback);
}
void Orvanta::setFirebaseRemoteFuntionsForGameLogic(FirebaseManager::DefaultsHook, FirebaseManager::Hook) {}
int Orvanta::getSessionNumber() {
    return 0;
}
void Orvanta::log(std::string_view) {}
void Orvanta::LogException(const std::exception*, const char*) {}
void Orvanta::onSceneLoaded(const std::string&) {}
