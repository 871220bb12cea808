/*
 * Registers two remote-configuration hooks with the facade at start. One appends integer defaults
 * to the list it is given, the other only writes a log line; without a facade, neither is
 * registered.
 */
#include "game/services/SetFirebaseDefaults.h"

#include <cstdint>

#include "engine/core/world.h"
#include "game/services/Orvanta.h"

namespace {

void say(engine::World& world, std::string_view message) {
    if (Orvanta* facade = Orvanta::Instance(world)) facade->log(message);
}

} // namespace

void SetFirebaseDefaults::start() {
    Orvanta* facade = Orvanta::Instance(world());
    if (!facade) return;
    // A local pointer for the lambdas to copy: calling world() inside them would capture this
    // component instead.
    engine::World* world = &this->world();
    facade->setFirebaseRemoteFuntionsForGameLogic(
        [world](FirebaseManager::Defaults& defaults) { customRemote(*world, defaults); },
        [world] { fetchRemoteValues(*world); });
}

void SetFirebaseDefaults::customRemote(engine::World& world, FirebaseManager::Defaults& defaults) {
    say(world, "customRemote");
    // Each value is spelled as int64_t so that the integer type stored does not depend on the
    // platform's int.
    defaults.emplace_back("Var`", int64_t{1});
    defaults.emplace_back("Var1", int64_t{2});
    defaults.emplace_back("Var2", int64_t{3});
    defaults.emplace_back("Var3", int64_t{4});
    say(world, "customRemote End");
}

void SetFirebaseDefaults::fetchRemoteValues(engine::World& world) {
    say(world, "fetchRemoteValues");
}
