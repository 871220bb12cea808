// The runner against the real game content and a small walking floor.
#include "app/scenario_runner.h"

#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "app_test_support.h"
#include "engine/platform/house_ad_settings.h"
#include "engine/save/sqlite_store.h"

namespace {

using Json = nlohmann::json;

// What one run gave. Lines are indexed by command, so lines[0] is the first command whatever line
// of the script it stands on; code stays -1 when the script did not parse and nothing ran.
struct Outcome {
    int code = -1;
    std::vector<Json> lines;
    std::string err;
};

// Parses the script and runs it on the real content unless the options name another. Each output
// line must be JSON by itself, or Json::parse throws and the test fails.
Outcome run(const std::string& script, SessionOptions options = {}) {
    if (options.contentDir.empty()) options.contentDir = SALON_CONTENT_DIR;
    Outcome r;
    std::string error;
    auto commands = parseScenario(script, error);
    EXPECT_TRUE(commands) << error;
    if (!commands) return r;
    std::ostringstream out, err;
    r.code = runScenario(*commands, options, out, err);
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
        r.lines.push_back(Json::parse(line));
    r.err = err.str();
    return r;
}

SessionOptions walkFloor() {
    SessionOptions o;
    o.contentDir = std::string(SALON_TEST_DATA_DIR) + "/app/walk_content";
    return o;
}

TEST(ScenarioRunner, PrintsOneResultLinePerCommandWithItsFileLine) {
    Outcome r = run("# start\n"
                    "{\"do\":\"frames\",\"count\":1}\n"
                    "\n"
                    "{\"do\":\"get\",\"path\":\"HUD/MoneyText\",\"field\":\"Text.text\"}\n"
                    "{\"do\":\"log\",\"text\":\"hi\"}\n");
    EXPECT_EQ(r.code, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 3u);
    EXPECT_EQ(r.lines[0]["line"], 2);
    EXPECT_EQ(r.lines[0]["do"], "frames");
    EXPECT_EQ(r.lines[0]["ok"], true);
    EXPECT_EQ(r.lines[1], Json::parse(R"({"line":4,"do":"get","ok":true,"value":"0"})"));
    EXPECT_EQ(r.lines[2]["text"], "hi");
}

TEST(ScenarioRunner, GoesOnAfterAFailedExpectAndExitsOne) {
    // After the first frame the store holds GameVersion1 as 1 and the money text reads 0, so the
    // two expects in the middle fail and the last passes, which shows that a failed expect ends
    // nothing but sets the exit code to 1.
    Outcome r = run(R"({"do":"frames","count":1}
{"do":"expect","store":"GameVersion1","equals":2}
{"do":"expect","get":{"path":"HUD/MoneyText","field":"Text.text"},"equals":"5"}
{"do":"expect","store":"GameVersion1","equals":1})");
    EXPECT_EQ(r.code, 1);
    ASSERT_EQ(r.lines.size(), 4u);
    EXPECT_EQ(r.lines[1]["ok"], false);
    EXPECT_EQ(r.lines[1]["value"], 1) << "the actual value is shown";
    EXPECT_EQ(r.lines[1]["error"], "expected 2, got 1");
    EXPECT_EQ(r.lines[2]["error"], "expected \"5\", got \"0\"");
    EXPECT_EQ(r.lines[3]["ok"], true);
}

TEST(ScenarioRunner, FailuresNameWhatIsNotThere) {
    Outcome r = run(R"({"do":"get","path":"HUD/Nothing","field":"Text.text"}
{"do":"get","path":"HUD/MoneyText","field":"Text.txet"}
{"do":"set","path":"HUD/MoneyText","field":"Text.fontSize","value":"big"}
{"do":"active","path":"Nowhere"}
{"do":"walk_to","path":"Nowhere/Else"})");
    EXPECT_EQ(r.code, 1);
    ASSERT_EQ(r.lines.size(), 5u);
    for (const Json& line : r.lines)
        EXPECT_EQ(line["ok"], false) << line;
    EXPECT_NE(
        r.lines[0]["error"].get<std::string>().find("no object \"Nothing\" under \"HUD\" (there: MoneyText"),
        std::string::npos)
        << r.lines[0];
    EXPECT_NE(r.lines[1]["error"].get<std::string>().find("txet"), std::string::npos) << r.lines[1];
    EXPECT_NE(r.lines[2]["error"].get<std::string>().find("fontSize"), std::string::npos) << r.lines[2];
    EXPECT_NE(r.lines[3]["error"].get<std::string>().find("at the top of the scene"), std::string::npos);
    EXPECT_NE(r.lines[4]["error"].get<std::string>().find("Nowhere"), std::string::npos) << r.lines[4];
}

TEST(ScenarioRunner, StoreCommandsWorkBeforeTheGameAndKeepTheirTypes) {
    Outcome r = run(R"({"do":"store_set","key":"Currency","value":"500"}
{"do":"store_set","key":"TutorialDone","value":1}
{"do":"store_get","key":"Currency"}
{"do":"store_get","key":"TutorialDone"}
{"do":"store_get","key":"Absent"}
{"do":"store_delete","key":"TutorialDone"}
{"do":"store_list"}
{"do":"expect","store":"Currency","equals":"500"}
{"do":"expect","store":"Currency","equals":500})");
    // The last expect alone makes this 1: 500 as a number does not equal "500" as a string.
    EXPECT_EQ(r.code, 1);
    ASSERT_EQ(r.lines.size(), 9u);
    EXPECT_EQ(r.lines[2]["value"], "500");
    EXPECT_EQ(r.lines[3]["value"], 1);
    EXPECT_TRUE(r.lines[4]["value"].is_null());
    // The list holds no GameVersion1, which the game writes when it runs: these commands reached
    // the store before any game was started.
    EXPECT_EQ(r.lines[6]["value"], Json::parse(R"({"Currency":"500"})"));
    EXPECT_EQ(r.lines[7]["ok"], true);
    EXPECT_EQ(r.lines[8]["ok"], false) << "a string is not a number";
}

TEST(ScenarioRunner, SetChangesTheRunningGameAndRestartKeepsTheStore) {
    Outcome r = run(R"({"do":"frames","count":1}
{"do":"set","path":"HUD/MoneyText","field":"Text.text","value":"hello"}
{"do":"get","path":"HUD/MoneyText","field":"Text.text"}
{"do":"store_set","key":"Marker","value":42}
{"do":"restart"}
{"do":"get","path":"HUD/MoneyText","field":"Text.text"}
{"do":"expect","store":"Marker","equals":42})");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.lines[2]["value"], "hello");
    EXPECT_EQ(r.lines[5]["value"], "0") << "the scene is loaded again";
}

TEST(ScenarioRunner, SeedDecidesTheGameAndCountsFromTheNextStart) {
    const std::string hashOf = R"({"do":"frames","count":30}
{"do":"dump","path":"GameManager"})";
    // The seed stands before the first frame, so the game starts with it; the equal results
    // include the dump of GameManager after 30 frames.
    Outcome a = run("{\"do\":\"seed\",\"value\":5}\n" + hashOf);
    Outcome b = run("{\"do\":\"seed\",\"value\":5}\n" + hashOf);
    EXPECT_EQ(a.lines, b.lines);
    // Here the game is already running: the seed is taken without error, and its result carries a
    // note because the running game does not change.
    Outcome late = run(R"({"do":"frames","count":1}
{"do":"seed","value":9})");
    EXPECT_EQ(late.code, 0);
    EXPECT_TRUE(late.lines[1].contains("note"));
}

