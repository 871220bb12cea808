/*
 * Starts the attribution service and passes ad revenue to it from two ad sources. The component
 * registers itself and survives scene loads once started, and initAppsFlyer does its work only
 * after that. Revenue reports are dropped with a log line until initAppsFlyer has run.
 * Subscriptions made along the way are held as tokens and given back in onDestroy.
 */
#include "game/services/Orvanta_AppsFlyer.h"

#include <charconv>

#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/platform/platform_services.h"
#include "game/services/Orvanta.h"
#include "game/services/ServiceInstances.h"

namespace {

constexpr const char* kNotReady =
    "Either AppsFlyer SDK is not Inited or AppsFlyer Orvanta Obj is Not Placed in Scene";

// Gives the shortest text that reads back as the same double, whatever the locale: 0.0125 becomes
// "0.0125". The buffer is not null-terminated, so the string is built from the end pointer.
std::string decimal(double value) {
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : std::string("0");
}

} // namespace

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

void Orvanta_AppsFlyer::say(std::string_view message) {
    if (Orvanta* facade = Orvanta::Instance(world())) facade->log(message);
}

void Orvanta_AppsFlyer::start() {
    // Replaces whatever instance a search had found earlier: the component that has started wins.
    ServiceInstances::of(world()).Orvanta_AppsFlyer_Instance = this;
    ObjAddedToScene = true;
    gameObject().setSurvivesLoad(true);
}

void Orvanta_AppsFlyer::update() {
    if (firstFrameDone_) return;
    firstFrameDone_ = true;
    if (callbackNotSet) return;
    callbackNotSet = true;
    responseToken_ = engine::orNull(world().platform().attribution).onRequestResponse([this](int statusCode) {
        say("AppsFlyerOnRequestResponse status code " + std::to_string(statusCode));
    });
}

void Orvanta_AppsFlyer::onDestroy() {
    // Both callbacks capture this component, so they must be removed before it goes.
    if (responseToken_) engine::orNull(world().platform().attribution).removeRequestResponse(responseToken_);
    if (pushToken_) engine::orNull(world().platform().pushMessaging).removeTokenReceived(pushToken_);
    responseToken_ = pushToken_ = 0;
    ServiceInstances& services = ServiceInstances::of(world());
    // Another component may have taken the slot since; it is left in place.
    if (services.Orvanta_AppsFlyer_Instance == this) services.Orvanta_AppsFlyer_Instance = nullptr;
}

void Orvanta_AppsFlyer::initAppsFlyer(bool firebaseAvailable) {
    if (!ObjAddedToScene) {
        say("AppsFlyer Obj is Not Added to Scene.");
        return;
    }
    callbackNotSet = true;
    Orvanta* facade = Orvanta::Instance(world());
    // Without a facade the service starts in debug mode.
    const bool debug = facade ? facade->isTestModeEnabled : true;
    engine::Attribution& appsFlyer = engine::orNull(world().platform().attribution);
    appsFlyer.setIsDebug(debug);
    // Conversion data goes to the service's own log; nothing of it reaches the game.
    appsFlyer.initSDK(AppsFlyerDevKey, ItunesID);
    appsFlyer.startSDK();
    appsFlyer.startAdRevenue(debug);
    // Guards against a second token subscription when this is called again; the start calls above
    // are repeated each time.
    if (firebaseAvailable && !pushToken_) {
        pushToken_ =
            engine::orNull(world().platform().pushMessaging).onTokenReceived([this](std::string_view token) {
                engine::orNull(world().platform().attribution).updateServerUninstallToken(token);
            });
    }
    // Records that the start calls were made, not that the service answered.
    AppsFlyerInit_Sent = true;
}

// The amount arrives in millionths of the currency unit: valueMicros 2500000 is reported as 2.5,
// with the currency code that came with it.
void Orvanta_AppsFlyer::trackAdmobRevenue(const engine::AdValue& value) {
    if (!AppsFlyerInit_Sent || !ObjAddedToScene) {
        say(kNotReady);
        return;
    }
    // Micros to the currency, in single precision as the report is made.
    const float revenue = static_cast<float>(value.valueMicros) / 1000000.0f;
    engine::orNull(world().platform().attribution)
        .logAdRevenue("Admob", "GoogleAdMob", revenue, value.currencyCode, {});
}

// Here the revenue is already in whole units and goes out undivided, labelled as USD, with the ad
// unit and format as extra parameters.
void Orvanta_AppsFlyer::trackMaxRevenue(const engine::MediationAdInfo& data) {
    if (!AppsFlyerInit_Sent || !ObjAddedToScene) {
        say(kNotReady);
        return;
    }
    say("START.......AF,Rev," + decimal(data.revenue));
    engine::orNull(world().platform().attribution)
        .logAdRevenue(data.networkName, "ApplovinMax", data.revenue, "USD",
                      {{"ad_unit", data.adUnitIdentifier}, {"ad_type", data.adFormat}});
}
