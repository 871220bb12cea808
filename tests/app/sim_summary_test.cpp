// A batch's summary and its pacing check, on reports made by hand: the
// spreads, the walls over the limit, and when a target holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/sim/pacing_targets.h"
#include "app/sim/report_files.h"
#include "app/sim/report_html.h"
#include "app/sim/sim_summary.h"
#include "app_test_support.h"

namespace {

// A seed that finished the tutorial at `tutorial` and salon 0 at `areas` (-1: never).
SeedRun seedRun(uint64_t seed, double tutorial, double areas, std::vector<BotWall> walls = {}) {
    SeedRun run;
    run.seed = seed;
    run.ok = true;
    run.seconds = 3600.0;
    // The tail 10 + seed has two digits for seeds 0 to 89, so those hashes are all equally long
    // and still differ.
    run.hash = "00000000000000" + std::to_string(10 + seed);
    BotReport& r = run.bot;
    r.startSalon = 0;
    r.tutorialDoneAt = tutorial;
    r.allAreasAt = areas;
    // Times and amounts grow with the seed, so each spread can be worked out by hand: seeds 1 to 4
    // buy this chair at 11, 12, 13 and 14 seconds.
    r.purchases.push_back({10.0 + static_cast<double>(seed), "CuttingChairs", 1, 20, {}, 0});
    r.purchases.push_back({100.0 * static_cast<double>(seed), "upgrade", 1, 60, "Speed", 0});
    r.purchases.push_back(
        {200.0 * static_cast<double>(seed), "upgrade", 1, 60, "Speed", 0}); // a second row so named
    r.money = {{0.0, 0.0}, {30.0, 10.0 * static_cast<double>(seed)}};
    r.served = static_cast<int>(100 * seed);
    // Against the run's 3600 seconds this makes the idle share a tenth of the seed number: 0.1 for
    // seed 1.
    r.idleSeconds = 360.0 * static_cast<double>(seed);
    r.walls = std::move(walls);
    return run;
}

TEST(SimSummary, SpreadsPurchasesAndTheWalletOverTheSeeds) {
    const std::vector<SeedRun> runs = {seedRun(1, 40, 1800), seedRun(2, 50, 2000), seedRun(3, 60, -1),
                                       seedRun(4, 70, 2600)};
    // None of these runs has a wall, so the limit of 180 seconds plays no part here.
    const SimSummary s = summarize(runs, 180.0);
    EXPECT_EQ(s.seeds, 4u);
    ASSERT_EQ(s.purchases.size(), 3u);
    EXPECT_EQ(s.purchases[0].name, "CuttingChairs 1");
    EXPECT_EQ(s.purchases[0].time.min, 11.0);
    EXPECT_EQ(s.purchases[0].time.median, 12.5) << "an even count: the middle two's mean";
    EXPECT_EQ(s.purchases[0].time.max, 14.0);
    EXPECT_EQ(s.purchases[1].name, "Speed level 1");
    EXPECT_EQ(s.purchases[2].name, "Speed level 1 (2)") << "the second of a name is told apart";
    // The repeated row is set at 200 times the seed: 200, 400, 600 and 800, whose middle two
    // average 500. Merging it with the first Speed row would give another median.
    EXPECT_EQ(s.purchases[2].time.median, 500.0);
    EXPECT_EQ(s.tutorialDone.median, 55.0);
    ASSERT_EQ(s.areasDone.size(), 2u);
    EXPECT_EQ(s.areasDone[0].count, 3u) << "seed 3 never bought every area";
    // The -1 of seed 3 is left out of the spread, leaving 1800, 2000 and 2600. Counted as a time,
    // it would pull the median down to 1900.
    EXPECT_EQ(s.areasDone[0].median, 2000.0);
    ASSERT_EQ(s.money.size(), 2u);
    EXPECT_EQ(s.money[1].time, 30.0);
    EXPECT_EQ(s.money[1].wallet.min, 10.0);
    EXPECT_EQ(s.money[1].wallet.max, 40.0);
    EXPECT_EQ(s.served.median, 250.0);
    // The smallest share is seed 1's: 360 idle seconds out of 3600.
    EXPECT_DOUBLE_EQ(s.idleShare.min, 0.1);
}

TEST(SimSummary, ListsTheWallsFromTheLimitWithWhatWasAwaited) {
    // The fields are start, end, salon, price, wallet and what was awaited. The three walls last
    // 50, 300 and 600 seconds, so a limit of 180 keeps the last two and a limit of 40 keeps them
    // all.
    const BotWall shortWall{100, 150, 0, 500, 20, "MassageChairs 1"};
    const BotWall longWall{1000, 1300, 0, 800, 35, "SteamerChairs 1"};
    // With nothing to buy there is no price to wait for, and the printed line gives the salon and
    // this text instead of an awaited purchase.
    const BotWall endOfSalon{3000, 3600, 1, 0, 900, "nothing for sale"};
    const std::vector<SeedRun> runs = {seedRun(1, 40, 1800, {shortWall, longWall}),
                                       seedRun(2, 40, 1800, {endOfSalon})};
    SimSummary s = summarize(runs, 180.0);
    ASSERT_EQ(s.walls.size(), 2u);
    EXPECT_EQ(s.walls[0].seed, 1u);
    EXPECT_EQ(s.walls[0].wall.waited, "SteamerChairs 1");
    EXPECT_EQ(s.walls[1].seed, 2u);
    s = summarize(runs, 40.0);
    EXPECT_EQ(s.walls.size(), 3u) << "a lower limit lists the shorter one too";

    apptest::Captured out;
    printSummary(out.get(), summarize(runs, 180.0), runs);
    const std::string text = out.text();
    EXPECT_NE(text.find("waiting for SteamerChairs 1 for 800, 35 in the wallet"), std::string::npos) << text;
    EXPECT_NE(text.find("salon 1: nothing for sale"), std::string::npos) << text;

    EXPECT_EQ(longestWall(runs[0].bot, 0, 3600), 300.0);
    // Only the part of a wall inside the window counts: the one from 1000 to 1300 has 100 seconds
    // before 1100, still more than the 50 of the short one.
    EXPECT_EQ(longestWall(runs[0].bot, 0, 1100), 100.0) << "clipped to the hour asked";
    EXPECT_EQ(longestWall(runs[1].bot, 0, 3600), 600.0);
}

// The greedy and human entries, as a targets file holds them.
std::vector<PacingTarget> targetsFrom(const std::string& json, std::string* error = nullptr) {
    // Goes through a real file because the loader takes a path and names the file in its errors.
    // The text of the error is handed back when the caller asks for it.
    apptest::TempDir dir;
    apptest::writeFile(dir / "targets.json", json);
    std::vector<PacingTarget> targets;
    std::string why;
    const bool ok = loadPacingTargets(dir / "targets.json", targets, why);
    if (error) *error = why;
    // Drops whatever a failed load left in the list, so a caller sees a refused file as an empty
    // result.
    if (!ok) targets.clear();
    return targets;
}

TEST(PacingTargets, HoldWhenTheMedianMeetsThemAndNoSeedMissesByMoreThanAFifth) {
    // One entry with two measures gives two targets, the tutorial first and the areas second; the
    // results below are read by that order.
    const std::vector<PacingTarget> targets = targetsFrom(R"({"targets": [
        {"salon": 0, "profile": "p", "tutorialDone": {"atMost": 100}, "allAreas": {"atLeast": 2000, "atMost": 3000}}
    ]})");
    ASSERT_EQ(targets.size(), 2u);
    // Position i of both lists belongs to seed i + 1. The loop runs over the tutorials and indexes
    // the areas with the same i, so the lists must be equally long.
    struct Case {
        std::vector<double> tutorials, areas;
        bool tutorialHolds, areasHold;
        const char* why;
    };
    // A fifth of slack moves the bounds for a single seed to 120 for the tutorial, and to 1600 and
    // 3600 for the areas. So 119 passes and 121 fails, 1700 and 3500 pass and 1500 fails. In the
    // fourth row no seed leaves the slack, but the medians 110 and 1950 miss the plain bounds.
    const Case cases[] = {
        {{50, 60, 70}, {2100, 2500, 2900}, true, true, "all within"},
        {{50, 60, 119}, {1700, 2500, 3500}, true, true, "one seed off, but by less than a fifth"},
        {{50, 60, 121}, {1500, 2500, 2900}, false, false, "one seed off by more than a fifth"},
        {{90, 110, 110}, {1900, 1950, 2500}, false, false, "the median misses"},
        {{50, 60, -1}, {2100, 2500, -1}, false, false, "a seed that never got there misses an upper bound"},
    };
    for (const Case& c : cases) {
        std::vector<SeedRun> runs;
        for (size_t i = 0; i < c.tutorials.size(); ++i)
            runs.push_back(seedRun(i + 1, c.tutorials[i], c.areas[i]));
        const std::vector<TargetResult> results = checkTargets(targets, "p", 0, runs);
        ASSERT_EQ(results.size(), 2u);
        EXPECT_EQ(results[0].holds, c.tutorialHolds) << c.why << ": " << results[0].text;
        EXPECT_EQ(results[1].holds, c.areasHold) << c.why << ": " << results[1].text;
    }
    // Targets that don't apply give no result at all, rather than one that holds or fails.
    EXPECT_TRUE(checkTargets(targets, "other", 0, {seedRun(1, 50, 2500)}).empty()) << "another profile's";
    EXPECT_TRUE(checkTargets(targets, "p", 1, {seedRun(1, 50, 2500)}).empty()) << "another salon's";
}

