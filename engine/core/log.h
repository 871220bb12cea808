#pragma once
// The engine's log: one sink for the whole process, plain lines with a level.
// The game may switch all output off (its design-event service does so for the
// rest of a run); errors that make the program exit are printed regardless.
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

using LogSink = void (*)(LogLevel level, std::string_view message, void* user);

void logInfo(std::string_view message);
void logWarning(std::string_view message);
void logError(std::string_view message);

// Replaces the sink (stderr by default). Pass nullptr to restore stderr.
void setLogSink(LogSink sink, void* user);
// When off, nothing reaches the sink.
void setLogEnabled(bool enabled);
bool logEnabled();

} // namespace engine
