/*
 * Sends messages for the player to standard error and appends them, stamped with UTC time, to an
 * optional report file. reportToPlayer takes whole messages and gives them to a sink instead when
 * one is set, while text printed to playerReportStream arrives in writeThrough, which cuts it into
 * lines for the file. Both share one Channel, whose mutex guards the path, the failure flag and
 * the sink.
 */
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

// Appends one line to the report file; the channel's mutex is held.
void appendToFile(Channel& c, std::string_view prefix, std::string_view message) {
    if (c.file.empty() || c.fileFailed) return;
    std::ofstream out(c.file, std::ios::app);
    if (out) out << utcStamp() << ' ' << prefix << message << '\n';
    // The flag stops further attempts, so the warning is not repeated until setPlayerReportFile
    // clears it.
    if (!out) {
        c.fileFailed = true;
        std::fprintf(stderr, "warning: cannot write the report file %s; reports go to standard error only\n",
                     c.file.string().c_str());
    }
}

ssize_t writeThrough(void*, const char* data, size_t size) {
    // Shared by all calls, so touched only under the channel's mutex. Writing "a\nb" sends a to
    // the file and keeps b until its newline arrives.
    static std::string partial; // the line not ended yet
    std::fwrite(data, 1, size, stderr);
    Channel& c = channel();
    std::lock_guard<std::mutex> lock(c.mutex);
    partial.append(data, size);
    for (size_t end; (end = partial.find('\n')) != std::string::npos;) {
        appendToFile(c, "", std::string_view(partial).substr(0, end));
        partial.erase(0, end + 1);
    }
    return static_cast<ssize_t>(size);
}

} // namespace

std::FILE* playerReportStream() {
    static std::FILE* stream = [] {
        std::FILE* f =
            fopencookie(nullptr, "w", cookie_io_functions_t{nullptr, writeThrough, nullptr, nullptr});
        // Line buffering passes text on at each newline instead of holding it until the buffer
        // fills.
        if (f) setvbuf(f, nullptr, _IOLBF, 0);
        return f ? f : stderr;
    }();
    return stream;
}

void reportToPlayer(LogLevel level, std::string_view message) {
    Channel& c = channel();
    std::lock_guard<std::mutex> lock(c.mutex);
    if (c.sink) {
        // The mutex is still held and is not recursive, so a sink must not report or call the
        // setters itself.
        c.sink(level, message, c.user);
        return;
    }
    std::fprintf(stderr, "%s%.*s\n", prefixOf(level), static_cast<int>(message.size()), message.data());
    appendToFile(c, prefixOf(level), message);
}

void setPlayerReportFile(const std::filesystem::path& file) {
    Channel& c = channel();
    std::lock_guard<std::mutex> lock(c.mutex);
    c.file = file;
    c.fileFailed = false;
    std::error_code ec;
    // An error here is dropped; if the folder is still missing, the first append fails to open the
    // file and warns.
    if (!file.empty() && file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
}

void setPlayerReportSink(LogSink sink, void* user) {
    Channel& c = channel();
    std::lock_guard<std::mutex> lock(c.mutex);
    c.sink = sink;
    c.user = sink ? user : nullptr;
}

} // namespace engine
