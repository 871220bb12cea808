#include "engine/core/log.h"

#include <cstdio>

namespace engine {
namespace {

void stderrSink(LogLevel level, std::string_view message, void*) {
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

LogSink gSink = stderrSink;
void* gUser = nullptr;
bool gEnabled = true;

void write(LogLevel level, std::string_view message) {
    if (gEnabled) gSink(level, message, gUser);
}

} // namespace

void logInfo(std::string_view message) {
    write(LogLevel::Info, message);
}
void logWarning(std::string_view message) {
    write(LogLevel::Warning, message);
}
void logError(std::string_view message) {
    write(LogLevel::Error, message);
}

void setLogSink(LogSink sink, void* user) {
    gSink = sink ? sink : stderrSink;
    gUser = sink ? user : nullptr;
}
void setLogEnabled(bool enabled) {
    gEnabled = enabled;
}
bool logEnabled() {
    return gEnabled;
}

} // namespace engine
