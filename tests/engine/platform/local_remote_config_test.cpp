// The first remote-configuration service on a desktop: defaults, a fetch from
// the remote-values file after its delay, activation, the cache expiry and the
// cache that survives a restart, and what a bad file is told as.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "engine/platform/local_remote_config.h"
#include "engine/platform/service_queue.h"
#include "engine/platform/wall_clock.h"
#include "tests/engine/platform/platform_temp_dir.h"

namespace {

using engine::LocalRemoteConfig;
using engine::RemoteConfigValue;
using Source = RemoteConfigValue::Source;
using platformtest::TempDir;
using platformtest::writeFile;

constexpr std::chrono::seconds kTwelveHours = std::chrono::hours(12);

// Two clocks run separately here. The queue's game time, moved by wait(), drives the fetch delay,
// and the wall clock, moved by clock.advance(), decides whether the cache has expired. Folder,
// queue and clock outlive the service objects, so building a second service on the same settings
// acts as a restart.
struct RemoteConfigTest : ::testing::Test {
    TempDir dir;
    engine::ServiceQueue queue;
    engine::GameWallClock clock;
    double now = 0.0;

    std::filesystem::path values() const { return dir.path / "remote_values.json"; }
    std::filesystem::path cache() const { return dir.path / "state" / LocalRemoteConfig::kCacheFileName; }

    LocalRemoteConfig::Settings settings() const {
        return {.valuesFile = values(), .cacheFile = cache(), .fetchDelay = 1.0, .clock = &clock};
    }
    // Game time passing, the queue pumped as the app does each frame.
    void wait(double seconds) {
        // The queue wants the time itself and not a step, so the steps are added up here. A wait
        // of 0.0 delivers the answers that are due without letting time pass.
        now += seconds;
        queue.pump(now);
    }
    // A fetch then an activation, as the game does; whether each answered ok.
    std::pair<std::optional<bool>, std::optional<bool>> fetchAndActivate(LocalRemoteConfig& remote) {
        // An empty optional means that no answer came, which is different from an answer of false.
        // The callbacks write to these locals, so the answers have to arrive before this method
        // returns.
        std::optional<bool> fetched, activated;
        remote.fetch(kTwelveHours, [&](bool ok, std::string_view) {
            fetched = ok;
            // The activation is asked for inside the fetch's answer, while the queue is being
            // pumped. The single wait below covers both, since the activation adds no delay of its
            // own.
            remote.activate([&](bool ok2, std::string_view) { activated = ok2; });
        });
        wait(1.0);
        return {fetched, activated};
    }
};

TEST_F(RemoteConfigTest, ReadsTheirTextByKindAfterAFetchAndActivationAndTheDefaultOtherwise) {
    writeFile(values(), R"({"firebase": {"n": 42, "on": true, "one": 1, "d": 2.5, "word": "hello"},
                            "bytebrew": {"BgSound": "1"}})");
    LocalRemoteConfig remote(queue, settings());
    bool registered = false;
    // The integer is spelled int64_t so that it picks the whole-number kind of value without
    // doubt, beside the bool, the string and the double.
    remote.setDefaults({{"n", int64_t{7}}, {"on", false}, {"word", std::string("x")}, {"d", 0.5}},
                       [&](bool ok, std::string_view) { registered = ok; });
    EXPECT_FALSE(registered) << "answers through the queue";
    wait(0.0);
    EXPECT_TRUE(registered);
    EXPECT_EQ(remote.value("n").asLong(), 7) << "nothing fetched: the default";
    EXPECT_EQ(remote.value("n").source, Source::Default);
    EXPECT_EQ(remote.value("word").text, "x");
    EXPECT_DOUBLE_EQ(remote.value("d").asDouble(), 0.5);
    // Three sources are told apart: Remote for activated values, Default for registered ones, and
    // Static for a key that has neither.
    EXPECT_EQ(remote.value("missing").source, Source::Static);

    // The failed fetch leaves nothing new to activate, yet the activation itself still answers ok.
    // It also must not start the twelve hours, or the next fetch would be served without reading
    // the file.
    remote.failFetches(true);
    EXPECT_EQ(fetchAndActivate(remote),
              std::make_pair(std::optional<bool>(false), std::optional<bool>(true)));
    EXPECT_EQ(remote.value("n").asLong(), 7) << "a failed fetch changes nothing";

