/*
 * Chooses the log for a message: the facade's, or the engine's with the prefix added here.
 */
#include "game/services/service_log.h"

#include <string>

#include "engine/core/log.h"
#include "game/services/Orvanta.h"

void serviceLog(engine::World& world, std::string_view message) {
    if (Orvanta* facade = Orvanta::Instance(world)) {
        facade->log(message);
        return;
    }
    engine::logInfo("Orvanta: " + std::string(message));
}
