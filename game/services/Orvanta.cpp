// The facade's lifetime, start, per-frame update, log and connectivity check,
// and its forwarding to the first analytics service.
//
// One facade per game: the first one created (or found) is the instance and
// stays across loads; a later one (the splash scene loaded again) stays where
// it is and does nothing, so the start-up chain never runs twice.
#include "game/services/Orvanta.h"

#include <string>

#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/platform_services.h"
#include "engine/scene/scene_manager.h"
#include "game/core/SalonGame.h"
#include "game/services/GooglePlayReviewManager.h"
#include "game/services/ServiceInstances.h"

namespace {

// Kept objects are top objects: keeping a child keeps the tree it hangs in.
void keepAcrossLoads(engine::GameObject& object) {
    engine::GameObject* top = &object;
    while (top->parent())
        top = top->parent();
    object.setSurvivesLoad(true);
    top->setSurvivesLoad(true);
}

// The environment's check at activation reaches whichever facade is the
// world's instance at that moment.
void hookConnectivityCheck(engine::World& world) {
    SalonGame* game = SalonGame::of(world);
    if (!game) return;
    game->ConnectivityCheck = [&world] {
        if (Orvanta* facade = Orvanta::Instance(world)) facade->isInternetAvailable();
    };
}

} // namespace

Orvanta* Orvanta::Instance(engine::World& world) {
    ServiceInstances& services = ServiceInstances::of(world);
    if (!services.Orvanta_Instance) {
        services.Orvanta_Instance = findFirstInScenes<Orvanta>(world);
        if (services.Orvanta_Instance) {
            keepAcrossLoads(services.Orvanta_Instance->gameObject());
            hookConnectivityCheck(world);
        }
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
    // Run-time state, for inspection (scenarios, the debug inspector).
    v.visit("currentActiveSceneName", currentActiveSceneName);
    v.visit("AdsSDKInitialized", AdsSDKInitialized);
}

void Orvanta::awake() {
    self_ = std::make_shared<Orvanta*>(this);
    ServiceInstances& services = ServiceInstances::of(world());
    if (!services.Orvanta_Instance) {
        services.Orvanta_Instance = this;
        keepAcrossLoads(gameObject());
        hookConnectivityCheck(world());
        return;
    }
    duplicate_ = services.Orvanta_Instance != this;
}

void Orvanta::start() {
    if (duplicate_) return;
    log("Start Method Called.");
    currentActiveSceneName = SplashSceneName;
    if (auto* scenes = world().service<engine::SceneManager>()) {
        // Made beside a scene already running (a game begun in "Gameplay"):
        // the splash is over, so nothing hands it over to the main menu.
        if (!scenes->activeSceneName().empty()) currentActiveSceneName = scenes->activeSceneName();
        scenes->sceneLoaded.add(this, &Orvanta::onSceneLoaded);
        hookRegistered_ = true;
    }
    if (engine::ScreenSleep* sleep = world().platform().screenSleep)
        sleep->setTimeout(engine::ScreenSleep::kNeverSleep);

    isTestModeEnabled = true;
    enableFirebaseLogs = true;
    AdsSDKInitialized = false;
    SDKInitCallSent = false;
    maxWaitToShowOpenAd = 10.0f;

    beginConsent();

    if (!value) {
        value = true;
        initialise();
    }
}

void Orvanta::beginConsent() {
    std::weak_ptr<Orvanta*> self = self_;
    engine::orNull(world().platform().consent)
        .request(isChildDirected, [self](engine::ConsentAnswer answer, std::string_view message) {
            std::shared_ptr<Orvanta*> alive = self.lock();
            if (!alive || !*alive) return;
            Orvanta& facade = **alive;
            switch (answer) {
            case engine::ConsentAnswer::Unknown:
                // An error does not hold the services back.
                facade.log("Error in OnConsentInfoUpdated " + std::string(message));
                facade.StartFirebaseInitialization = true;
                break;
            case engine::ConsentAnswer::Allowed:
                facade.StartFirebaseInitialization = true;
                break;
            case engine::ConsentAnswer::Refused:
                break; // no outside service starts in this process
            }
        });
}

void Orvanta::initialise() {
    world().log().write(engine::LogLevel::Info, "SDK VERSION: " + sdkVersion);
    if (runOnce) return;
    if (GooglePlayReviewManager* review = GooglePlayReviewManager::Instance(world())) review->loadData();
    runOnce = true;
    // Neither analytics service is ready yet: the ordinary path drops it.
    logEventWithStringValueParameter("SDKInfo", "Version", sdkVersion);
    SDKInitCallSent = true;
    AdsSDKInitialized = true;
}

void Orvanta::update() {
    if (duplicate_) return;
    if (StartFirebaseInitialization.exchange(false)) FirebaseManager::Instance(world()).InitializeFirebase();
    if (flg_openGoogleReviewDialog.exchange(false))
        if (GooglePlayReviewManager* review = GooglePlayReviewManager::Instance(world()))
            review->ShowRateUsDialog();
    // The dependency check's answer is acted on here, on the main thread.
    FirebaseManager::Instance(world()).update();
}

void Orvanta::onDisable() {
    if (!hookRegistered_) return;
    if (auto* scenes = world().service<engine::SceneManager>())
        scenes->sceneLoaded.remove(this, &Orvanta::onSceneLoaded);
    hookRegistered_ = false;
}

void Orvanta::onDestroy() {
    if (self_) *self_ = nullptr;
    ServiceInstances& services = ServiceInstances::of(world());
    if (services.Orvanta_Instance != this) return;
    services.Orvanta_Instance = nullptr;
    if (SalonGame* game = SalonGame::of(world())) game->ConnectivityCheck = nullptr;
}

void Orvanta::onSceneLoaded(const std::string& scene) {
    currentActiveSceneName = scene;
}

bool Orvanta::isInternetAvailable() {
    log("Checking Network Aavailability.");
    if (engine::orNull(world().platform().connectivity).isOnline()) {
        log("Network Aavailable.");
        return true;
    }
    logEvent("NoInternetConnection");
    log("There is No Network Connection.");
    // Offline blocks nothing: the event and the line are all it does.
    return true;
}

void Orvanta::log(std::string_view message) {
    if (EnableLogs) {
        world().log().write(engine::LogLevel::Info, "Orvanta: " + std::string(message));
    } else if (logOnce) {
        logOnce = false;
        world().log().write(engine::LogLevel::Info, "Orvanta: All Logs are Disabled");
    }
}

void Orvanta::LogException(const std::exception* exception, const char* message) {
    if (message) log("Exception Helper Message: " + std::string(message));
    if (exception) log("Exception: " + std::string(exception->what()));
}

void Orvanta::logEvent(std::string_view name) {
    FirebaseManager::Instance(world()).logEvent(name);
}
void Orvanta::logEventWithStringValueParameter(std::string_view name, std::string_view parameter,
                                               std::string_view value) {
    FirebaseManager::Instance(world()).logEventWithStringValueParameter(name, parameter, value);
}
void Orvanta::logEventWithIntValueParameter(std::string_view name, std::string_view parameter, int value) {
    FirebaseManager::Instance(world()).logEventWithIntValueParameter(name, parameter, value);
}
void Orvanta::logLevelProgression(FirebaseManager::LevelStatus status, FirebaseManager::LevelType type,
                                  int number, FirebaseManager::LevelFailReason reason) {
    FirebaseManager::Instance(world()).logLevelProgression(status, type, number, reason);
}
int64_t Orvanta::getRemoteLong(std::string_view key, int64_t fallback) {
    return FirebaseManager::Instance(world()).getRemoteLong(key, fallback);
}
bool Orvanta::getRemoteValuebool(std::string_view key, bool fallback) {
    return FirebaseManager::Instance(world()).getRemoteValuebool(key, fallback);
}
double Orvanta::getValueDouble(std::string_view key, double fallback) {
    return FirebaseManager::Instance(world()).getValueDouble(key, fallback);
}
std::string Orvanta::getValueString(std::string_view key, std::string_view fallback) {
    return FirebaseManager::Instance(world()).getValueString(key, fallback);
}
void Orvanta::setFirebaseRemoteFuntionsForGameLogic(FirebaseManager::DefaultsHook defaults,
                                                    FirebaseManager::Hook afterFetch) {
    FirebaseManager::Instance(world()).setFirebaseRemoteValuesGameLogicFN(std::move(defaults),
                                                                          std::move(afterFetch));
}
int Orvanta::getSessionNumber() {
    return FirebaseManager::Instance(world()).SDKsessionNumber;
}