    remote.failFetches(false);
    std::optional<bool> fetched;
    remote.fetch(kTwelveHours, [&](bool ok, std::string_view) { fetched = ok; });
    // The delay is one second of game time, so 0.9 is too early and the further 0.1 completes it.
    wait(0.9);
    EXPECT_FALSE(fetched) << "the fetch takes its delay";
    wait(0.1);
    ASSERT_EQ(fetched, true);
    EXPECT_EQ(remote.value("n").asLong(), 7) << "fetched, not yet active";
    // An empty callback is allowed, for a caller that does not need the answer.
    remote.activate({});
    wait(0.0);

    EXPECT_EQ(remote.value("n").asLong(), 42);
    EXPECT_EQ(remote.value("n").source, Source::Remote);
    // Reading a value as another kind does not fail: 2.5 as a whole number gives 2, and the text
    // "hello" gives 0, 0.0 or false. The number 1 counts as true.
    EXPECT_EQ(remote.value("d").asLong(), 2) << "a fraction is cut to a whole number";
    EXPECT_EQ(remote.value("word").asLong(), 0);
    EXPECT_EQ(remote.value("missing").asLong(), 0);
    EXPECT_TRUE(remote.value("on").asBool());
    EXPECT_TRUE(remote.value("one").asBool());
    EXPECT_FALSE(remote.value("word").asBool());
    EXPECT_DOUBLE_EQ(remote.value("d").asDouble(), 2.5);
    EXPECT_DOUBLE_EQ(remote.value("n").asDouble(), 42.0);
    EXPECT_DOUBLE_EQ(remote.value("word").asDouble(), 0.0);
    EXPECT_EQ(remote.value("word").text, "hello");
    // The values file holds sections for several services. BgSound stands under "bytebrew", and
    // this service reads the "firebase" section only.
    EXPECT_EQ(remote.value("BgSound").source, Source::Static) << "another service's section";
}

// The wall clock is traced from the first fetch: 11 hours later the cache answers, after the
// restart 59 more minutes make 11:59 and it still does, and one more minute reaches 12:00, when
// the file is read again.
TEST_F(RemoteConfigTest, AFetchWithinTheExpiryIsServedFromTheCacheEvenAfterARestart) {
    writeFile(values(), R"({"firebase": {"SDKmaxWaitToShowOpenAd": 5}})");
    {
        LocalRemoteConfig remote(queue, settings());
        fetchAndActivate(remote);
        EXPECT_EQ(remote.serverReads(), 1);
        EXPECT_EQ(remote.value("SDKmaxWaitToShowOpenAd").asLong(), 5);

        // The file changes while the cache is still valid. A value of 5 therefore proves that the
        // cache answered, and 3 would show a new read.
        writeFile(values(), R"({"firebase": {"SDKmaxWaitToShowOpenAd": 3}})");
        clock.advance(std::chrono::hours(11));
        fetchAndActivate(remote);
        EXPECT_EQ(remote.serverReads(), 1) << "11 hours after the last fetch: the cache answers";
        EXPECT_EQ(remote.value("SDKmaxWaitToShowOpenAd").asLong(), 5);
    }

    // A restart: the last activated values are there before any fetch.
    LocalRemoteConfig restarted(queue, settings());
    EXPECT_EQ(restarted.value("SDKmaxWaitToShowOpenAd").asLong(), 5);
    EXPECT_EQ(restarted.value("SDKmaxWaitToShowOpenAd").source, Source::Remote);
    clock.advance(std::chrono::minutes(59));
    fetchAndActivate(restarted);
    // The count belongs to one service object and starts at 0, so the read of the first run is not
    // in it.
    EXPECT_EQ(restarted.serverReads(), 0) << "the expiry counts from the fetch of the last run";

    clock.advance(std::chrono::minutes(1));
    fetchAndActivate(restarted);
    EXPECT_EQ(restarted.serverReads(), 1) << "12 hours on, the server is asked again";
    EXPECT_EQ(restarted.value("SDKmaxWaitToShowOpenAd").asLong(), 3);
}

TEST_F(RemoteConfigTest, FetchedValuesWaitForTheirActivationAcrossARestart) {
    writeFile(values(), R"({"firebase": {"SDKTestMode": false}})");
    {
        LocalRemoteConfig remote(queue, settings());
        // Only fetched and never activated. The object is destroyed right after the answer, so the
        // values can reach the next one through the cache file alone.
        remote.fetch(kTwelveHours, {});
        wait(1.0);
    }
    LocalRemoteConfig restarted(queue, settings());
    EXPECT_EQ(restarted.value("SDKTestMode").source, Source::Static) << "never activated";
    // No fetch happens in this run. What gets activated are the values the earlier run had fetched
    // and stored, and they appear only now.
    restarted.activate({});
    wait(0.0);
    EXPECT_EQ(restarted.value("SDKTestMode").text, "false");
    EXPECT_EQ(restarted.value("SDKTestMode").source, Source::Remote);
}