TEST(ScenarioRunner, AGameThatCannotStartStopsTheRun) {
    SessionOptions bad;
    bad.contentDir = std::string(SALON_TEST_DATA_DIR) + "/app/bad_content";
    Outcome r = run(R"({"do":"log","text":"before"}
{"do":"frames","count":1}
{"do":"frames","count":1})",
                    bad);
    EXPECT_EQ(r.code, 1);
    // Two results for three commands: log needs no game, the first frames command fails to start
    // one, and unlike after a failed expect the rest is not run.
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(r.lines[1]["ok"], false);
    EXPECT_NE(r.lines[1]["error"].get<std::string>().find("NoSuchComponent"), std::string::npos);
    EXPECT_NE(r.err.find("stopped at line 2"), std::string::npos) << r.err;
}

TEST(ScenarioRunner, StoreWritesOfARunOnASaveFileAreKept) {
    apptest::TempDir dir;
    SessionOptions options;
    options.saveFile = dir / "save.db";
    Outcome r = run(R"({"do":"store_set","key":"Currency","value":"77"}
{"do":"frames","count":1})",
                    options);
    ASSERT_EQ(r.code, 0) << r.err;
    // Opened after the run has returned, so these are values in the file: one from the script and
    // one the game wrote itself.
    auto store = engine::SqliteStore::open(dir / "save.db");
    EXPECT_EQ(store->getString("Currency"), "77");
    EXPECT_EQ(store->getInt("GameVersion1"), 1);
}

