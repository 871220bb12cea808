/*
 * Starts the game analytics service and forwards events and rewarded-ad reports to it. Each report
 * looks the service up afresh and is dropped silently, not queued, while the service is not
 * initialised.
 */
#include "game/services/Orvanta_ByteBrew.h"

#include <string>

#include "engine/core/world.h"
#include "engine/platform/platform_services.h"
#include "game/services/ByteBrewRemoteConfig.h"

namespace {

engine::GameAnalytics& byteBrew(engine::World& world) {
    return engine::orNull(world.platform().gameAnalytics);
}

} // namespace

void Orvanta_ByteBrew::initByteBrew() {
    // Its game identifiers and keys are the backend's own settings.
    byteBrew(world_).initialize();
    // The remote values are requested right after the start call, without checking that the
    // service is ready; with no config component the step is skipped.
    if (ByteBrewRemoteConfig* remote = ByteBrewRemoteConfig::instance(world_)) remote->GetValuesHandler();
}

void Orvanta_ByteBrew::logSimpleEvent(std::string_view name) {
    engine::GameAnalytics& service = byteBrew(world_);
    if (service.isInitialized()) service.newCustomEvent(name);
}

void Orvanta_ByteBrew::logParametierizedEvent(std::string_view name, std::string_view parameter,
                                              std::string_view value) {
    engine::GameAnalytics& service = byteBrew(world_);
    // The single parameter is copied into strings of its own as a one-entry list.
    if (service.isInitialized()) service.newCustomEvent(name, {{std::string(parameter), std::string(value)}});
}

void Orvanta_ByteBrew::trackRVAd(std::string_view location, std::string_view adId,
                                 std::string_view provider) {
    engine::GameAnalytics& service = byteBrew(world_);
    if (service.isInitialized()) service.trackRewardAdEvent(location, adId, provider);
}
