#pragma once
// The first analytics service and its remote configuration: the session count,
// the dependency check, the remote defaults, fetch and activation, copying the
// remote switches into the facade, the remote getters, and the event, level
// and ad-event logging behind the facade. A plain object of the world, made on
// first use (FirebaseManager::Instance).
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/platform/ad_networks.h"
#include "engine/platform/dependency_check.h"
#include "engine/platform/remote_config.h"

namespace engine {
class World;
}

class FirebaseManager {
public:
    enum class LevelType { Classic = 0, Boss = 1, Multiplayer = 2, Challenge = 3 };
    enum class LevelStatus { LevelStart = 0, LevelFailed = 1, LevelComplete = 2, LevelSkip = 3 };
    enum class LevelFailReason { NotApplicable = 0, OutOfTime = 1, OutOfMoves = 2, Collided = 3 };
    enum class AdStatus { AdRequest = 0, AdImpression = 1, AdClick = 2, AdPaid = 3 };
    enum class AdFormats { RewardedVideo = 4, RewardedInterestitial = 5 };

    // The remote defaults, in the order they are registered.
    using Defaults = std::vector<std::pair<std::string, engine::RemoteDefault>>;
    using DefaultsHook = std::function<void(Defaults& defaults)>;
    using Hook = std::function<void()>;

    explicit FirebaseManager(engine::World& world);
    ~FirebaseManager();

    static FirebaseManager& Instance(engine::World& world);

    std::unique_ptr<Defaults> defaults;
    bool FirebaseOkToUse = false;
    int SDKsessionNumber = 0;
    int currentLevelNumber = -1;
    std::string currentLevelType = "Default";
    DefaultsHook customRemoteValuesFuntion;
    Hook setGameLogicRemoteValuesFuntion;

    void InitializeFirebase();
    // The main thread's part of the start-up: acts on the dependency check's
    // answer once it has arrived (the facade's update calls it every frame).
    void update();

    void logEvent(std::string_view name);
    void logEventWithStringValueParameter(std::string_view name, std::string_view parameter,
                                          std::string_view value);
    void logEventWithIntValueParameter(std::string_view name, std::string_view parameter, int value);
    void logLevelProgression(LevelStatus status, LevelType type, int number, LevelFailReason reason);
    // `info` may be absent for a request.
    void logMaxAdData(AdStatus status, AdFormats format, std::string_view placement,
                      const engine::MediationAdInfo* info);
    // `placement` and `value` may be absent.
    void logAdmobData(AdStatus status, AdFormats format, const std::string* placement,
                      const engine::AdValue* value);

    int64_t getRemoteLong(std::string_view key, int64_t fallback);
    bool getRemoteValuebool(std::string_view key, bool fallback);
    double getValueDouble(std::string_view key, double fallback);
    std::string getValueString(std::string_view key, std::string_view fallback);
    void setFirebaseRemoteValuesGameLogicFN(DefaultsHook defaultsHook, Hook afterFetch);
    bool isFirebaseOkToUse() const { return FirebaseOkToUse; }

    // The cache expiry of the fetch.
    static constexpr std::chrono::hours kCacheExpiry{12};

private:
    // What the backends' answers reach. The dependency check may answer on a
    // worker thread, which only sets the two atomics; the main thread's
    // update() acts on them. Answers through the service queue come on the
    // main thread and find `owner` null once this manager is gone.
    struct Shared {
        std::atomic<bool> checkAnswered{false};
        std::atomic<int> checkStatus{0};
        FirebaseManager* owner = nullptr; // main thread only
    };

    void onDependencies(engine::DependencyStatus status);
    void onDefaultsRegistered();
    void onFetched();
    void fetchCompletion();
    void startOtherServices(bool firebaseAvailable);
    void say(std::string_view message);
    bool firebaseLogsOn();

    engine::World& world_;
    std::shared_ptr<Shared> shared_;
};

const char* enumName(FirebaseManager::LevelType value);
const char* enumName(FirebaseManager::LevelStatus value);
const char* enumName(FirebaseManager::LevelFailReason value);
const char* enumName(FirebaseManager::AdStatus value);
const char* enumName(FirebaseManager::AdFormats value);
