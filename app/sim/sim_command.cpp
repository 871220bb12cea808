/*
 * Runs the command from its checks to its exit code. The profile, the report folder and the
 * targets are checked before the first game, so a mistake there costs no playing time. A lone seed
 * goes to runSeed on the session's own save, while a seed list goes to runSeeds, with a copy of
 * the save for each seed when there is a data folder. Both paths fill the same vector of runs,
 * from which the summary, the target results and the exit code are drawn.
 */
#include "app/sim/sim_command.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <thread>
#include <unistd.h>

#include "app/bot/bot_policy.h"
#include "app/headless_run.h"
#include "app/sim/pacing_targets.h"
#include "app/sim/report_files.h"
#include "app/sim/sim_run.h"
#include "app/sim/sim_summary.h"
#include "engine/core/player_report.h"

namespace {

// The bot's profile from the content folder; false (message printed) when it is not there or is bad.
bool loadProfile(const CommandLine& line, const SessionOptions& session, BotPolicy& policy) {
    const std::filesystem::path dir = session.contentDir / "bot";
    const std::vector<std::string> known = botProfiles(dir);
    // The name is looked up among the known profiles before loading, so that a mistyped one is
    // answered with the list of names that would work.
    if (std::find(known.begin(), known.end(), line.profile) == known.end()) {
        std::string names;
        for (const std::string& n : known)
            names += (names.empty() ? "" : ", ") + n;
        std::fprintf(stderr, "salon sim: unknown bot profile \"%s\" (%s has %s)\n", line.profile.c_str(),
                     dir.string().c_str(), known.empty() ? "none" : names.c_str());
        return false;
    }
    std::string error;
    if (!loadBotPolicy(dir, line.profile, policy, error)) {
        std::fprintf(stderr, "salon sim: %s\n", error.c_str());
        return false;
    }
    return true;
}

// A folder of its own for the seeds' copies of the save, gone when the run ends.
class TemporaryFolder {
public:
    // mkdtemp replaces the XXXXXX in the string itself, so pattern holds the real folder name only
    // after it succeeds. On failure path_ stays empty, which the caller has to test.
    TemporaryFolder() {
        std::error_code ec;
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "salon-sim-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    // Empty when no folder could be made.
    ~TemporaryFolder() {
        // The error code keeps remove_all from throwing out of the destructor; a folder that
        // cannot be removed is left behind without a message.
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    // Not copyable, since the first of two owners to go would delete the folder under the other.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace

int runSimCommand(const CommandLine& line, const SessionOptions& session, const DataDirs& dirs) {
    SimSetup setup;
    if (!loadProfile(line, session, setup.policy)) return 1;
    std::string error;
    if (!line.reportDir.empty() && !prepareReportDir(line.reportDir, error)) {
        std::fprintf(stderr, "salon sim: %s\n", error.c_str());
        return 1;
    }
    std::vector<PacingTarget> targets;
    if (!line.check.empty() && !loadPacingTargets(line.check, targets, error)) {
        std::fprintf(stderr, "salon sim: %s\n", error.c_str());
        return 1;
    }
    // Targets are looked up for salon 0 when no salon was given, while setup.salon below keeps the
    // negative value that tells runSeed to leave the save's salon alone.
    const int salon = line.salon >= 0 ? line.salon : 0;
    if (!line.check.empty() && !hasTargets(targets, line.profile, salon)) {
        std::fprintf(stderr, "salon sim: %s has no targets for the profile \"%s\" in salon %d\n",
                     line.check.c_str(), line.profile.c_str(), salon);
        return 1;
    }
    setup.session = session;
    setup.seconds = line.seconds;
    setup.salon = line.salon;
    setup.verbose = line.verbose;
    setup.saveShown = session.saveFile.empty() ? "(memory)" : session.saveFile.string();

    const bool batch = !line.seeds.empty();
    std::vector<SeedRun> runs;
    if (!batch) {
        runs.push_back(runSeed(setup, line.seed));
    } else {
        setup.tagLog = true;
        if (!line.analyticsDir.empty()) setup.analyticsRoot = line.analyticsDir;
        // Each seed starts from its own copy of the save: the original is only read, and the
        // process's report file stays where it is, untouched.
        std::optional<TemporaryFolder> temporary;
        // Without a data folder there is nothing to copy, and copyFrom stays empty. With one,
        // copies under the report folder are kept after the run, and those in the temporary folder
        // are not.
        if (!dirs.data.empty()) {
            setup.copyFrom = dirs.data;
            if (!line.reportDir.empty()) {
                setup.copiesDir = std::filesystem::path(line.reportDir) / "seeds";
            } else {
                // The folder lives until the end of this branch, so it outlasts runSeeds, which
                // joins its threads before it returns.
                temporary.emplace();
                if (temporary->path().empty()) {
                    std::fprintf(stderr, "salon sim: cannot make a temporary folder for the seeds' copies of "
                                         "the save (give --report DIR to keep them there)\n");
                    return 1;
                }
                setup.copiesDir = temporary->path();
            }
            engine::setPlayerReportFile({});
        }
        // hardware_concurrency may return 0 when the count is unknown, hence the floor of one job.
        const int jobs =
            line.jobs > 0 ? line.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
        runs = runSeeds(setup, line.seeds, jobs);
    }

    bool allRan = true;
    for (const SeedRun& run : runs) {
        if (run.ok) continue;
        allRan = false;
        for (const std::string& e : run.errors)
            std::fprintf(engine::playerReportStream(), "%s%s\n",
                         batch ? ("seed " + std::to_string(run.seed) + ": ").c_str() : "", e.c_str());
    }
    // A lone failed run has no report to print, so it ends here. A batch goes on and summarizes
    // the seeds that did finish.
    if (!batch && !allRan) return 1;

    SimSummary summary = summarize(runs, line.wallLimit);
    summary.saveFile = setup.saveShown; // a batch's seeds played on copies of it
    if (batch)
        printSummary(stdout, summary, runs);
    else
        std::fputs(runs.front().text.c_str(), stdout);

    std::vector<TargetResult> results;
    if (!line.check.empty()) {
        results = checkTargets(targets, line.profile, salon, runs);
        printTargets(stdout, line.check, results);
    }
    // The files are written before the exit code is settled, so a batch with failed seeds or
    // missed targets still leaves its report.
    if (!line.reportDir.empty() &&
        !writeReportFiles(line.reportDir, runs, summary, batch, results, line.profile, error)) {
        std::fprintf(stderr, "salon sim: %s\n", error.c_str());
        return 1;
    }
    // A failed seed or lost progress returns 1 even when targets were missed too. Missed targets
    // alone give kTargetsMissed, whatever their number: two misses return 4, not 2.
    if (!allRan) return 1;
    for (const SeedRun& run : runs)
        if (!run.stored) return 1; // already told which progress was lost
    int missed = 0;
    for (const TargetResult& r : results)
        if (!r.holds) {
            std::fprintf(stderr, "salon sim: target missed: %s\n", r.text.c_str());
            ++missed;
        }
    return missed ? kTargetsMissed : 0;
}
