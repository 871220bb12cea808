#include "game/presentation/DebugLog.h"

#include "engine/core/log.h"

namespace {
// One switch for the process, like the engine log's own.
bool gDebugLog = false;
} // namespace

void setDebugLogEnabled(bool enabled) {
    gDebugLog = enabled;
}

bool debugLogEnabled() {
    return gDebugLog;
}

void logDebug(std::string_view message) {
    if (gDebugLog) engine::logInfo(message);
}