TEST(PacingTargets, TheLongestWallCountsInTheFirstHourOnly) {
    const std::vector<PacingTarget> targets = targetsFrom(R"({"targets": [
        {"salon": 0, "profile": "p", "longestWallFirstHour": {"atMost": 180}}]})");
    const BotWall late{3700, 4500, 0, 900, 10, "SteamerChairs 2"};
    const BotWall early{600, 900, 0, 900, 10, "SteamerChairs 1"};
    SeedRun run = seedRun(1, 50, 2500, {late});
    // The run is made two hours long so that the late wall lies within it; only its start at 3700,
    // past the first 3600 seconds, keeps it from counting.
    run.seconds = 7200;
    EXPECT_TRUE(checkTargets(targets, "p", 0, {run})[0].holds) << "after the first hour";
    run.bot.walls = {early};
    const TargetResult r = checkTargets(targets, "p", 0, {run})[0];
    EXPECT_FALSE(r.holds);
    // The worst value is the measured wall itself, 900 - 600, and not how far it went over 180.
    EXPECT_EQ(r.worst, 300.0);
}

TEST(PacingTargets, ABadFileIsNamedWithItsEntryAndField) {
    struct Case {
        const char* json;
        const char* said;
    };
    // Each text is only a part of the message expected. Misspelled keys such as "allArea" and
    // "most" must be refused, since skipping them would silently drop a target or a bound.
    const Case cases[] = {
        {"{", "not valid JSON"},
        {R"({"targets": {}})", "needs a \"targets\" list"},
        {R"({"targets": [{"profile": "p"}]})", "targets[0]: \"salon\" takes 0 or 1"},
        {R"({"targets": [{"salon": 2, "profile": "p"}]})", "targets[0]: \"salon\" takes 0 or 1"},
        {R"({"targets": [{"salon": 0}]})", "targets[0]: \"profile\" takes"},
        {R"({"targets": [{"salon": 0, "profile": "p", "allArea": {"atMost": 1}}]})",
         "unknown field \"allArea\""},
        {R"({"targets": [{"salon": 0, "profile": "p", "allAreas": 5}]})", "targets[0].allAreas: takes"},
        {R"({"targets": [{"salon": 0, "profile": "p", "allAreas": {"most": 5}}]})", "unknown field \"most\""},
        {R"({"targets": [{"salon": 0, "profile": "p", "allAreas": {"atMost": "5"}}]})",
         "\"atMost\" takes a number"},
        {R"({"targets": [{"salon": 0, "profile": "p", "allAreas": {}}]})", "needs atLeast or atMost"},
        {R"({"targets": [{"salon": 0, "profile": "p", "allAreas": {"atLeast": 9, "atMost": 5}}]})",
         "atLeast is more than atMost"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_TRUE(targetsFrom(c.json, &error).empty()) << c.json;
        EXPECT_NE(error.find(c.said), std::string::npos) << c.json << ": " << error;
        EXPECT_NE(error.find("targets.json"), std::string::npos) << "the file is named: " << error;
    }
    std::vector<PacingTarget> none;
    std::string error;
    EXPECT_FALSE(loadPacingTargets("/nonexistent/targets.json", none, error));
    EXPECT_NE(error.find("cannot read the targets file"), std::string::npos) << error;
}

TEST(PacingTargets, TheGameContentHasTargetsForTheProfilesChecked) {
    // Reads the game's own targets, so a broken entry there, or a profile renamed or removed,
    // fails this test.
    std::vector<PacingTarget> targets;
    std::string error;
    ASSERT_TRUE(
        loadPacingTargets(std::filesystem::path(SALON_CONTENT_DIR) / "balance/targets.json", targets, error))
        << error;
    EXPECT_TRUE(hasTargets(targets, "human", 0));
    EXPECT_TRUE(hasTargets(targets, "human", 1));
    EXPECT_TRUE(hasTargets(targets, "greedy", 0));
}

TEST(SimReportFiles, TheCsvAndThePageStandAlone) {
    const std::vector<SeedRun> runs = {seedRun(1, 40, 1800), seedRun(2, 50, 2000)};
    const SimSummary s = summarize(runs, 180.0);
    const std::string purchases = purchasesCsv(runs);
    EXPECT_EQ(purchases.substr(0, purchases.find('\n')), "seed,salon,time,purchase,price");
    // This is seed 2's second Speed row, at 200 times 2. The file keeps the plain name, without
    // the "(2)" that the summary adds.
    EXPECT_NE(purchases.find("2,0,400.00,Speed level 1,60\n"), std::string::npos) << purchases;
    const std::string money = moneyCsv(runs, s);
    EXPECT_NE(money.find("time,lowest,median,highest,seed 1,seed 2\n"), std::string::npos) << money;
    // At 30 seconds the wallets hold 10 and 20: lowest, median and highest come first, then one
    // column for each seed.
    EXPECT_NE(money.find("30.00,10.00,15.00,20.00,10.00,20.00\n"), std::string::npos) << money;

    const std::string html = reportHtml(runs, s, {}, "greedy");
    size_t charts = 0;
    // Stepping one past each match keeps the search from finding the same tag again.
    for (size_t at = 0; (at = html.find("<svg", at)) != std::string::npos; ++at)
        ++charts;
    EXPECT_EQ(charts, 3u) << "money, the purchase timeline, the gaps";
    // These are plain substring checks, so even an SVG namespace attribute holding "http:" would
    // fail them.
    for (const char* fetched : {"<script", "http:", "https:", "@import", "url(", "<link", "<img"})
        EXPECT_EQ(html.find(fetched), std::string::npos) << "nothing fetched: " << fetched;
    EXPECT_NE(html.find("Speed level 1 (2)"), std::string::npos);
}

} // namespace
