#include "game/services/RVManager.h"

#include "game/services/ServiceInstances.h"

// Skeleton: the ad services fill this in.

RVManager* RVManager::Instance(engine::World& world) {
    ServiceInstances& services = ServiceInstances::of(world);
    if (!services.RVManager_Instance) services.RVManager_Instance = findFirstInScenes<RVManager>(world);
    return services.RVManager_Instance;
}
void RVManager::awake() {}
void RVManager::start() {}
void RVManager::update() {}
void RVManager::onDestroy() {
    ServiceInstances& services = ServiceInstances::of(world());
    if (services.RVManager_Instance == this) services.RVManager_Instance = nullptr;
}
void RVManager::showRewardedVideoAds(Callback, Callback failure) {
    if (failure) failure();
}
bool RVManager::isRewardedVideoAdAvailable() {
    return false;
}
void RVManager::loadRewardedVideoAds() {}
