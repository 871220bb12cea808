// salon: the game in its window, its headless runs, and its save files.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "analytics/analytics_summary.h"
#include "bot/bot.h"
#include "bot/bot_policy.h"
#include "bot/salon_bot.h"
#include "command_line.h"
#include "engine/core/player_report.h"
#include "engine/platform/house_ad_settings.h"
#include "engine/save/folder_lock.h"
#include "engine/save/limited_disk.h"
#include "engine/save/save_store.h"
#include "game/core/Tags.h"
#include "game_session.h"
#include "headless_run.h"
#include "paths.h"
#include "replay/replay_command.h"
#include "replay/session_recorder.h"
#include "saves_command.h"
#include "scenario_runner.h"
#include "scenario_script.h"
#include "sim/sim_command.h"
#include "unsaved_progress.h"

#ifdef SALON_HAS_WINDOW
#include "window/replay_view.h"
#include "window/run_windowed.h"
#endif

namespace {

// In the state folder, beside the analytics logs.
constexpr const char* kPlayerReportFile = "reports.log";

std::filesystem::path contentDir(const CommandLine& line) {
    if (!line.contentDir.empty()) return line.contentDir;
    if (const char* env = std::getenv("SALON_CONTENT_DIR")) return env;
    // Installed, the content sits beside the program: PREFIX/bin/salon and
    // PREFIX/share/salon-idle/content (see app/CMakeLists.txt).
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const std::filesystem::path installed = self.parent_path().parent_path() / "share/salon-idle/content";
        if (std::filesystem::is_directory(installed / "scenes", ec)) return installed;
    }
    return SALON_CONTENT_DIR;
}

// The save file and the services' files of the data folders; false (message
// printed) when there is no place for them.
bool filesOf(const CommandLine& line, SessionOptions& session, DataDirs& dirs) {
    std::string message;
    if (!resolveDataDirs(line.dataDir, dirs, message)) {
        std::fprintf(stderr, "salon: %s\n", message.c_str());
        return false;
    }
    session.saveFile = dirs.saveFile();
    session.analyticsDir = dirs.state;
    session.configDir = dirs.config;
    session.stateDir = dirs.state;
    // What the player must hear about stays on when the game's log goes off.
    engine::setPlayerReportFile(dirs.state / kPlayerReportFile);
    return true;
}

// Commands that write the save own its folder while they run; listing and
// exporting only read a snapshot and go on beside them.
bool writesSave(Command command) {
    return command != Command::SavesList && command != Command::SavesExport &&
           command != Command::SavesBackups && command != Command::Analytics;
}

int playHeadless(const CommandLine& line, const SessionOptions& session, Bot& bot, bool showBot,
                 const SalonBot* reported = nullptr, replay::SessionRecorder* recorder = nullptr) {
    std::string error;
    if (!line.reportDir.empty() && !prepareReportDir(line.reportDir, error)) {
        std::fprintf(stderr, "salon sim: %s\n", error.c_str());
        return 1;
    }
    GameSession game;
    SessionOptions played = session;
    if (recorder) recorder->plugInto(played.devices);
    // Bad content is the player's to hear of, also once the game's log is off.
    std::FILE* reports = engine::playerReportStream();
    if (line.salon >= 0) {
        // The game opens the salon the save names; the second one is offered only after the
        // tutorial, so a run that starts there has it done.
        if (!game.openStore(session.saveFile)) {
            for (const auto& e : game.errors())
                std::fprintf(reports, "%s\n", e.c_str());
            return 1;
        }
        game.store().setInt("current_Environment", line.salon);
        if (line.salon == 1) game.store().setInt(Tags::TutorialDone, 1);
    }
    if (!game.start(played)) {
        for (const auto& e : game.errors())
            std::fprintf(reports, "%s\n", e.c_str());
        std::fprintf(reports, "salon: could not start the game\n");
        return 1;
    }
    if (!playHeadless(game, bot, line.seconds)) {
        for (const auto& e : game.errors())
            std::fprintf(reports, "%s\n", e.c_str());
        return 1;
    }
    if (recorder) recorder->endWith(game);
    const std::string saveShown = session.saveFile.empty() ? "(memory)" : session.saveFile.string();
    printReport(stdout, game, saveShown, showBot ? &bot : nullptr);
    if (reported) reported->print(stdout);
    if (!line.reportDir.empty()) {
        const nlohmann::ordered_json botReport =
            reported ? botReportJson(reported->report()) : nlohmann::ordered_json();
        if (!writeReportJson(line.reportDir,
                             runReportJson(game, saveShown, showBot ? &bot : nullptr, botReport), error)) {
            std::fprintf(stderr, "salon sim: %s\n", error.c_str());
            return 1;
        }
    }
    const std::string command = std::string("salon ") + commandName(line.command);
    return storeProgressBeforeExit(game.store(), session.saveFile, command) ? 0 : 1;
}

// The recorder of `salon play --record FILE`, made from what the game starts
// on; null (message printed) when the recording cannot be made.
std::unique_ptr<replay::SessionRecorder> openRecorder(const CommandLine& line,
                                                      const SessionOptions& session) {
    std::string error;
    std::string script;
    if (!line.script.empty()) {
        std::optional<std::string> text = readScenarioFile(line.script, error);
        // The window says what is wrong with the script; the recording holds what it read.
        if (text) script = std::move(*text);
    }
    std::unique_ptr<replay::SessionRecorder> recorder =
        replay::SessionRecorder::open(line.record, session, script, error);
    if (!recorder) std::fprintf(stderr, "salon play: %s\n", error.c_str());
    return recorder;
}

