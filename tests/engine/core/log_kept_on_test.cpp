// A log kept on goes on writing after the game switches it off; one not kept
// on falls silent, and a fatal error is written either way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"

namespace {

struct Lines {
    std::vector<std::string> lines;
    static void sink(engine::LogLevel, std::string_view message, void* user) {
        static_cast<Lines*>(user)->lines.emplace_back(message);
    }
};

TEST(Log, KeptOnItWritesWhileSwitchedOff) {
    struct Case {
        bool keptOn;
        std::vector<std::string> written;
    };
    const Case cases[] = {
        {false, {"before", "fatal"}},
        {true, {"before", "after", "fatal"}},
    };
    for (const Case& c : cases) {
        Lines seen;
        engine::Log log;
        log.setSink(&Lines::sink, &seen);
        log.setKeptOn(c.keptOn);
        log.write(engine::LogLevel::Info, "before");
        log.setEnabled(false); // as the design-event service does
        EXPECT_FALSE(log.enabled()) << "the game still sees its switch";
        log.write(engine::LogLevel::Error, "after");
        log.writeFatal("fatal");
        EXPECT_EQ(seen.lines, c.written) << (c.keptOn ? "kept on" : "not kept on");
    }
}

TEST(Log, TheFreeFunctionsHonourTheCurrentLogKeptOn) {
    Lines seen;
    engine::Log log;
    log.setSink(&Lines::sink, &seen);
    log.setKeptOn(true);
    engine::LogScope scope(log);
    engine::setLogEnabled(false);
    engine::logWarning("still heard");
    EXPECT_EQ(seen.lines, std::vector<std::string>{"still heard"});
}

} // namespace