// The fetch works and the activation is made to fail. The second activation succeeds without a new
// fetch, so the failed one must not have thrown the waiting values away.
TEST_F(RemoteConfigTest, AFailedActivationLeavesTheValuesAsTheyWere) {
    writeFile(values(), R"({"firebase": {"isRVInterAdmob": true}})");
    LocalRemoteConfig remote(queue, settings());
    remote.failActivations(true);
    EXPECT_EQ(fetchAndActivate(remote),
              std::make_pair(std::optional<bool>(true), std::optional<bool>(false)));
    // No default is registered for this key, so without an activated value it reads as false.
    EXPECT_FALSE(remote.value("isRVInterAdmob").asBool());
    remote.failActivations(false);
    remote.activate({});
    wait(0.0);
    EXPECT_TRUE(remote.value("isRVInterAdmob").asBool()) << "the fetched values were kept";
}

TEST_F(RemoteConfigTest, ABadValuesFileFailsTheFetchNamingTheFileAndTheKey) {
    struct Case {
        const char* text;
        const char* mentions; // besides the file's name
    } const cases[] = {
        {"{not json", "parse error"},
        {R"(["firebase"])", "not a JSON object"},
        {R"({"firebase": [1, 2]})", "\"firebase\""},
        {R"({"firebase": {"SDKTestMode": {"on": true}}})", "\"SDKTestMode\""},
        {R"({"firebase": {"SDKTestMode": null}})", "\"SDKTestMode\""},
        {R"({"firebase": {"UserReviewLevelNo": [5]}})", "\"UserReviewLevelNo\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case starts without a cache, so an earlier one can neither answer the fetch nor
        // lend it values. Removing a file that does not exist is no error.
        std::filesystem::remove(cache());
        writeFile(values(), c.text);
        LocalRemoteConfig remote(queue, settings());
        platformtest::LogLines log;
        std::optional<bool> fetched;
        std::string error;
        remote.fetch(kTwelveHours, [&](bool ok, std::string_view e) {
            fetched = ok;
            // The text arrives as a view, so it is copied for the checks that run after the
            // callback has returned.
            error = e;
        });
        wait(1.0);
        // Compared with false and not merely tested, because an empty optional would mean that the
        // fetch never answered.
        EXPECT_EQ(fetched, false);
        EXPECT_NE(error.find(values().string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find(error), std::string::npos) << "the log tells it too";
        // A file that could not be used does not count as a read, so this number counts successful
        // fetches from the file.
        EXPECT_EQ(remote.serverReads(), 0);
    }
}

// No values file is written here. The fetch still succeeds, only without values, so the registered
// default stays in force.
TEST_F(RemoteConfigTest, NoFileIsAServerWithoutValuesAndADamagedCacheIsSetAside) {
    LocalRemoteConfig remote(queue, settings());
    remote.setDefaults({{"SDKmaxWaitToShowOpenAd", int64_t{7}}}, {});
    EXPECT_EQ(fetchAndActivate(remote), std::make_pair(std::optional<bool>(true), std::optional<bool>(true)));
    EXPECT_EQ(remote.value("SDKmaxWaitToShowOpenAd").asLong(), 7);
    EXPECT_EQ(remote.value("SDKmaxWaitToShowOpenAd").source, Source::Default);

    // The text is valid JSON, but the fetch time is a word and not a time, so the cache has to be
    // refused for its content.
    writeFile(cache(), "{\"fetchedAt\": \"soon\"}");
    // The log has to listen before the service is built, because the cache is read and the warning
    // given in the constructor.
    platformtest::LogLines log;
    LocalRemoteConfig restarted(queue, settings());
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find(cache().string()), std::string::npos) << log.warnings[0];
    EXPECT_EQ(restarted.value("SDKmaxWaitToShowOpenAd").source, Source::Static);
    fetchAndActivate(restarted);
    // The first service fetched moments ago by the wall clock, well within twelve hours. A read
    // happens only because the damaged cache, and with it the time of that fetch, was dropped.
    EXPECT_EQ(restarted.serverReads(), 1) << "no cache: the server is asked";
}

} // namespace
