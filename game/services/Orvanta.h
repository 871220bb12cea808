#pragma once
// The services facade: the one component through which the game reaches the
// outside services (rewarded videos, analytics, remote configuration, rate-us
// and review, consent). It lives in the splash scene and survives every later
// load; everybody finds it through Orvanta::Instance(world).
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "game/services/FirebaseManager.h"

namespace engine {
class GameObject;
}

class Orvanta : public engine::Component {
public:
    using Callback = std::function<void()>;

    // Scene data.
    std::string sdkVersion = "Orvanta_2_6";
    std::string SplashSceneName;
    std::string MainMenuSceneName;
    bool GetValuesFromFirebase = true;
    bool EnableLogs = true;
    std::string Placeholder_RV = "default";
    std::string Placeholder_RVInter = "default";
    bool isChildDirected = false;
    std::string AdmobRVideoID;
    std::string AdmobRVInterID;
    std::string ApplovinSDKKey;
    std::string ApplovoinRewardedVideoUnitID;
    engine::GameObject* RateUsDialog = nullptr;
    engine::GameObject* RVInterObj = nullptr;

    // Remote switches (defaults until the fetch copies them).
    bool areRewardedAdmob = false;
    bool isRVInterAdmob = false;
    bool isTestModeEnabled = true;
    bool enableFirebaseLogs = true;
    bool EnableQualityControl = false;
    int UserReviewLevelNo = 5;
    bool isBannerAdmob = false;
    bool isOpenAdsAdmob = false;
    bool EnableForceUpdate = false;
    bool EnableNoInternetCheck = false;
    bool areIntertitialsAdmob = false;
    // The splash wait in seconds: 10 at start, then remote "SDKmaxWaitToShowOpenAd".
    float maxWaitToShowOpenAd = 10.0f;

    // Run-time state.
    std::string currentActiveSceneName;
    bool AdsSDKInitialized = false;
    bool SDKInitCallSent = false;
    // Request flags set from outside-service callbacks (any thread), acted on
    // and cleared by update().
    std::atomic<bool> StartFirebaseInitialization{false};
    std::atomic<bool> flg_openGoogleReviewDialog{false};
    bool logOnce = true;
    bool value = false;
    bool runOnce = false;

    // The world's facade: the held instance, or the first one found in the
    // loaded scenes (which is then held and kept across loads). Null when
    // there is none.
    static Orvanta* Instance(engine::World& world);

    void visitFields(engine::FieldVisitor& v) override;
    void awake() override;
    void start() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;

    // Rewarded videos (at most one of the callbacks runs per request).
    void showRewardedVideoAds(std::string_view placement, Callback completion, Callback failure);
    void showRVInter(std::string_view placement, Callback completion, Callback failure);
    bool isRewardedVideoAvailable();
    bool isRewardedInterestitialAvailble();
    void enabelRVInterAds();

    bool isInternetAvailable();

    // Analytics, through FirebaseManager.
    void logEvent(std::string_view name);
    void logEventWithStringValueParameter(std::string_view name, std::string_view parameter,
                                          std::string_view value);
    void logEventWithIntValueParameter(std::string_view name, std::string_view parameter, int value);
    void logLevelProgression(FirebaseManager::LevelStatus status, FirebaseManager::LevelType type, int number,
                             FirebaseManager::LevelFailReason reason);

    // Remote values, through FirebaseManager.
    int64_t getRemoteLong(std::string_view key, int64_t fallback);
    bool getRemoteValuebool(std::string_view key, bool fallback);
    double getValueDouble(std::string_view key, double fallback);
    std::string getValueString(std::string_view key, std::string_view fallback);
    void setFirebaseRemoteFuntionsForGameLogic(FirebaseManager::DefaultsHook defaults,
                                               FirebaseManager::Hook afterFetch);
    int getSessionNumber();
    bool isSDKInitialized() const { return AdsSDKInitialized; }

    // Rate-us and review.
    void setUserReviewValue(int reviewed);
    int getUserReviewValue();
    bool ShowRateUsDialog();
    void openReviewDialogByGoogle();

    // Diagnostic lines, "Orvanta: " first; off with EnableLogs.
    void log(std::string_view message);
    // Either may be absent.
    void LogException(const std::exception* exception, const char* message);

private:
    void onSceneLoaded(const std::string& scene);
    void beginConsent();
    void initialise();
    bool hookRegistered_ = false;
    // A later facade than the world's first: it stays in its scene and does nothing.
    bool duplicate_ = false;
    // The consent answer may come after this component is gone; it reaches
    // the facade only through this, cleared in onDestroy.
    std::shared_ptr<Orvanta*> self_;
};
