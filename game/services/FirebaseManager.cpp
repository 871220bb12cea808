#include "game/services/FirebaseManager.h"

#include "engine/core/world.h"
#include "game/services/ServiceInstances.h"

// Skeleton: the analytics services fill this in.

FirebaseManager::FirebaseManager(engine::World& world) : world_(world) {}
FirebaseManager::~FirebaseManager() = default;

FirebaseManager& FirebaseManager::Instance(engine::World& world) {
    ServiceInstances& services = ServiceInstances::of(world);
    if (!services.FirebaseManager_Instance)
        services.FirebaseManager_Instance = std::make_unique<FirebaseManager>(world);
    return *services.FirebaseManager_Instance;
}

void FirebaseManager::InitializeFirebase() {}
void FirebaseManager::update() {}
void FirebaseManager::logEvent(std::string_view) {}
void FirebaseManager::logEventWithStringValueParameter(std::string_view, std::string_view, std::string_view) {
}
void FirebaseManager::logEventWithIntValueParameter(std::string_view, std::string_view, int) {}
void FirebaseManager::logLevelProgression(LevelStatus, LevelType, int, LevelFailReason) {}
void FirebaseManager::logMaxAdData(AdStatus, AdFormats, std::string_view, const engine::MediationAdInfo*) {}
void FirebaseManager::logAdmobData(AdStatus, AdFormats, const std::string*, const engine::AdValue*) {}
int64_t FirebaseManager::getRemoteLong(std::string_view, int64_t fallback) {
    return fallback;
}
bool FirebaseManager::getRemoteValuebool(std::string_view, bool fallback) {
    return fallback;
}
double FirebaseManager::getValueDouble(std::string_view, double fallback) {
    return fallback;
}
std::string FirebaseManager::getValueString(std::string_view, std::string_view fallback) {
    return std::string(fallback);
}
void FirebaseManager::setFirebaseRemoteValuesGameLogicFN(DefaultsHook, Hook) {}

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
const char* enumName(FirebaseManager::AdFormats value) {
    switch (value) {
    case FirebaseManager::AdFormats::RewardedVideo:
        return "RewardedVideo";
    case FirebaseManager::AdFormats::RewardedInterestitial:
        return "RewardedInterestitial";
    }
    return "RewardedVideo";
}
