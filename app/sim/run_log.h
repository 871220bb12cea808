#pragma once
// Where a simulated game's log lines go: the log file of its state folder (or
// nowhere on a store in memory), and with --verbose standard error too, each
// line led by the seed when several games run at once. Never standard output:
// that is the report's.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/log.h"

struct SessionOptions;

class RunLog {
public:
    // The file of a run's state folder the log goes to.
    static constexpr const char* kFileName = "salon.log";

    // `stateDir` empty: no file. A file that cannot be opened is said once on standard error.
    RunLog(const std::filesystem::path& stateDir, bool verbose, std::string prefix);
    ~RunLog();
    RunLog(const RunLog&) = delete;
    RunLog& operator=(const RunLog&) = delete;

    // Points the session's game log here (kept on with --verbose).
    void routeInto(SessionOptions& session);

    void write(engine::LogLevel level, std::string_view message);

private:
    std::FILE* file_ = nullptr;
    bool verbose_;
    std::string prefix_;
};
