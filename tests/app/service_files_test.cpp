// A session's services and their files in the data folders: the event files of
// games side by side, the remote values read from the config folder and their
// cache kept in the state folder.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "app/game_session.h"
#include "app/service_files.h"
#include "engine/platform/service_queue.h"
#include "tests/app/app_test_support.h"

namespace {

// Analytics and state share one folder while config has its own, so a file that lands on the wrong
// side can be told apart. Sessions given the same dir get identical options and have to sort out
// their file names between themselves.
SessionOptions inFolders(const apptest::TempDir& dir) {
    SessionOptions options;
    options.contentDir = SALON_CONTENT_DIR;
    options.analyticsDir = dir / "state";
    options.configDir = dir / "config";
    options.stateDir = dir / "state";
    return options;
}

TEST(ServiceFiles, GamesSideBySideWriteTheirOwnEventFiles) {
    apptest::TempDir dir;
    // Both sessions stay alive to the end of the test, which is what makes the second one pick
    // another name. The start order decides who gets which: the first takes analytics.jsonl and
    // the second analytics-2.jsonl.
    GameSession first, second;
    ASSERT_TRUE(first.start(inFolders(dir)));
    ASSERT_TRUE(second.start(inFolders(dir)));
    first.world().platform().analytics->logEvent("First");
    second.world().platform().analytics->logEvent("Second");
    first.world().platform().gameAnalytics->newCustomEvent("FirstToo");

    // The files are read while both games are still running, so an event has to reach its file
    // without waiting for the session to end.
    const std::string a = apptest::readFile(dir / "state/analytics.jsonl");
    const std::string b = apptest::readFile(dir / "state/analytics-2.jsonl");
    EXPECT_NE(a.find("\"First\""), std::string::npos) << a;
    EXPECT_EQ(a.find("\"Second\""), std::string::npos) << a;
    EXPECT_NE(b.find("\"Second\""), std::string::npos) << b;
    EXPECT_NE(apptest::readFile(dir / "state/game_analytics.jsonl").find("\"FirstToo\""), std::string::npos);

    // The second game still holds its own files here, so a restart that chose names afresh could
    // move the first game to another file. The analytics service is fetched again through world()
    // afterwards, not kept from before the restart.
    ASSERT_TRUE(first.restart(2));
    first.world().platform().analytics->logEvent("AfterRestart");
    EXPECT_NE(apptest::readFile(dir / "state/analytics.jsonl").find("\"AfterRestart\""), std::string::npos)
        << "a restarted game keeps its process's files";
}

TEST(ServiceFiles, RemoteValuesComeFromTheConfigFolderAndTheirCacheStaysInTheStateFolder) {
    apptest::TempDir dir;
    std::filesystem::create_directories(dir / "config");
    apptest::writeFile(dir / "config/remote_values.json", R"({"firebase": {"SDKmaxWaitToShowOpenAd": 4}})");
    {
        GameSession game;
        ASSERT_TRUE(game.start(inFolders(dir)));
        const engine::PlatformServices& services = game.world().platform();
        ASSERT_NE(services.remoteConfig, nullptr);
        // Fetching and activating are separate steps, and the callback joins them. If it never
        // ran, its own EXPECT would stay silent, so the value check after the pump is what would
        // notice.
        services.remoteConfig->fetch(std::chrono::hours(12), [&](bool ok, std::string_view) {
            EXPECT_TRUE(ok);
            services.remoteConfig->activate({});
        });
        // Passing a time 5 seconds past the queue's own clock lets work due by then run without
        // the test sleeping. The value must be read after this call.
        services.serviceQueue->pump(services.serviceQueue->now() + 5.0);
        EXPECT_EQ(services.remoteConfig->value("SDKmaxWaitToShowOpenAd").asLong(), 4);
    }
    EXPECT_TRUE(std::filesystem::exists(dir / "state/remote_config_cache.json"));
    // The first game has ended with its block. This one calls neither fetch nor activate, so the 4
    // it reads has to be what the earlier session left behind.
    GameSession again;
    ASSERT_TRUE(again.start(inFolders(dir)));
    EXPECT_EQ(again.world().platform().remoteConfig->value("SDKmaxWaitToShowOpenAd").asLong(), 4)
        << "the last activated values, before any fetch";
}

// With only the content folder set, the services must still exist, so game code can call them
// without checking for a data folder. The final logEvent checks no output, only that logging works
// with nowhere to write.
TEST(ServiceFiles, WithoutFoldersEverythingStaysInMemory) {
    GameSession game;
    SessionOptions options;
    options.contentDir = SALON_CONTENT_DIR;
    ASSERT_TRUE(game.start(options));
    const engine::PlatformServices& services = game.world().platform();
    ASSERT_NE(services.analytics, nullptr);
    ASSERT_NE(services.gameAnalytics, nullptr);
    ASSERT_NE(services.attribution, nullptr);
    ASSERT_NE(services.remoteConfig, nullptr);
    services.analytics->logEvent("Kept");
}

} // namespace
