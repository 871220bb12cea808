/*
 * Takes one windowed play from its settings to its exit code. runWindowed() loads the settings,
 * reads any script, opens the window and hands it to playGame() or playScript(), then lets the
 * window save and print in finish(). Both paths ask the window for its ending afterwards, because
 * a stopped loop alone does not tell a quit from a failure.
 */
#include "app/window/run_windowed.h"

#include <iostream>
#include <limits>
#include <optional>

#include <SDL.h>

#include "app/scenario_runner.h"
#include "app/scenario_script.h"
#include "app/unsaved_progress.h"
#include "app/window/script_progress.h"
#include "app/window/windowed_game.h"
#include "engine/core/log.h"

namespace {

void printErrors(std::FILE* err, const GameSession& game) {
    for (const auto& e : game.errors())
        std::fprintf(err, "%s\n", e.c_str());
}

// The play without a script: the game on the save, frame after frame.
int playGame(WindowedGame& window, const PlayOptions& options, std::FILE* err) {
    GameSession game;
    SessionOptions session = options.session;
    session.devices = window.devices(false);
    if (!game.start(session)) {
        printErrors(err, game);
        std::fprintf(err, "salon play: could not start the game\n");
        return 1;
    }
    // Comes after start(), since it sets the stick source on the game, and before the first step,
    // so the frame count and the paused start hold from the first frame.
    window.beginPlay(game);
    while (game.step()) {
    }
    if (window.ending() == WindowedGame::Ending::Failed) {
        printErrors(err, game);
        std::fprintf(err, "salon play: %s\n", window.failure().c_str());
        return 1;
    }
    // A play that went well still exits with 1 when this last store of the progress reports
    // failure.
    return storeProgressBeforeExit(game.store(), session.saveFile, "salon play") ? 0 : 1;
}

bool readScript(const std::filesystem::path& file, std::vector<ScenarioCommand>& commands, std::FILE* err) {
    std::string error;
    std::optional<std::string> text = readScenarioFile(file, error);
    if (!text) {
        std::fprintf(err, "salon play: the script: %s; nothing was run\n", error.c_str());
        return false;
    }
    auto parsed = parseScenario(*text, error);
    if (!parsed) {
        std::fprintf(err, "salon play: %s, %s; nothing was run\n", file.string().c_str(), error.c_str());
        return false;
    }
    // Replaced once both the reading and the parsing have worked; on false the caller's list is as
    // it was.
    commands = std::move(*parsed);
    return true;
}

// The script in the window, then the play goes on in the same game: the
// runner is handed one more command, frames without end, which the window
// ends when the counted frames are done or the player quits.
int playScript(WindowedGame& window, const PlayOptions& options, std::vector<ScenarioCommand> commands,
               std::FILE* err) {
    // Counted before the extra command is added, so progress finishes on the script's own last
    // command and the printed total leaves the extra one out.
    const size_t scriptCommands = commands.size();
    ScenarioCommand more;
    more.line = commands.empty() ? 1 : commands.back().line + 1;
    more.name = "frames";
    more.args = {{"do", "frames"}, {"count", std::numeric_limits<long long>::max()}};
    commands.push_back(std::move(more));

    ScriptProgress progress(std::cout, scriptCommands);
    // With a count of 0 this one passes lines through without reading them as results.
    ScriptProgress errors(std::cerr, 0);
    std::ostream out(&progress);
    std::ostream errOut(&errors);
    // Both objects live in this function, so the window must not use these pointers after it
    // returns.
    window.follow(&progress, &errors);

    SessionOptions session = options.session;
    session.devices = window.devices(true);
    runScenario(commands, session, out, errOut);
    std::cout.flush();

    if (window.ending() == WindowedGame::Ending::Failed) {
        std::fprintf(err, "salon play: %s\n", window.failure().c_str());
        return 1;
    }
    if (!progress.finished()) {
        // Anything but a quit that stopped the script was printed by the runner.
        if (window.ending() == WindowedGame::Ending::PlayerQuit)
            std::fprintf(err, "salon play: quit before the script was done (%zu of its %zu commands ran)\n",
                         progress.done(), scriptCommands);
        // An unfinished script exits with 1 even if each command that ran succeeded.
        return 1;
    }
    return progress.failed() ? 1 : 0;
}

} // namespace

int runWindowed(const PlayOptions& options, std::FILE* out, std::FILE* err) {
    Settings settings;
    if (!options.configDir.empty()) {
        std::string error;
        if (!loadSettings(options.configDir, settings, error)) engine::logWarning(error);
    }

    std::vector<ScenarioCommand> commands;
    // Read before the window is made, so a script that cannot be read or parsed returns 2 with
    // nothing opened.
    if (!options.script.empty() && !readScript(options.script, commands, err)) return 2;

    int code = 0;
    {
        // The inner scope makes the window's destructor close audio, input and graphics before the
        // SDL_Quit() at the end.
        WindowedGame window(options, settings);
        if (int opened = window.open(err); opened != 0) {
            SDL_Quit();
            return opened;
        }
        code = options.script.empty() ? playGame(window, options, err)
                                      : playScript(window, options, std::move(commands), err);
        window.finish(out, err);
    }
    SDL_Quit();
    return code;
}
