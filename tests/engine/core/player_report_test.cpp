/*
 * Checks that messages meant for the player reach their own sink and their own file, whatever the
 * world's log is set to. Both tests install a target through a free function, send messages with
 * reportToPlayer and then look at what arrived. The target is not tied to a world, so each test
 * has to take it away again when it is done.
 */
#include "engine/core/player_report.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace {

struct Caught {
    std::vector<std::string> lines;
    static void sink(engine::LogLevel, std::string_view message, void* user) {
        static_cast<Caught*>(user)->lines.emplace_back(message);
    }
};

TEST(PlayerReport, StaysOnWhenTheGamesLogIsSwitchedOff) {
    Caught reports, logged;
    engine::setPlayerReportSink(&Caught::sink, &reports);
    {
        engine::World world;
        engine::LogScope scope(world.log());
        world.log().setSink(&Caught::sink, &logged);
        world.log().setEnabled(false); // as the design-event service does
        engine::logWarning("a diagnostic line");
        engine::reportToPlayer(engine::LogLevel::Warning, "save store: the save was set aside");
    }
    // The sink was given a pointer to the local reports, so it is unhooked before that goes out of
    // scope.
    engine::setPlayerReportSink(nullptr, nullptr);
    EXPECT_TRUE(logged.lines.empty());
    EXPECT_EQ(reports.lines, (std::vector<std::string>{"save store: the save was set aside"}));
}

TEST(PlayerReport, EachReportIsAppendedToTheReportFileWithItsTime) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("salon-reports-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const std::filesystem::path file = dir / "state" / "reports.log";
    engine::setPlayerReportFile(file);
    engine::reportToPlayer(engine::LogLevel::Warning, "first");
    engine::reportToPlayer(engine::LogLevel::Error, "second");
    // An empty path ends the writing to the file, which the third report then checks.
    engine::setPlayerReportFile({});
    engine::reportToPlayer(engine::LogLevel::Warning, "not in the file");

    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    std::filesystem::remove_all(dir);
    ASSERT_EQ(lines.size(), 2u);
    // "2026-01-01T00:00:00Z warning: first"
    EXPECT_EQ(lines[0].substr(20), " warning: first");
    // The time stamp fills characters 0 to 19, so Z is its last one and substr(20) starts at the
    // space.
    EXPECT_EQ(lines[0][19], 'Z');
    EXPECT_EQ(lines[1].substr(20), " error: second");
}

} // namespace
