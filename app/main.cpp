// salon: the game in its window, its headless runs, and its save files.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "bot.h"
#include "command_line.h"
#include "engine/platform/analytics.h"
#include "game_session.h"
#include "headless_run.h"
#include "paths.h"
#include "salon_bot.h"
#include "saves_command.h"
#include "scenario_runner.h"

#ifdef SALON_HAS_WINDOW
#include "window/run_windowed.h"
#endif

namespace {

std::filesystem::path contentDir(const CommandLine& line) {
    if (!line.contentDir.empty()) return line.contentDir;
    if (const char* env = std::getenv("SALON_CONTENT_DIR")) return env;
    return SALON_CONTENT_DIR;
}

// The save file and analytics log of the data folders; false (message
// printed) when there is no place for them.
bool filesOf(const CommandLine& line, SessionOptions& session, std::filesystem::path* configDir = nullptr) {
    DataDirs dirs;
    std::string message;
    if (!resolveDataDirs(line.dataDir, dirs, message)) {
        std::fprintf(stderr, "salon: %s\n", message.c_str());
        return false;
    }
    session.saveFile = dirs.saveFile();
    session.analyticsFile = dirs.state / engine::LocalAnalytics::kFileName;
    if (configDir) *configDir = dirs.config;
    return true;
}

int playHeadless(const CommandLine& line, const SessionOptions& session, Bot& bot, bool showBot) {
    GameSession game;
    if (!game.start(session)) {
        for (const auto& e : game.errors())
            std::fprintf(stderr, "%s\n", e.c_str());
        std::fprintf(stderr, "salon: could not start the game\n");
        return 1;
    }
    if (!playHeadless(game, bot, line.seconds)) {
        for (const auto& e : game.errors())
            std::fprintf(stderr, "%s\n", e.c_str());
        return 1;
    }
    printReport(stdout, game, session.saveFile.empty() ? "(memory)" : session.saveFile.string(),
                showBot ? &bot : nullptr);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    CommandLine line;
    if (int code = parseCommandLine(argc, argv, line, stdout, stderr); code >= 0) return code;

    SessionOptions session;
    session.seed = line.seed;
    session.contentDir = contentDir(line);
    // A simulation plays a fresh game unless it is given a save to start from.
    const bool keepSave = !line.noSave && (line.command != Command::Sim || !line.dataDir.empty());
    std::filesystem::path configDir;
    if (keepSave && !filesOf(line, session, &configDir)) return 1;

    switch (line.command) {
    case Command::Play: {
        // --seconds plays that long headless, for a quick look at a save.
        if (line.secondsGiven) {
            IdleBot none;
            return playHeadless(line, session, none, false);
        }
#ifdef SALON_HAS_WINDOW
        PlayOptions play;
        play.session = session;
        play.configDir = configDir;
        play.size = {line.width, line.height};
        play.frames = line.frames;
        play.screenshot = line.screenshot;
        play.script = line.script;
        play.frameStats = line.frameStats;
        play.paused = line.paused;
        return runWindowed(play, stdout, stderr);
#else
        std::fprintf(stderr,
                     "salon: this build has no window; playing headless (salon sim plays with a bot)\n");
        IdleBot none;
        return playHeadless(line, session, none, false);
#endif
    }
    case Command::Sim: {
        SalonBot bot;
        const int code = playHeadless(line, session, bot, true);
        if (code == 0) bot.print(stdout);
        return code;
    }
    case Command::Run:
        return runScenarioFile(line.file, session, std::cout, std::cerr);
    case Command::SavesList:
    case Command::SavesExport:
    case Command::SavesImport:
        return runSavesCommand(line.command, session.saveFile, line.file, stdout, stderr);
    }
    return 2;
}
