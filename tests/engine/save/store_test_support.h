/*
 * Gives the store tests a scratch folder that cleans up after itself, a recorder for log lines,
 * and plain reading and writing of whole files. TempDir and LogCapture tie their work to object
 * lifetime: the constructor creates the folder or installs the sinks, and the destructor undoes
 * it, also when a test stops early. The log sinks are shared by the whole program, so two
 * LogCapture objects must not be alive together.
 */
#pragma once
// Helpers for the store tests: a scratch folder, captured log lines, file bytes.
#include "engine/core/log.h"
#include "engine/core/player_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace storetest {

// A fresh folder under the system temp folder, removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "salon-store-XXXXXX").string();
        // mkdtemp replaces the six X in place, so the string must be writable and holds the real
        // folder name afterwards.
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot create a temp folder from " << pattern;
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        // A test may have taken rights away from the folder, and without them its contents could
        // not be removed. The error_code forms keep the destructor from throwing.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would remove the same folder a second time, or while the other object still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Collects every log line and report to the player while alive.
class LogCapture {
public:
    LogCapture() {
        engine::setLogSink(&LogCapture::sink, this);
        engine::setPlayerReportSink(&LogCapture::sink, this);
    }
    ~LogCapture() {
        // Clears the sink and does not put back an earlier one.
        engine::setLogSink(nullptr, nullptr);
        engine::setPlayerReportSink(nullptr, nullptr);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& part) const {
        for (const std::string& line : lines_) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

private:
    // The sink is a plain function, so the object comes back through the user pointer given at
    // installation. The text is copied, since a string_view does not own it.
    static void sink(engine::LogLevel, std::string_view message, void* user) {
        static_cast<LogCapture*>(user)->lines_.emplace_back(message);
    }
    std::vector<std::string> lines_;
};

// A file that cannot be opened gives "", the same as an empty file.
inline std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Files in folder whose name contains part.
inline std::vector<std::filesystem::path> filesContaining(const std::filesystem::path& folder,
                                                          const std::string& part) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().find(part) != std::string::npos) found.push_back(entry.path());
    }
    // A directory is listed in no fixed order; sorting lets tests compare or index the result.
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace storetest
