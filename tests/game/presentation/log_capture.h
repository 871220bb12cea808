#pragma once
// Collects the log lines written while it lives. It hooks the log current when
// it is made (a world's, or the default one that worlds without a sink pass
// to) and unhooks that same log, whatever is current when it goes.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"

namespace presentationtest {

struct LogCapture {
    struct Line {
        engine::LogLevel level;
        std::string message;
    };
    std::vector<Line> lines;

    LogCapture() : hooked_(engine::currentLog()) { engine::setLogSink(&LogCapture::sink, this); }
    ~LogCapture() {
        engine::LogScope back(hooked_);
        engine::setLogSink(nullptr, nullptr);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    int count(engine::LogLevel level) const {
        int n = 0;
        for (const Line& l : lines)
            n += l.level == level ? 1 : 0;
        return n;
    }
    bool mentions(std::string_view text) const {
        for (const Line& l : lines)
            if (l.message.find(text) != std::string::npos) return true;
        return false;
    }

private:
    engine::Log& hooked_;
    static void sink(engine::LogLevel level, std::string_view message, void* user) {
        static_cast<LogCapture*>(user)->lines.push_back({level, std::string(message)});
    }
};

} // namespace presentationtest
