/*
 * Fetches the remote music track and offers it to the game through SalonGame's RemoteMusicIndex.
 * GetValuesHandler() parses the scene's economy record and, if that succeeds, schedules
 * GetValues(), which registers for the service's update; its callback stores the value and raises
 * Fetched.
 */
#include "game/services/ByteBrewRemoteConfig.h"

#include <optional>

#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/platform_services.h"
#include "engine/routine/delayed_fn.h"
#include "game/core/SalonGame.h"
#include "game/presentation/Sound_Manager.h"
#include "game/services/ServiceInstances.h"

namespace {

// From the economy's parse to the request for the remote values.
constexpr double kValuesRequestDelay = 8.0;

} // namespace

ByteBrewRemoteConfig* ByteBrewRemoteConfig::instance(engine::World& world) {
    return ServiceInstances::of(world).ByteBrewRemoteConfig_instance;
}

void ByteBrewRemoteConfig::visitFields(engine::FieldVisitor& v) {
    v.visit("DefaultValue", DefaultValue);
}

void ByteBrewRemoteConfig::awake() {
    // The stored function captures `this`, so onDestroy() has to take it back.
    if (SalonGame* game = SalonGame::of(*this))
        game->RemoteMusicIndex = [this] { return std::optional<int>(Get_Sound()); };
}

void ByteBrewRemoteConfig::start() {
    ServiceInstances::of(world()).ByteBrewRemoteConfig_instance = this;
    gameObject().setSurvivesLoad(true);
}

void ByteBrewRemoteConfig::onDestroy() {
    engine::GameAnalytics& service = engine::orNull(world().platform().gameAnalytics);
    // Each registered callback captures `this`; cancelling by token keeps the service from calling
    // a destroyed component.
    for (int token : waitingForValues_)
        service.cancelRemoteConfigsUpdated(token);
    waitingForValues_.clear();
    if (SalonGame* game = SalonGame::of(*this)) game->RemoteMusicIndex = nullptr;
    ServiceInstances& services = ServiceInstances::of(world());
    if (services.ByteBrewRemoteConfig_instance == this) services.ByteBrewRemoteConfig_instance = nullptr;
}

void ByteBrewRemoteConfig::GetValuesHandler() {
    ItemsEconomy parsed;
    std::string error;
    // Parsed into a local, so a bad record leaves itemsEconomy as it was. The failure also ends
    // the sequence: GetValues() is not scheduled and Fetched is not raised by it.
    if (!ItemsEconomy::fromJson(DefaultValue, parsed, error)) {
        engine::logError("ByteBrewRemoteConfig on '" + gameObject().path() +
                         "': field 'DefaultValue' is not an ItemsEconomy record (" + error +
                         "); the remote values are never asked for");
        return;
    }
    itemsEconomy = std::move(parsed);
    invoke([this] { GetValues(); }, kValuesRequestDelay);
}

void ByteBrewRemoteConfig::GetValues() {
    engine::GameAnalytics& service = engine::orNull(world().platform().gameAnalytics);
    const int token = service.remoteConfigsUpdated([this] {
        // Written before Fetched, so a reader that sees the flag set also sees the finished text.
        // "0" is the fallback passed for a missing value.
        BGSound = engine::orNull(world().platform().gameAnalytics).retrieveRemoteConfigValue("BgSound", "0");
        Fetched = true;
    });
    // Every call registers one more callback, so all tokens are kept, not just the last.
    waitingForValues_.push_back(token);
}

int ByteBrewRemoteConfig::Get_Sound() {
    // Logs the error and gives 0 for a text that is not a decimal integer (or none yet).
    return Sound_Manager::ParseTrackIndex(BGSound);
}
