// The analytics services' event files: one set per run, never shared by runs
// side by side, each line with its time, session, event and parameters.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/analytics.h"
#include "engine/platform/analytics_files.h"
#include "engine/platform/local_attribution.h"
#include "engine/platform/local_game_analytics.h"
#include "engine/platform/service_queue.h"
#include "tests/engine/platform/platform_temp_dir.h"

namespace {

namespace fs = std::filesystem;
using platformtest::readLines;
using platformtest::TempDir;

// Two claims live side by side in the inner scope, so the second must get the names ending in
// "-2". Leaving the scope destroys both, and the third claim then finds the first set free.
TEST(AnalyticsFiles, ARunClaimsASetThatNoOtherRunSharesAndCountsItsSessions) {
    TempDir dir;
    std::string error;
    {
        std::optional<engine::AnalyticsFiles> first = engine::AnalyticsFiles::claim(dir.path, error);
        ASSERT_TRUE(first) << error;
        EXPECT_EQ(first->analytics, dir.path / "analytics.jsonl");
        EXPECT_EQ(first->gameAnalytics, dir.path / "game_analytics.jsonl");
        EXPECT_EQ(first->attribution, dir.path / "attribution.jsonl");
        EXPECT_EQ(first->session, 1);

        // The session number belongs to a set and not to the folder: this second set starts at 1
        // although the folder already holds a session 1. The claim below reaches 2 because it is
        // the second use of the first set.
        std::optional<engine::AnalyticsFiles> beside = engine::AnalyticsFiles::claim(dir.path, error);
        ASSERT_TRUE(beside) << error;
        EXPECT_EQ(beside->analytics, dir.path / "analytics-2.jsonl") << "the first set is in use";
        EXPECT_EQ(beside->gameAnalytics, dir.path / "game_analytics-2.jsonl");
        EXPECT_EQ(beside->attribution, dir.path / "attribution-2.jsonl");
        EXPECT_EQ(beside->session, 1);
    }
    std::optional<engine::AnalyticsFiles> later = engine::AnalyticsFiles::claim(dir.path, error);
    ASSERT_TRUE(later) << error;
    EXPECT_EQ(later->analytics, dir.path / "analytics.jsonl") << "free again once its run is over";
    EXPECT_EQ(later->session, 2);
}

// A plain file takes the name the folder needs, so no directory can be made there. The claim has
// to come back empty and put the path into the error text, which is all a caller has to show.
TEST(AnalyticsFiles, AFolderThatCannotBeMadeIsNamed) {
    TempDir dir;
    platformtest::writeFile(dir.path / "state", "a file, not a folder");
    std::string error;
    EXPECT_FALSE(engine::AnalyticsFiles::claim(dir.path / "state", error));
    EXPECT_NE(error.find((dir.path / "state").string()), std::string::npos) << error;
}

// The three services write their own files, every line with the set's session.
TEST(AnalyticsFiles, EachServiceWritesItsOwnFileOfTimedLinesWithTheSession) {
    TempDir dir;
    std::string error;
    // The returned optional is a temporary that dies at the end of this statement, which frees the
    // set at once. Kept in a variable it would still hold the first set, and the next claim would
    // get the "-2" files with session 1 instead of session 2.
    engine::AnalyticsFiles::claim(dir.path, error); // an earlier run: this is session 2
    std::optional<engine::AnalyticsFiles> files = engine::AnalyticsFiles::claim(dir.path, error);
    ASSERT_TRUE(files) << error;
    ASSERT_EQ(files->session, 2);
    // The queue is handed to two of the services but is not pumped in this test, so their lines
    // have to reach the files without it.
    engine::ServiceQueue queue;
    {
        // The services live in a block of their own, so they are destroyed before their files are
        // read. The claimed set stays outside the block and remains held during the reading.
        engine::LocalAnalytics firebase(files->analytics, files->session);
        engine::LocalGameAnalytics byteBrew(queue, {.file = files->gameAnalytics, .session = files->session});
        engine::LocalAttribution appsFlyer(queue, {.file = files->attribution, .session = files->session});
        firebase.logEvent("AdPaid", {{"LevelNo", -1}, {"Revenue", 0.5}});
        byteBrew.newProgressionEvent(engine::ProgressionType::Started, "Tutorial-", "1Open the salon");
        byteBrew.newCustomEvent("RewardedAd", {{"PowerUps", "SpeedBoost"}});
        appsFlyer.logAdRevenue("Admob", "GoogleAdMob", 0.25, "USD", {{"ad_unit", "u"}});
    }
    // The bodies are compared as text, so the order of the members inside "params" counts as well
    // as their values. For the ad revenue line the fixed members come first and the caller's
    // "ad_unit" follows them.
    struct Expected {
        fs::path file;
        std::vector<std::string> bodies; // each line without its time and session
    } const expected[] = {
        {files->analytics, {R"({"event":"AdPaid","params":{"LevelNo":-1,"Revenue":0.5}})"}},
        {files->gameAnalytics,
         {R"({"event":"progression","params":{"type":"Started","environment":"Tutorial-","stage":"1Open the salon"}})",
          R"({"event":"RewardedAd","params":{"PowerUps":"SpeedBoost"}})"}},
        {files->attribution,
         {R"({"event":"adRevenue","params":{"monetizationNetwork":"Admob","mediationNetwork":"GoogleAdMob","revenue":0.25,"currency":"USD","ad_unit":"u"}})"}},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.file.string());
        const std::vector<std::string> lines = readLines(e.file);
        // The counts must match before the loop runs, because the same index is used for the lines
        // and for the expected bodies.
        ASSERT_EQ(lines.size(), e.bodies.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            // The ordered type keeps the members as they stand in the line. Plain nlohmann::json
            // sorts its keys, so "event" would come first and the checks on the leading "time" and
            // "session" would fail.
            nlohmann::ordered_json line = nlohmann::ordered_json::parse(lines[i]);
            auto it = line.begin();
            EXPECT_EQ(it.key(), "time");
            EXPECT_EQ((++it).key(), "session");
            EXPECT_EQ(line["session"], 2);
            // A UTC time with milliseconds such as 2024-05-01T12:00:00.250Z has 24 characters: 10
            // for the date, the T, 12 for the time of day and the Z.
            EXPECT_EQ(line["time"].get<std::string>().size(), 24u);
            // The time differs from run to run and the session was checked above. With both
            // removed, the rest of the line can be compared with a fixed text.
            line.erase("time");
            line.erase("session");
            EXPECT_EQ(line.dump(), e.bodies[i]);
        }
    }
}

} // namespace
