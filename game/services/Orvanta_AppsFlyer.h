#pragma once
// The attribution service's companion: starts it and reports every ad revenue.
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/platform/ad_networks.h"

class Orvanta_AppsFlyer : public engine::Component {
public:
    std::string AppsFlyerDevKey;
    std::string ItunesID;
    bool AppsFlyerInit_Sent = false;
    // True once the scene component has started.
    bool ObjAddedToScene = false;
    bool callbackNotSet = false;

    // The scene's instance (the one that started, else the first found); null
    // when the scene holds none, which callers treat as an instance that is
    // not in the scene (ObjAddedToScene false).
    static Orvanta_AppsFlyer* Instance(engine::World& world);

    void visitFields(engine::FieldVisitor& v) override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void initAppsFlyer(bool firebaseAvailable);
    void trackAdmobRevenue(const engine::AdValue& value);
    void trackMaxRevenue(const engine::MediationAdInfo& data);

private:
    void say(std::string_view message);

    bool firstFrameDone_ = false;
    // Subscriptions with the attribution service and push messaging; dropped
    // when this component goes (0: none).
    int responseToken_ = 0;
    int pushToken_ = 0;
};
