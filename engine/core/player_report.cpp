#include "engine/core/player_report.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <mutex>
#include <string>

namespace engine {
namespace {

// One channel for the process: there is one player, one terminal and one
// state folder, whatever number of games run.
struct Channel {
    std::mutex mutex;
    std::filesystem::path file;
    bool fileFailed = false;
    LogSink sink = nullptr;
    void* user = nullptr;
};

Channel& channel() {
    static Channel c;
    return c;
}

const char* prefixOf(LogLevel level) {
    return level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
}

std::string utcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

} // namespace

void reportToPlayer(LogLevel level, std::string_view message) {
    Channel& c = channel();
    std::lock_guard<std::mutex> lock(c.mutex);
    if (c.sink) {
        c.sink(level, message, c.user);
        return;
    }
    std::fprintf(stderr, "%s%.*s\n", prefixOf(level), static_cast<int>(message.size()), message.data());
    if (c.file.empty() || c.fileFailed) return;
    std::ofstream out(c.file, std::ios::app);
    if (out) out << utcStamp() << ' ' << prefixOf(level) << message << '\n';
    if (!out) {
        c.fileFailed = true;
        std::fprintf(stderr, "warning: cannot write the report file %s; reports go to standard error only\n",
                     c.file.string().c_str());
    }
}

void setPlayerReportFile(const std::filesystem::path& file) {
    Channel& c = channel();
    std::lock_guard<std::mutex> lock(c.mutex);
    c.file = file;
    c.fileFailed = false;
    std::error_code ec;
    if (!file.empty() && file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
}

void setPlayerReportSink(LogSink sink, void* user) {
    Channel& c = channel();
    std::lock_guard<std::mutex> lock(c.mutex);
    c.sink = sink;
    c.user = sink ? user : nullptr;
}

} // namespace engine
