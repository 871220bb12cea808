// Seeds played at once on threads each give what they give alone, each on its
// own store, copy of the save and log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/sim/run_log.h"
#include "app/sim/sim_run.h"
#include "app_test_support.h"

namespace {

// The save is left unset, so a run keeps its store in memory unless the caller adds a file. A
// policy that fails to load is reported with EXPECT, since a function that returns a value cannot
// use ASSERT.
SimSetup setupFor(double seconds) {
    SimSetup setup;
    setup.session.contentDir = SALON_CONTENT_DIR;
    std::string error;
    EXPECT_TRUE(
        loadBotPolicy(std::filesystem::path(SALON_CONTENT_DIR) / "bot", "greedy", setup.policy, error))
        << error;
    setup.seconds = seconds;
    setup.saveShown = "(memory)";
    return setup;
}

TEST(SimBatch, EachSeedOnAThreadPlaysAsItDoesAlone) {
    // Long enough for staff to be hired, the part of the game with the most going on.
    const SimSetup setup = setupFor(150.0);
    // The seeds are deliberately out of numeric order, so results that came back sorted, or in the
    // order the threads finished, would fail the seed check below.
    const std::vector<uint64_t> seeds = {3, 1, 2};
    const std::vector<SeedRun> together = runSeeds(setup, seeds, 3);
    ASSERT_EQ(together.size(), seeds.size());
    for (size_t i = 0; i < seeds.size(); ++i) {
        // The same setup is played again on its own and compared by hash, report text and JSON.
        // State leaking between the threads would show up as a difference in one of them.
        const SeedRun alone = runSeed(setup, seeds[i]);
        ASSERT_TRUE(alone.ok && together[i].ok) << "seed " << seeds[i];
        EXPECT_EQ(together[i].seed, seeds[i]) << "in the seeds' order";
        EXPECT_EQ(together[i].hash, alone.hash) << "seed " << seeds[i];
        EXPECT_EQ(together[i].text, alone.text) << "seed " << seeds[i];
        EXPECT_EQ(together[i].json.dump(), alone.json.dump()) << "seed " << seeds[i];
    }
    // Without this, a simulation that ignored its seed would pass every comparison above.
    EXPECT_NE(together[0].hash, together[1].hash)
        << "different seeds play differently, or this shows nothing";
    EXPECT_NE(together[0].text.find("state hash    " + together[0].hash), std::string::npos)
        << together[0].text;
}

TEST(SimBatch, ARunNotesItsWallsAndTheSalonOfEachPurchase) {
    struct Case {
        int salon;
        double seconds;
        bool walls; // salon 1's counter pad asks 300 of a wallet that has far less for a while
    };
    // A salon of -1 leaves the choice to the session, which is expected to start in salon 0. The
    // second case starts directly in salon 1, and it is the only one that insists on at least one
    // wall.
    for (const Case c : {Case{-1, 600.0, false}, Case{1, 400.0, true}}) {
        SimSetup setup = setupFor(c.seconds);
        setup.salon = c.salon;
        const SeedRun run = runSeed(setup, 1);
        ASSERT_TRUE(run.ok);
        const BotReport& r = run.bot;
        const int salon = c.salon < 0 ? 0 : c.salon;
        EXPECT_EQ(r.startSalon, salon);
        EXPECT_EQ(enteredAt(r, salon), 0.0);
        // An empty list would let the loop over purchases pass without checking anything.
        ASSERT_FALSE(r.purchases.empty());
        for (const BotPurchase& p : r.purchases)
            EXPECT_EQ(p.salon, salon) << purchaseName(p) << " at " << p.time;
        if (c.walls) EXPECT_FALSE(r.walls.empty()) << "the wallet is short of the next price now and then";
        for (size_t i = 0; i < r.walls.size(); ++i) {
            const BotWall& w = r.walls[i];
            // The last wall is left out of both checks: it has no successor to compare with, and
            // it is not held to the minimum length. For the others, a wall may end exactly where
            // the next begins.
            if (i + 1 < r.walls.size()) {
                EXPECT_GE(w.end - w.start, kBotWallFloor) << "shorter ones are not kept";
                EXPECT_LE(w.end, r.walls[i + 1].start) << "walls never overlap";
            }
            EXPECT_EQ(w.salon, salon);
            EXPECT_FALSE(w.waited.empty());
            // Only a wall with a price can be checked against the wallet. The comparison is
            // strict: with a price of 300, holding 299 is a wall and holding 300 is not.
            if (w.price > 0) EXPECT_LT(w.money, w.price) << w.waited << " was affordable at " << w.start;
        }
    }
}

TEST(SimBatch, EachSeedPlaysOnItsOwnCopyOfTheSaveAndTheOriginalIsOnlyRead) {
    apptest::TempDir dir;
    const std::filesystem::path original = dir / "original";
    // A save to start from: a short game on a file store.
    SimSetup first = setupFor(20.0);
    // Save, state and analytics all go into one folder, so the copy made later starts from a
    // folder with more in it than the save.
    first.session.saveFile = original / "save.db";
    first.session.stateDir = original;
    first.session.analyticsDir = original;
    ASSERT_TRUE(runSeed(first, 9).ok);
    std::filesystem::create_directories(original / "backups");
    // The marker and the lock are planted after the first run has ended, so they are certain to be
    // there when the copies are made. Their absence from a copy then means they were skipped.
    apptest::writeFile(original / "backups" / "marker", "the original's");
    apptest::writeFile(original / "salon.lock", "");
    // The bytes are taken before the batch starts and compared after it. The check for emptiness
    // keeps that comparison from passing on two empty reads.
    const std::string saved = apptest::readFile(original / "save.db");
    ASSERT_FALSE(saved.empty());

    SimSetup setup = setupFor(20.0);
    setup.copyFrom = original;
    setup.copiesDir = dir / "copies";
    const std::vector<SeedRun> runs = runSeeds(setup, {1, 2}, 2);
    for (const SeedRun& run : runs) {
        ASSERT_TRUE(run.ok) << (run.errors.empty() ? "" : run.errors.front());
        // Each copy is named after its seed, so seeds 1 and 2 play in copies/seed-1 and
        // copies/seed-2 and never share a save, even when running at the same time.
        const std::filesystem::path own = dir / "copies" / ("seed-" + std::to_string(run.seed));
        EXPECT_EQ(run.json["run"]["saveFile"], (own / "save.db").string());
        EXPECT_TRUE(std::filesystem::exists(own / "save.db"));
        EXPECT_TRUE(std::filesystem::exists(own / RunLog::kFileName)) << "its log file in its state folder";
        EXPECT_FALSE(std::filesystem::exists(own / "salon.lock")) << "the original's lock is not copied";
        EXPECT_FALSE(std::filesystem::exists(own / "backups" / "marker")) << "nor its backups";
        EXPECT_GT(run.bot.purchases.size(), 0u) << "it played on from the save";
    }
    EXPECT_EQ(apptest::readFile(original / "save.db"), saved) << "the original save is never written";

    // A source folder that does not exist must come back as a failed run whose first error names
    // the path, not as a fresh game started without the save.
    SimSetup missing = setupFor(5.0);
    missing.copyFrom = dir / "nowhere";
    missing.copiesDir = dir / "copies2";
    const SeedRun failed = runSeed(missing, 1);
    EXPECT_FALSE(failed.ok);
    ASSERT_FALSE(failed.errors.empty());
    EXPECT_NE(failed.errors.front().find("nowhere"), std::string::npos) << failed.errors.front();
}

TEST(SimBatch, TheGameLogGoesToItsFileAndStandardErrorOnlyWhenVerbose) {
    apptest::TempDir dir;
    {
        // The block ends the log's life before its file is read. The prefix "seed 4: " must not
        // appear in the file, which holds only the level and the text.
        RunLog log(dir.path(), false, "seed 4: ");
        log.write(engine::LogLevel::Error, "Agent speed is 4");
        log.write(engine::LogLevel::Info, "loaded");
    }
    EXPECT_EQ(apptest::readFile(dir / RunLog::kFileName), "error: Agent speed is 4\nloaded\n");

    SessionOptions session;
    // Without a folder and without verbose there is nowhere to write, yet a sink must still be
    // set.
    RunLog quiet({}, false, "");
    quiet.routeInto(session);
    EXPECT_NE(session.logSink, nullptr)
        << "a store in memory: the lines go nowhere, not to the process's log";
    EXPECT_FALSE(session.logKeptOn);
    RunLog verbose({}, true, "");
    // The same session is routed a second time, so from here on its sink and user pointer are the
    // ones verbose supplied. Both are handed to gameLog below, while verbose is still in scope.
    verbose.routeInto(session);
    EXPECT_TRUE(session.logKeptOn) << "verbose outlasts the game switching its log off";

    engine::Log gameLog;
    gameLog.setSink(session.logSink, session.logUser);
    // Kept on has to win over disabled: the first warning is heard with the log switched off, and
    // the second is lost once kept on is cleared and nothing else has changed.
    gameLog.setKeptOn(true);
    gameLog.setEnabled(false);
    // Only one capture of standard error can be open at a time, so each is closed by
    // GetCapturedStderr before the next begins.
    testing::internal::CaptureStderr();
    gameLog.write(engine::LogLevel::Warning, "still heard");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "warning: still heard\n");
    gameLog.setKeptOn(false);
    testing::internal::CaptureStderr();
    gameLog.write(engine::LogLevel::Warning, "not heard");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

} // namespace
