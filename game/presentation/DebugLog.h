#pragma once
// The game's developer notes (a tutorial step's pause, a finished service).
// Off by default, so a played or simulated run prints only warnings and
// errors; switched on, the notes reach the engine log as info lines.
#include <string_view>

void setDebugLogEnabled(bool enabled);
bool debugLogEnabled();
// Writes `message` when the notes are on. Callers that build the text check
// debugLogEnabled() first, so a quiet run builds no strings.
void logDebug(std::string_view message);