TEST(ScenarioRunner, StickWalksForItsSecondsThenLetsGo) {
    // The camera is turned a quarter round: the stick's up walks along +x,
    // 4 units a second, after a short turn from facing +z.
    Outcome r = run(R"({"do":"frames","count":1}
{"do":"stick","h":0,"v":1,"seconds":1}
{"do":"position","path":"Player"}
{"do":"wait","seconds":1}
{"do":"expect","position":"Player","equals":[3.9,0,0.2],"near":0.15})",
                    walkFloor());
    EXPECT_EQ(r.code, 0) << r.lines[4];
    // One frame of 1/60 s came before the second of walking, and time counts from the start of the
    // game.
    EXPECT_NEAR(r.lines[1]["time"].get<double>(), 1.0 + 1.0 / 60.0, 1e-9);
    // Both positions are compared exactly: any drift during the second of waiting would show,
    // while the expect alone allows 0.15.
    EXPECT_EQ(r.lines[2]["value"], r.lines[4]["value"]) << "no walking once the stick is let go";
}

TEST(ScenarioRunner, WalkToArrivesThroughTheStickAndStops) {
    // The first walk uses the default radius, the second asks for 0.1. The wait after it gives a
    // stick still pushed the time to carry the player out of the 0.1 the expect allows.
    Outcome r = run(R"({"do":"frames","count":1}
{"do":"walk_to","path":"Env0/Spot"}
{"do":"expect","position":"Player","equals":[3,0,4],"near":0.3}
{"do":"walk_to","path":"Env0/Corner","radius":0.1}
{"do":"wait","seconds":1}
{"do":"expect","position":"Player","equals":[-5,0,2],"near":0.1})",
                    walkFloor());
    EXPECT_EQ(r.code, 0) << r.lines[2] << r.lines[5];
    // 5 units at 4 a second, give or take the turn.
    EXPECT_NEAR(r.lines[1]["value"]["seconds"].get<double>(), 1.25, 0.1);
}

TEST(ScenarioRunner, WalkToGoesRoundAWallAlongTheNavmesh) {
    // No frames command comes first: walk_to starts the game itself.
    Outcome r = run(R"({"do":"walk_to","path":"Env0/BehindWall"}
{"do":"expect","position":"Player","equals":[0,0,-10],"near":0.3})",
                    walkFloor());
    EXPECT_EQ(r.code, 0) << r.lines[0] << r.lines[1];
    // The result names how the way was found, so a straight push that slid round the wall would
    // not pass.
    EXPECT_EQ(r.lines[0]["value"]["path"], "navmesh");
}

TEST(ScenarioRunner, WalkToAClosedRoomFailsWhereTheWayEnds) {
    Outcome r = run(R"({"do":"walk_to","path":"Env0/Room/Locked"})", walkFloor());
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.lines[0]["error"].get<std::string>().find("cannot be reached"), std::string::npos)
        << r.lines[0];
}

TEST(ScenarioRunner, WalkToFailsAfterItsTimeoutSayingWhere) {
    // The spot is 10 units off in a straight line and farther round the wall. At 4 units a second
    // that is at least 2.5 s, so 2 s cannot be enough.
    Outcome r = run(R"({"do":"walk_to","path":"Env0/BehindWall","timeout":2}
{"do":"log","text":"still running"})",
                    walkFloor());
    EXPECT_EQ(r.code, 1);
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(r.lines[0]["ok"], false);
    EXPECT_NE(r.lines[0]["error"].get<std::string>().find("not there after 2.00 s: the player stands at ("),
              std::string::npos)
        << r.lines[0];
    // The 0.02 leaves room for one frame of 1/60 s, about 0.0167, by which the timeout may be off.
    EXPECT_NEAR(r.lines[0]["time"].get<double>(), 2.0, 0.02);
}

} // namespace

