/*
 * Passes a game's log lines to a file, to standard error, to both or to neither. A session calls
 * the plain function sink, which finds its RunLog through the user pointer set by routeInto.
 */
#include "app/sim/run_log.h"

#include <cerrno>
#include <cstring>

#include "app/game_session.h"

namespace {

const char* prefixOf(engine::LogLevel level) {
    return level == engine::LogLevel::Error     ? "error: "
           : level == engine::LogLevel::Warning ? "warning: "
                                                : "";
}

// `user` must be the RunLog that routeInto stored; the cast checks nothing.
void sink(engine::LogLevel level, std::string_view message, void* user) {
    static_cast<RunLog*>(user)->write(level, message);
}

} // namespace

RunLog::RunLog(const std::filesystem::path& stateDir, bool verbose, std::string prefix)
    : verbose_(verbose), prefix_(std::move(prefix)) {
    if (stateDir.empty()) return;
    std::error_code ec;
    // A failure here is not reported by itself: opening the file then fails and gives the warning.
    std::filesystem::create_directories(stateDir, ec);
    const std::filesystem::path path = stateDir / kFileName;
    file_ = std::fopen(path.c_str(), "a");
    if (!file_)
        std::fprintf(stderr, "warning: cannot write the log file %s: %s\n", path.c_str(),
                     std::strerror(errno));
}

RunLog::~RunLog() {
    if (file_) std::fclose(file_);
}

// The session keeps a bare pointer, so this object must outlive its logging.
void RunLog::routeInto(SessionOptions& session) {
    session.logSink = sink;
    session.logUser = this;
    session.logKeptOn = verbose_;
}

// The view need not end in a null character, so its length is passed along.
void RunLog::write(engine::LogLevel level, std::string_view message) {
    // One call a line: the C streams lock themselves, so lines of games on other threads never mix.
    if (file_)
        std::fprintf(file_, "%s%.*s\n", prefixOf(level), static_cast<int>(message.size()), message.data());
    if (verbose_)
        std::fprintf(stderr, "%s%s%.*s\n", prefix_.c_str(), prefixOf(level), static_cast<int>(message.size()),
                     message.data());
}
