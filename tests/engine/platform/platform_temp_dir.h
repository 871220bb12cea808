#pragma once
// A fresh folder under the system's temporary directory for one test, removed
// afterwards, and small file helpers for the platform backends' tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "engine/core/log.h"

namespace platformtest {

struct TempDir {
    std::filesystem::path path;
    TempDir() {
        path = std::filesystem::temp_directory_path() /
               ("salon-platform-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
};

inline void writeFile(const std::filesystem::path& file, std::string_view text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

inline std::vector<std::string> readLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The process's log lines while it lives (warnings and errors), for tests
// that check what a backend says.
struct LogLines {
    std::vector<std::string> warnings, errors;
    LogLines() { engine::setLogSink(&sink, this); }
    ~LogLines() { engine::setLogSink(nullptr, nullptr); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;
    static void sink(engine::LogLevel level, std::string_view message, void* user) {
        auto* self = static_cast<LogLines*>(user);
        if (level == engine::LogLevel::Warning) self->warnings.emplace_back(message);
        if (level == engine::LogLevel::Error) self->errors.emplace_back(message);
    }
};

} // namespace platformtest
