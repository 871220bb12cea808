#pragma once
// The engine's log: plain lines with a level, written to a sink.
//
// Each world has its own log (World::log()): its own on/off switch and,
// when given one, its own sink, so two games in one process never see or
// silence each other. The free functions below write to the log of the world
// this thread is stepping or setting up (a LogScope says which), and to the
// process's default log outside any world. A world's log without a sink of its
// own passes its lines on to the default log (stderr unless replaced), which
// then also applies its own switch: a tool or benchmark can quiet everything.
//
// The game may switch its log off for the rest of a run (its design-event
// service does); errors the program exits on go through logFatal and are
// printed regardless. A log kept on (a simulation's --verbose) goes on
// writing whatever the game switches.
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

using LogSink = void (*)(LogLevel level, std::string_view message, void* user);

class Log {
public:
    void write(LogLevel level, std::string_view message) const;
    // Written even when switched off.
    void writeFatal(std::string_view message) const;

    // Pass nullptr to go back to the default log's sink.
    void setSink(LogSink sink, void* user);
    // When off, nothing of this log reaches a sink.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool enabled() const { return enabled_; }
    // Kept on, the log writes even while switched off.
    void setKeptOn(bool keptOn) { keptOn_ = keptOn; }

private:
    friend class LogScope;
    LogSink sink_ = nullptr;
    void* user_ = nullptr;
    bool enabled_ = true;
    bool keptOn_ = false;
};

class LogScope;
namespace log_detail {
// This thread's innermost scope. Constant-initialised, so the frame's scope
// costs two plain loads and stores, no call.
extern constinit thread_local LogScope* top;
} // namespace log_detail

// Makes `log` this thread's current log while it lives. Scopes nest; one may
// end before a newer one (fixtures replaced out of order) without harm.
class LogScope {
public:
    explicit LogScope(Log& log) : log_(&log), below_(log_detail::top) { log_detail::top = this; }
    ~LogScope() {
        if (log_detail::top == this)
            log_detail::top = below_;
        else
            unlinkOutOfOrder();
    }
    LogScope(const LogScope&) = delete;
    LogScope& operator=(const LogScope&) = delete;

private:
    void unlinkOutOfOrder();
    Log* log_;
    LogScope* below_;
    friend Log& currentLog();
};

// This thread's current log: the innermost scope's, else the process default.
Log& currentLog();

void logInfo(std::string_view message);
void logWarning(std::string_view message);
void logError(std::string_view message);
// An error the program exits on: printed even with the log switched off.
void logFatal(std::string_view message);

// The current log's sink. For the default log, nullptr restores stderr.
void setLogSink(LogSink sink, void* user);
// Switches the current log on or off.
void setLogEnabled(bool enabled);
bool logEnabled();

} // namespace engine
