#include "game/services/Orvanta_AppsFlyer.h"

#include "engine/core/field_visitor.h"
#include "game/services/ServiceInstances.h"

// Skeleton: the analytics services fill this in.

Orvanta_AppsFlyer* Orvanta_AppsFlyer::Instance(engine::World& world) {
    ServiceInstances& services = ServiceInstances::of(world);
    if (!services.Orvanta_AppsFlyer_Instance)
        services.Orvanta_AppsFlyer_Instance = findFirstInScenes<Orvanta_AppsFlyer>(world);
    return services.Orvanta_AppsFlyer_Instance;
}
void Orvanta_AppsFlyer::visitFields(engine::FieldVisitor& v) {
    v.visit("AppsFlyerDevKey", AppsFlyerDevKey);
    v.visit("ItunesID", ItunesID);
}
void Orvanta_AppsFlyer::start() {}
void Orvanta_AppsFlyer::update() {}
void Orvanta_AppsFlyer::onDestroy() {
    ServiceInstances& services = ServiceInstances::of(world());
    if (services.Orvanta_AppsFlyer_Instance == this) services.Orvanta_AppsFlyer_Instance = nullptr;
}
void Orvanta_AppsFlyer::initAppsFlyer(bool) {}
void Orvanta_AppsFlyer::trackAdmobRevenue(const engine::AdValue&) {}
void Orvanta_AppsFlyer::trackMaxRevenue(const engine::MediationAdInfo&) {}
