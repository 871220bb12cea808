/*
 * Routes each line to the sink of the log that is current on the calling thread, with one
 * process-wide default log writing to standard error behind it. The free functions ask
 * currentLog() for the innermost LogScope's log and forward to it. A log without a sink hands its
 * lines to the default log, so an ordinary line has to pass both logs' switches, while a fatal one
 * passes neither.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace engine {
namespace {

void stderrSink(LogLevel level, std::string_view message, void*) {
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

// For code outside any world (tools, tests between worlds). Worlds never write
// here unless they have no sink of their own, and then only read its sink.
Log& defaultLog() {
    static Log log = [] {
        Log l;
        l.setSink(stderrSink, nullptr);
        return l;
    }();
    return log;
}

} // namespace

namespace log_detail {
constinit thread_local LogScope* top = nullptr;
} // namespace log_detail

void Log::write(LogLevel level, std::string_view message) const {
    if (!enabled_ && !keptOn_) return;
    // The default log must have a sink here, or the fallback would call itself without end;
    // setLogSink keeps one in place.
    if (sink_)
        sink_(level, message, user_);
    else
        defaultLog().write(level, message);
}

void Log::writeFatal(std::string_view message) const {
    if (sink_)
        sink_(LogLevel::Error, message, user_);
    else if (this != &defaultLog())
        defaultLog().writeFatal(message);
    else
        stderrSink(LogLevel::Error, message, nullptr);
}

void Log::setSink(LogSink sink, void* user) {
    sink_ = sink;
    user_ = sink ? user : nullptr;
}

void LogScope::unlinkOutOfOrder() {
    // With scopes A, B and C opened in that order, ending B points C's below_ at A and leaves top
    // at C.
    for (LogScope* s = log_detail::top; s; s = s->below_)
        if (s->below_ == this) {
            s->below_ = below_;
            return;
        }
}

Log& currentLog() {
    return log_detail::top ? *log_detail::top->log_ : defaultLog();
}

void logInfo(std::string_view message) {
    currentLog().write(LogLevel::Info, message);
}
void logWarning(std::string_view message) {
    currentLog().write(LogLevel::Warning, message);
}
void logError(std::string_view message) {
    currentLog().write(LogLevel::Error, message);
}
void logFatal(std::string_view message) {
    currentLog().writeFatal(message);
}

void setLogSink(LogSink sink, void* user) {
    Log& log = currentLog();
    if (&log == &defaultLog() && !sink)
        log.setSink(stderrSink, nullptr);
    else
        log.setSink(sink, user);
}
void setLogEnabled(bool enabled) {
    currentLog().setEnabled(enabled);
}
bool logEnabled() {
    return currentLog().enabled();
}

} // namespace engine