TEST(ScenarioRunner, ClickPressesAButtonOnlyWhereAPlayerCouldAndSaysWhyNot) {
    // With the tutorial over the salon switch button shows; the upgrade panels are closed.
    Outcome r = run(R"({"do":"store_set","key":"TutorialDone","value":1}
{"do":"frames","count":1}
{"do":"click","path":"HUD/PlayerPanel/Speed/Buy"}
{"do":"click","path":"HUD/MoneyText"}
{"do":"set","path":"HUD/SwitchButton","field":"Button.interactable","value":false}
{"do":"click","path":"HUD/SwitchButton"}
{"do":"set","path":"HUD/SwitchButton","field":"Button.interactable","value":true}
{"do":"expect","active":"HUD/SwitchPanel","equals":false}
{"do":"click","path":"HUD/SwitchButton"}
{"do":"expect","active":"HUD/SwitchPanel","equals":true})");
    // The three refused clicks, results 2, 3 and 5, make this 1; the run goes on after each, so
    // all ten results are there.
    EXPECT_EQ(r.code, 1);
    ASSERT_EQ(r.lines.size(), 10u);
    // Gives an empty string for a result without an error, so a click that went through
    // unexpectedly fails the comparison instead of throwing.
    const auto error = [&](size_t i) { return r.lines[i].value("error", std::string()); };
    EXPECT_NE(error(2).find("HUD/PlayerPanel/Speed/Buy: the button is not active in the hierarchy "
                            "(\"HUD/PlayerPanel\" is switched off)"),
              std::string::npos)
        << r.lines[2];
    EXPECT_EQ(error(3), "HUD/MoneyText: the object has no Button");
    EXPECT_EQ(error(5), "HUD/SwitchButton: the Button is not interactable");
    EXPECT_EQ(r.lines[8]["ok"], true) << r.lines[8];
    EXPECT_EQ(r.lines[9]["ok"], true) << "the click did what the button does: " << r.lines[9];
}

namespace {

// Puts the progress into the store before the first wait starts the game, so the game loads with
// that progress already made, then walks into the zone. The get has to stay last: the test below
// reads the button's state from the last result.
const char* kAtTheUpgradeCounter = R"({"do":"store_set","key":"TutorialDone","value":1}
{"do":"store_set","key":"CurrentTutorial_No","value":11}
{"do":"store_set","key":"0Entered_1stTime","value":1}
{"do":"store_set","key":"0PlayerUpgradeCounter1","value":1}
{"do":"store_set","key":"0Remaining_PricePlayerUpgradeCounter1","value":0}
{"do":"wait","seconds":3}
{"do":"walk_to","path":"Env0/PlayerUpgrades/Zone"}
{"do":"wait","seconds":0.5}
{"do":"get","path":"HUD/PlayerPanel/Speed/Video","field":"Button.interactable"}
)";

TEST(ScenarioRunner, TheAdsOptionDecidesHowVideoRequestsEnd) {
    // Both runs use the same script, so the outcome in the options is all that can make the button
    // differ.
    for (engine::AdOutcome outcome : {engine::AdOutcome::Watched, engine::AdOutcome::NoFill}) {
        SCOPED_TRACE(std::string(engine::adOutcomeName(outcome)));
        SessionOptions options;
        options.adOutcome = outcome;
        Outcome r = run(kAtTheUpgradeCounter, options);
        EXPECT_EQ(r.code, 0) << r.err;
        ASSERT_FALSE(r.lines.empty());
        EXPECT_EQ(r.lines.back()["value"], outcome == engine::AdOutcome::Watched)
            << "a video to watch only when the network fills its loads";
    }
}

TEST(ScenarioRunner, ABadAdSettingsFileStopsTheStartNamingFileAndField) {
    // The process id keeps test runs side by side out of each other's folder.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("salon-ads-settings-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    apptest::writeFile(dir / "ads.json", R"({"loadSeconds": -2})");
    SessionOptions options;
    options.adSettingsFile = dir / "ads.json";
    Outcome r = run("{\"do\":\"frames\",\"count\":1}\n", options);
    // Removed before the checks, since a failed ASSERT leaves the test at once and would leave the
    // folder behind; the settings have been read by then.
    std::filesystem::remove_all(dir);
    EXPECT_EQ(r.code, 1);
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_NE(r.lines[0]["error"].get<std::string>().find("ads.json: loadSeconds: -2 is outside 0 to 3600"),
              std::string::npos)
        << r.lines[0];
}

} // namespace
