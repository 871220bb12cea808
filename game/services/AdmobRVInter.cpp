#include "game/services/AdmobRVInter.h"

#include "game/services/ServiceInstances.h"

// Skeleton: the ad services fill this in.

AdmobRVInter* AdmobRVInter::Instance(engine::World& world) {
    ServiceInstances& services = ServiceInstances::of(world);
    if (!services.AdmobRVInter_Instance)
        services.AdmobRVInter_Instance = findFirstInScenes<AdmobRVInter>(world);
    return services.AdmobRVInter_Instance;
}
void AdmobRVInter::awake() {}
void AdmobRVInter::update() {}
void AdmobRVInter::onDestroy() {
    ServiceInstances& services = ServiceInstances::of(world());
    if (services.AdmobRVInter_Instance == this) services.AdmobRVInter_Instance = nullptr;
}
void AdmobRVInter::showAdmobRVInter(std::string_view, Callback, Callback failure) {
    if (failure) failure();
}
bool AdmobRVInter::isRewardedIntertitialAvailable() {
    return false;
}
void AdmobRVInter::loadAdmobRVInter() {}
