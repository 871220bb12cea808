/*
 * Checks the local analytics backend both as a list of events in memory and as a writer of JSON
 * lines. The tests log through the backend, then compare its kept events, the JSON text made from
 * one event, or the lines read back from disk. The file tests work in a temporary folder named
 * after process and test, and the failure test catches log messages through a sink that has to be
 * in place before the backend is built. The last test reaches the same backend through the
 * platform's table of services.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/analytics.h"
#include "engine/platform/platform_services.h"

namespace {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary directory, removed afterwards.
struct TempDir {
    fs::path path;
    TempDir() {
        // The process id keeps test processes running at the same time apart, and the test name
        // does so for tests within one process. A folder left behind by an earlier process with
        // the same id is cleared first, since stale lines would upset the counts.
        path = fs::temp_directory_path() / ("salon-analytics-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() {
        // The overload with an error code reports a failure instead of throwing. An exception
        // leaving a destructor would end the whole test process.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// A file that cannot be opened gives an empty list, so callers check the number of lines before
// they index into it.
std::vector<std::string> readLines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Counts error messages and keeps the last one for as long as the object lives. The log holds this
// object's address, so the destructor takes the sink away before the object is gone.
struct ErrorCount {
    int errors = 0;
    std::string last;
    ErrorCount() { engine::setLogSink(&sink, this); }
    ~ErrorCount() { engine::setLogSink(nullptr, nullptr); }
    // The log takes a plain function and a user pointer, so this is static and finds its object
    // through that pointer. The message arrives as a view and is copied into a string, to be
    // compared after the call.
    static void sink(engine::LogLevel level, std::string_view message, void* user) {
        auto* self = static_cast<ErrorCount*>(user);
        if (level == engine::LogLevel::Error) {
            ++self->errors;
            self->last = message;
        }
    }
};

TEST(Analytics, MemoryBackendKeepsEventsInOrderWithTheirParameters) {
    engine::LocalAnalytics local;
    // The events are logged through the interface, as a game would do it, and read back from the
    // concrete backend, which alone is asked for names and events here.
    engine::Analytics& analytics = local;
    analytics.logEvent("T_Door_Unlocked0");
    std::string stage = "1Open the salon";
    analytics.logEvent("progression", {{"type", "Started"}, {"environment", "Tutorial-"}, {"stage", stage}});
    analytics.logEvent("AdPaid", {{"LevelNo", 3}, {"Revenue", 0.25}, {"Placeholder", "N.A"}});

    // The names are asserted and not merely expected, because the lines below index events 0 to 2.
    ASSERT_EQ(local.names(), (std::vector<std::string>{"T_Door_Unlocked0", "progression", "AdPaid"}));
    EXPECT_TRUE(local.events()[0].params.empty());
    const engine::AnalyticsEvent& progression = local.events()[1];
    ASSERT_EQ(progression.params.size(), 3u);
    EXPECT_EQ(progression.params[0].first, "type");
    EXPECT_EQ(progression.text("stage"), "1Open the salon");
    EXPECT_EQ(progression.number("stage"), std::nullopt) << "a text is not a number";
    EXPECT_EQ(local.events()[2].number("LevelNo"), 3.0);
    EXPECT_EQ(local.events()[2].text("Missing"), std::nullopt);

    local.clear();
    EXPECT_TRUE(local.events().empty());
}

// Whole numbers are written without a fraction (3, not 3.0), quotes in a text are escaped, and an
// event without parameters still gets an empty "params" object, so readers find the member either
// way.
TEST(Analytics, JsonLineIsCompactWithParametersInTheOrderGiven) {
    engine::LocalAnalytics local;
    local.logEvent("Level", {{"type", "Started"}, {"n", 3}, {"r", 0.5}, {"quote", "say \"hi\""}});
    EXPECT_EQ(engine::analyticsJsonLine(local.events()[0]),
              R"({"event":"Level","params":{"type":"Started","n":3,"r":0.5,"quote":"say \"hi\""}})");
    local.logEvent("Bare");
    EXPECT_EQ(engine::analyticsJsonLine(local.events()[1]), R"({"event":"Bare","params":{}})");
}

TEST(Analytics, FileBackendAppendsOneTimedLinePerEventAcrossRuns) {
    TempDir dir;
    // The test makes only the temporary folder. The "state" folder below it does not exist yet, so
    // the backend has to create it before it can write.
    const fs::path file = dir.path / "state" / engine::LocalAnalytics::kFileName;
    {
        engine::LocalAnalytics first(file);
        first.logEvent("A", {{"n", 1}});
        EXPECT_TRUE(first.fileError().empty()) << first.fileError();
    }
    {
        engine::LocalAnalytics second(file); // a later run appends, never truncates
        second.logEvent("B");
        EXPECT_EQ(second.names(), (std::vector<std::string>{"B"})) << "memory holds this run only";
    }
    const std::vector<std::string> lines = readLines(file);
    ASSERT_EQ(lines.size(), 2u);
    const std::vector<std::string> names = {"A", "B"};
    // Line i belongs to the i-th run: "A" from the first object and "B" from the second. Finding
    // both shows that opening the file again kept what was there.
    for (size_t i = 0; i < lines.size(); ++i) {
        auto line = nlohmann::ordered_json::parse(lines[i]);
        ASSERT_TRUE(line.is_object()) << lines[i];
        auto it = line.begin();
        EXPECT_EQ(it.key(), "time") << "the time leads each line";
        const std::string time = line["time"];
        EXPECT_EQ(time.size(), 24u) << time; // 2024-05-01T12:00:00.250Z
        EXPECT_EQ(time.back(), 'Z');
        EXPECT_EQ(line["event"], names[i]);
        EXPECT_TRUE(line["params"].is_object());
    }
    EXPECT_EQ(nlohmann::ordered_json::parse(lines[0])["params"]["n"], 1);
}

TEST(Analytics, UnwritableFileIsReportedOnceByNameAndEventsStayInMemory) {
    TempDir dir;
    // A plain file where the folder should be: nothing can be created below it.
    const fs::path blocker = dir.path / "state";
    // The stream is a temporary, so the file is written and closed by the end of this statement,
    // before the backend tries the path.
    std::ofstream(blocker) << "not a folder";
    const fs::path file = blocker / engine::LocalAnalytics::kFileName;

    // The sink is set up before the backend is built, so an error counts whether it is raised on
    // opening the file or on the first write. Being declared first, it also outlives the backend.
    ErrorCount log;
    engine::LocalAnalytics analytics(file);
    analytics.logEvent("A");
    analytics.logEvent("B");
    // Two events were logged but one error is expected, so a broken path does not fill the log
    // with a message per event.
    EXPECT_EQ(log.errors, 1);
    EXPECT_NE(log.last.find(file.string()), std::string::npos) << log.last;
    EXPECT_EQ(analytics.fileError(), log.last);
    EXPECT_EQ(analytics.names(), (std::vector<std::string>{"A", "B"}));
}

// The services table must point at the platform's own backend and not at a copy, or events logged
// through it could not be read back here. The empty file path marks a backend that keeps its
// events in memory only.
TEST(Analytics, LocalPlatformCarriesAMemoryBackend) {
    engine::LocalPlatform platform;
    ASSERT_EQ(platform.services().analytics, &platform.analytics);
    platform.services().analytics->logEvent("X");
    EXPECT_EQ(platform.analytics.names(), (std::vector<std::string>{"X"}));
    EXPECT_TRUE(platform.analytics.file().empty());
}

} // namespace
