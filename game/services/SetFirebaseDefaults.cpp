#include "game/services/SetFirebaseDefaults.h"

#include <cstdint>

#include "engine/core/world.h"
#include "game/services/Orvanta.h"

namespace {

// The hooks outlive this component in the facade's manager: they reach only the
// world, which outlives the manager.
void say(engine::World& world, std::string_view message) {
    if (Orvanta* facade = Orvanta::Instance(world)) facade->log(message);
}

} // namespace

void SetFirebaseDefaults::start() {
    Orvanta* facade = Orvanta::Instance(world());
    if (!facade) return;
    engine::World* world = &this->world();
    facade->setFirebaseRemoteFuntionsForGameLogic(
        [world](FirebaseManager::Defaults& defaults) {
            say(*world, "customRemote");
            defaults.emplace_back("Var`", int64_t{1});
            defaults.emplace_back("Var1", int64_t{2});
            defaults.emplace_back("Var2", int64_t{3});
            defaults.emplace_back("Var3", int64_t{4});
            say(*world, "customRemote End");
        },
        [world] { say(*world, "fetchRemoteValues"); });
}
