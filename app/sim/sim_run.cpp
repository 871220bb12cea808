/*
 * Plays seeds to the end and gathers what each game came to. runSeed settles the session's paths
 * first, then opens the game, lets the bot play and takes the reports before it stores the
 * progress. A failure on the way returns early with ok still false and the reasons in errors.
 * runSeeds calls it from several threads, which share the setup for reading and a counter that
 * hands out the seeds.
 */
#include "app/sim/sim_run.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>

#include "app/bot/salon_bot.h"
#include "app/headless_run.h"
#include "app/paths.h"
#include "app/sim/run_log.h"
#include "app/unsaved_progress.h"
#include "engine/save/save_store.h"
#include "game/core/Tags.h"

namespace {

// What printReport and the bot print, caught in a string.
std::string printed(GameSession& game, const std::string& saveShown, const SalonBot& bot) {
    char* data = nullptr;
    size_t size = 0;
    std::FILE* out = open_memstream(&data, &size);
    if (!out) return {};
    printReport(out, game, saveShown, &bot);
    bot.print(out);
    // The stream sets data and size for good only when it is closed, so the string is built
    // afterwards. The buffer was allocated by open_memstream and is freed here.
    std::fclose(out);
    std::string text(data, size);
    std::free(data);
    return text;
}

} // namespace

bool copyDataFolder(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error) {
    std::error_code ec;
    // Whatever to held is deleted first, so files of an earlier run with this seed cannot mix with
    // the new copy. Never pass a folder whose contents matter.
    std::filesystem::remove_all(to, ec);
    std::filesystem::create_directories(to, ec);
    if (ec) {
        error = "cannot make " + to.string() + ": " + ec.message();
        return false;
    }
    const DataDirs names{from, from, from};
    for (const auto& entry : std::filesystem::directory_iterator(from, ec)) {
        const std::filesystem::path& p = entry.path();
        if (p == names.lockFile() || p.filename() == "backups") continue;
        std::filesystem::copy(
            p, to / p.filename(),
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing, ec);
        if (ec) {
            error = "cannot copy " + p.string() + " to " + to.string() + ": " + ec.message();
            return false;
        }
    }
    // This catches a source folder that could not be opened: the iterator is then at its end at
    // once and the loop body never runs.
    if (ec) {
        error = "cannot read " + from.string() + ": " + ec.message();
        return false;
    }
    return true;
}

SeedRun runSeed(const SimSetup& setup, uint64_t seed) {
    SeedRun run;
    run.seed = seed;
    SessionOptions session = setup.session;
    session.seed = seed;
    std::string saveShown = setup.saveShown;
    if (!setup.copyFrom.empty()) {
        const std::filesystem::path own = setup.copiesDir / ("seed-" + std::to_string(seed));
        std::string error;
        if (!copyDataFolder(setup.copyFrom, own, error)) {
            run.errors.push_back(error);
            return run;
        }
        // All the session's folders point at the copy, so seeds playing at the same time do not
        // write to one another's files or to the original.
        const DataDirs dirs{own, own, own};
        session.saveFile = dirs.saveFile();
        session.analyticsDir = dirs.state;
        session.configDir = dirs.config;
        session.stateDir = dirs.state;
        if (!session.adSettingsFile.empty()) session.adSettingsFile = own / session.adSettingsFile.filename();
        saveShown = session.saveFile.string();
    }
    // Two games never share an analytics folder: each claims its own.
    if (!setup.analyticsRoot.empty())
        session.analyticsDir = setup.analyticsRoot / ("seed-" + std::to_string(seed));
    // The log needs the final stateDir, so it is made after the paths are settled. Being declared
    // before game, it is also destroyed after it.
    RunLog log(session.stateDir, setup.verbose, setup.tagLog ? "seed " + std::to_string(seed) + ": " : "");
    log.routeInto(session);

    GameSession game;
    if (setup.salon >= 0) {
        // The game opens the salon the save names; the second one is offered only after the
        // tutorial, so a run that starts there has it done.
        if (!game.openStore(session.saveFile)) {
            run.errors = game.errors();
            return run;
        }
        // Written between openStore and start, so that the game already finds the wanted salon in
        // its store when it starts.
        game.store().setInt("current_Environment", setup.salon);
        if (setup.salon == 1) game.store().setInt(Tags::TutorialDone, 1);
    }
    if (!game.start(session)) {
        run.errors = game.errors();
        run.errors.push_back("salon: could not start the game");
        return run;
    }
    SalonBot bot(setup.policy);
    if (!playHeadless(game, bot, setup.seconds)) {
        run.errors = game.errors();
        return run;
    }
    run.ok = true;
    run.text = printed(game, saveShown, bot);
    run.json = runReportJson(game, saveShown, &bot, botReportJson(bot.report()));
    run.bot = bot.report();
    run.seconds = game.world().time().time;
    // Taken from the JSON just built, so the hash in the summary and the one in the report cannot
    // differ.
    run.hash = run.json["run"]["stateHash"].get<std::string>();
    // A failed write leaves ok true, since the game itself was played to the end; runSimCommand
    // turns stored == false into exit code 1.
    run.stored = storeProgressBeforeExit(game.store(), session.saveFile, "salon sim");
    return run;
}

std::vector<SeedRun> runSeeds(const SimSetup& setup, const std::vector<uint64_t>& seeds, int jobs) {
    // All slots exist before the threads start. Each thread writes only the slots whose index it
    // drew, so the results need no lock and keep the seeds' order.
    std::vector<SeedRun> runs(seeds.size());
    if (seeds.empty()) return runs;
    std::atomic<size_t> next{0};
    auto work = [&] {
        // fetch_add returns the old value, so no index is drawn twice. With 3 seeds and 2 threads,
        // 0, 1 and 2 are played, and the draws of 3 and 4 end the two loops.
        for (size_t i; (i = next.fetch_add(1)) < seeds.size();)
            runs[i] = runSeed(setup, seeds[i]);
    };
    // Eight jobs for three seeds make three threads, and zero or fewer jobs make one. The calling
    // thread is one of them, so the pool starts counting at 1.
    const size_t threads = std::clamp<size_t>(static_cast<size_t>(std::max(jobs, 1)), 1, seeds.size());
    std::vector<std::thread> pool;
    for (size_t t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    for (std::thread& t : pool)
        t.join();
    return runs;
}
