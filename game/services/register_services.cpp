/*
 * Enters the component types of the services, and two from the game core, in the engine's
 * registry, each under a name string. It holds no state and only fills the registry it is given.
 */
#include "game/services/register_services.h"

#include "engine/scene/component_registry.h"
#include "game/core/Loading.h"
#include "game/core/SceneShifter.h"
#include "game/services/ATTDialog.h"
#include "game/services/AdNetworkStarter.h"
#include "game/services/AdmobRVInter.h"
#include "game/services/ByteBrewRemoteConfig.h"
#include "game/services/CustomATT.h"
#include "game/services/CustomAnaltyics.h"
#include "game/services/DailyNotification.h"
#include "game/services/EmptyStarModel.h"
#include "game/services/GooglePlayReviewManager.h"
#include "game/services/Orvanta.h"
#include "game/services/Orvanta_AppsFlyer.h"
#include "game/services/RVManager.h"
#include "game/services/RateUSManager.h"
#include "game/services/RateUsOrientationManager.h"
#include "game/services/Rate_Us_Caller.h"
#include "game/services/SetFirebaseDefaults.h"

// The names are plain strings that the compiler does not compare with the types. Renaming a class
// leaves its key unchanged, and changing a key breaks any lookup that still uses the old spelling,
// odd spellings included. A new component needs its header above and a line here. FirebaseManager
// is absent because it is a plain object of the world, not a component.
void registerServiceComponents(engine::ComponentRegistry& registry) {
    registry.add<CustomAnaltyics>("CustomAnaltyics");
    registry.add<Orvanta>("Orvanta");
    registry.add<RVManager>("RVManager");
    registry.add<AdmobRVInter>("AdmobRVInter");
    registry.add<AdNetworkStarter>("AdNetworkStarter");
    registry.add<GooglePlayReviewManager>("GooglePlayReviewManager");
    registry.add<ByteBrewRemoteConfig>("ByteBrewRemoteConfig");
    registry.add<Orvanta_AppsFlyer>("Orvanta_AppsFlyer");
    registry.add<SetFirebaseDefaults>("SetFirebaseDefaults");
    registry.add<Rate_Us_Caller>("Rate_Us_Caller");
    registry.add<RateUSManager>("RateUSManager");
    registry.add<EmptyStarModel>("EmptyStarModel");
    registry.add<RateUsOrientationManager>("RateUsOrientationManager");
    registry.add<DailyNotification>("DailyNotification");
    registry.add<ATTDialog>("ATTDialog");
    registry.add<CustomATT>("CustomATT");
    registry.add<SceneShifter>("SceneShifter");
    registry.add<Loading>("Loading");
}