// The recording ends with the play; a file not written in full turns a good exit into a failed one.
int finishRecording(replay::SessionRecorder* recorder, int code) {
    if (!recorder) return code;
    std::string error;
    if (!recorder->finish(error)) {
        std::fprintf(stderr, "salon play: %s\n", error.c_str());
        return code == 0 ? 1 : code;
    }
    return code;
}

} // namespace

int main(int argc, char** argv) {
    CommandLine line;
    if (int code = parseCommandLine(argc, argv, line, stdout, stderr); code >= 0) return code;

    SessionOptions session;
    session.seed = line.seed;
    session.consent = line.consent;
    session.contentDir = contentDir(line);
    // A simulation plays a fresh game unless it is given a save to start from.
    // A replay plays on a copy of the recorded save, never on a data folder.
    const bool keepSave = !line.noSave && line.command != Command::Replay &&
                          (line.command != Command::Sim || !line.dataDir.empty());
    DataDirs dirs;
    if (keepSave && !filesOf(line, session, dirs)) return 1;
    if (!line.analyticsDir.empty()) session.analyticsDir = line.analyticsDir;
    if (!dirs.config.empty()) session.adSettingsFile = dirs.config / engine::HouseAdSettings::kFileName;
    session.adOutcome = *engine::adOutcomeFromName(line.adOutcome);
    // Held until the process ends: two games (or a game and an import) on one
    // save would each overwrite what the other stored.
    const bool ownsFolder = keepSave && writesSave(line.command);
    std::string lockError;
    const std::optional<engine::FolderLock> folderLock =
        ownsFolder ? engine::FolderLock::acquire(dirs.lockFile(), lockError)
                   : std::optional<engine::FolderLock>();
    if (ownsFolder && !folderLock) {
        std::fprintf(stderr,
                     "salon %s: %s; one salon at a time can use a data folder, quit the other first\n",
                     commandName(line.command), lockError.c_str());
        return 1;
    }

    // Before any save is opened: every file of SQLite's goes through it.
    std::optional<engine::LimitedDisk> limitedDisk;
    if (line.diskFree) limitedDisk.emplace(*line.diskFree);

    switch (line.command) {
    case Command::Play: {
        // --seconds plays that long headless, for a quick look at a save.
        std::unique_ptr<replay::SessionRecorder> recorder;
        if (line.secondsGiven) {
            if (!line.record.empty() && !(recorder = openRecorder(line, session))) return 1;
            IdleBot none;
            return finishRecording(recorder.get(),
                                   playHeadless(line, session, none, false, nullptr, recorder.get()));
        }
#ifdef SALON_HAS_WINDOW
        PlayOptions play;
        play.session = session;
        // The window begins where a player's game does: at the splash. A
        // script sets its own game up, so it begins in the game, as asked.
        if (line.script.empty() && !line.inGame) play.session.startScene = StartScene::Flow;
        // Begun in the game, nobody is asked: as in run and sim, consent is given unless said otherwise.
        else if (!play.session.consent)
            play.session.consent = engine::ConsentAnswer::Allowed;
        play.configDir = dirs.config;
        play.size = {line.width, line.height};
        play.frames = line.frames;
        play.screenshot = line.screenshot;
        play.script = line.script;
        play.frameStats = line.frameStats;
        play.paused = line.paused;
        if (!line.record.empty() && !(recorder = openRecorder(line, play.session))) return 1;
        play.recorder = recorder.get();
        return finishRecording(recorder.get(), runWindowed(play, stdout, engine::playerReportStream()));
#else
        std::fprintf(stderr,
                     "salon: this build has no window; playing headless (salon sim plays with a bot)\n");
        if (!line.record.empty() && !(recorder = openRecorder(line, session))) return 1;
        IdleBot none;
        return finishRecording(recorder.get(),
                               playHeadless(line, session, none, false, nullptr, recorder.get()));
#endif
    }
    case Command::Sim:
        return runSimCommand(line, session, keepSave ? dirs : DataDirs{});
    case Command::Replay: {
        ReplayOptions replaying{line.file, session.contentDir, {}, {}};
#ifdef SALON_HAS_WINDOW
        std::optional<ReplayView> view;
        if (line.replayWindow) {
            if (int code = view.emplace().open({line.width, line.height}, stderr); code != 0) return code;
            replaying.show = [&view](replay::SessionReplay& r) -> FrameDriver* {
                view->show(r);
                return &*view;
            };
            replaying.stoppedByViewer = [&view] { return view->closed(); };
        }
#else
        if (line.replayWindow) {
            std::fprintf(stderr, "salon replay: this build has no window; --window cannot show the replay\n");
            return 3;
        }
#endif
        return runReplay(replaying, stdout, stderr);
    }
    case Command::Analytics:
        return analytics::runAnalyticsSummary(
            line.analyticsDir.empty() ? dirs.state : std::filesystem::path(line.analyticsDir), stdout,
            stderr);
    case Command::Run:
        if (line.startFlow) session.startScene = StartScene::Flow;
        return runScenarioFile(line.file, session, std::cout, std::cerr);
    case Command::SavesList:
    case Command::SavesExport:
    case Command::SavesImport:
    case Command::SavesBackups:
    case Command::SavesRestore:
        return runSavesCommand(line.command, session.saveFile, line.file, stdout,
                               engine::playerReportStream());
    }
    return 2;
}
