#include "game/services/AdNetworkStarter.h"

#include "engine/core/field_visitor.h"
#include "game/services/Orvanta.h"
#include "game/services/ServiceInstances.h"

// Skeleton: the ad services fill this in.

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
void AdNetworkStarter::update() {}
