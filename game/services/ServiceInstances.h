#pragma once
// The services' process-wide instances, one set per world (a game per world):
// Orvanta.Instance, the lazily found companions, FirebaseManager.Instance and
// the flags the services share across their instances. Reached through
//     ServiceInstances::of(world)
// which the world owns and destroys after its objects.
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

class Orvanta;
class RVManager;
class AdmobRVInter;
class GooglePlayReviewManager;
class ByteBrewRemoteConfig;
class Orvanta_AppsFlyer;
class FirebaseManager;

struct ServiceInstances {
    ServiceInstances();
    ~ServiceInstances();

    Orvanta* Orvanta_Instance = nullptr;
    RVManager* RVManager_Instance = nullptr;
    AdmobRVInter* AdmobRVInter_Instance = nullptr;
    GooglePlayReviewManager* GooglePlayReviewManager_Instance = nullptr;
    ByteBrewRemoteConfig* ByteBrewRemoteConfig_instance = nullptr;
    Orvanta_AppsFlyer* Orvanta_AppsFlyer_Instance = nullptr;
    // Made on first use, as a plain object of the world.
    std::unique_ptr<FirebaseManager> FirebaseManager_Instance;
    // DailyNotification.isOnceDone: the reminder was scheduled in this game.
    bool DailyNotification_isOnceDone = false;

    static ServiceInstances& of(engine::World& world);
};

// The first T in the loaded scenes (active or not, scene order); null when none.
template <class T> T* findFirstInScenes(const engine::World& world) {
    for (engine::GameObject* root : world.roots())
        if (T* found = root->getComponentInChildren<T>(true)) return found;
    return nullptr;
}
