/*
 * Plays a recording back through a real game session and reports whether it went the same way.
 * runReplay() opens the recording and parses its script, then prepare() turns the header into
 * session options and lays out the starting files in a temporary folder. A SessionReplay then
 * takes the place of the session's devices, and the game runs by itself or through the recorded
 * script. The verdict comes from the replayer's matched() and error(), not from the way the game
 * or the script ended.
 */
#include "app/replay/replay_command.h"

#include <cstdlib>
#include <fstream>
#include <limits>
#include <ostream>
#include <streambuf>

#include "app/game_session.h"
#include "app/replay/recording_reader.h"
#include "app/replay/session_replay.h"
#include "app/save_transfer.h"
#include "app/scenario_runner.h"
#include "app/scenario_script.h"
#include "app/terminal_text.h"
#include "engine/platform/house_ad_settings.h"
#include "engine/save/sqlite_store.h"

namespace {

// The game replays on a folder of its own, made for the replay and gone after
// it: the save and the service files as the recorded session found them.
class ReplayFolder {
public:
    // dir_ is empty when make() failed or was not called. The error code keeps remove_all() from
    // throwing out of the destructor.
    ~ReplayFolder() {
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    bool make(std::string& error) {
        // mkdtemp() writes over the six X in place, so afterwards the pattern is the new folder's
        // path.
        std::string pattern = (std::filesystem::temp_directory_path() / "salon-replay-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            error =
                "cannot make a folder to replay in under " + std::filesystem::temp_directory_path().string();
            return false;
        }
        dir_ = pattern;
        return true;
    }
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
};

// Takes what is written and drops it: overflow() hands the character back, which counts as
// success, so the stream stays good.
class NullBuffer final : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
};

// Fills `session` and the folder from the header; on false, `error` is set and the game must not
// be started.
bool prepare(const replay::RecordingReader& reader, const ReplayFolder& folder, SessionOptions& session,
             std::string& error) {
    const replay::RecordingStart& start = reader.start();
    const std::string name = reader.file().string();
    auto entries = saves::parseExport(start.save, name + " (its starting save)", error);
    if (!entries) return false;
    const std::filesystem::path dir = folder.dir();
    for (const replay::RecordingStart::File& f : start.files) {
        // "config/ads.json" becomes "ads.json". Without a slash find() gives npos, npos + 1 wraps
        // to 0, and the whole name is kept.
        const std::string_view base = std::string_view(f.name).substr(f.name.find('/') + 1);
        // The name must stay a plain file name inside the folder: "config/a/b" leaves "a/b" and is
        // refused.
        if (base.empty() || base.find('/') != std::string_view::npos ||
            base.find("..") != std::string_view::npos) {
            error = name + ": the recorded file " + terminalText(f.name, '"') + " has no name the game uses";
            return false;
        }
        std::ofstream out(dir / std::string(base), std::ios::binary);
        out << f.content;
        // A file that could not be opened fails here as well, since writing to it leaves the
        // stream failed.
        if (!out) {
            error = "cannot write " + (dir / std::string(base)).string() + " to replay in";
            return false;
        }
    }
    session.seed = start.seed;
    if (!(start.devices & replay::kDeviceDataFolders)) {
        // Played on a store in memory: nothing kept, nothing to start from.
        if (!entries->empty()) {
            error = name + ": a session without a data folder cannot have begun on a save";
            return false;
        }
    } else {
        session.saveFile = dir / "save.db";
        std::string message;
        auto store = engine::SqliteStore::open(session.saveFile, &message);
        if (!store || !saves::replaceStore(*store, *entries, message)) {
            error = session.saveFile.string() + ": " + message;
            return false;
        }
        // One folder serves as both, because the "config/" and "state/" parts were cut from the
        // names above.
        session.configDir = dir;
        session.stateDir = dir;
        session.adSettingsFile = dir / engine::HouseAdSettings::kFileName;
    }
    // A recorded -1 means no answer was set, so the option stays empty.
    if (start.consent >= 0) session.consent = static_cast<engine::ConsentAnswer>(start.consent);
    const auto outcome = engine::adOutcomeFromName(start.adOutcome);
    if (!outcome) {
        error = name + ": the header's ad outcome " + terminalText(start.adOutcome, '"') + " is not one of " +
                std::string(engine::adOutcomeNames());
        return false;
    }
    session.adOutcome = *outcome;
    session.startScene = start.startFlow ? StartScene::Flow : StartScene::Gameplay;
    return true;
}

} // namespace

int runReplay(const ReplayOptions& options, std::FILE* out, std::FILE* err) {
    replay::RecordingReader reader;
    std::string error;
    if (!reader.open(options.file, error)) {
        std::fprintf(err, "salon replay: %s\n", error.c_str());
        return 2;
    }
    std::vector<ScenarioCommand> commands;
    if (!reader.start().script.empty()) {
        auto parsed = parseScenario(reader.start().script, error);
        if (!parsed) {
            std::fprintf(err, "salon replay: %s, its script: %s\n", options.file.c_str(), error.c_str());
            return 2;
        }
        commands = std::move(*parsed);
    }
    // Declared before the game so that it is destroyed after it: the folder goes only once the
    // game on it is gone. The replayer below outlives the game for the same reason.
    ReplayFolder folder;
    SessionOptions session;
    session.contentDir = options.contentDir;
    if (!folder.make(error) || !prepare(reader, folder, session, error)) {
        std::fprintf(err, "salon replay: %s\n", error.c_str());
        return 2;
    }
    replay::SessionReplay replayer(reader, out);
    replayer.plugInto(session.devices);
    // Comes after plugInto(), so the driver that shows the frames is the one that stays.
    if (options.show) session.devices.driver = options.show(replayer);

    GameSession game;
    if (reader.start().script.empty()) {
        if (!game.start(session)) {
            for (const std::string& e : game.errors())
                std::fprintf(err, "%s\n", e.c_str());
            std::fprintf(err, "salon replay: could not start the game\n");
            return 1;
        }
        while (game.step()) {
        }
    } else {
        // As in the window: the script, then frames until the session's end.
        ScenarioCommand more;
        // Numbered as the line after the script's last: 13 after 12, or 1 when the script has no
        // commands.
        more.line = commands.empty() ? 1 : commands.back().line + 1;
        more.name = "frames";
        // The largest count there is, so that the session's end comes before the count runs out.
        more.args = {{"do", "frames"}, {"count", std::numeric_limits<long long>::max()}};
        commands.push_back(std::move(more));
        NullBuffer none;
        std::ostream quiet(&none);
        runScenario(commands, session, quiet, quiet);
    }
    // A window closed early is told apart from a replay that differed: no error was noted, yet the
    // end was not reached. It still returns 1, as the rest was not compared.
    if (!replayer.matched() && replayer.error().empty() && options.stoppedByViewer &&
        options.stoppedByViewer()) {
        std::fprintf(
            err,
            "salon replay: %s: the window was closed after window frame %llu; every state hash until "
            "then was as recorded\n",
            options.file.c_str(), static_cast<unsigned long long>(replayer.frames()));
        return 1;
    }
    // An empty error here means that nothing differed but the recorded end did not come.
    if (!replayer.matched()) {
        std::fprintf(err, "salon replay: %s: %s\n", options.file.c_str(),
                     replayer.error().empty() ? "the recorded session's end was not reached"
                                              : replayer.error().c_str());
        return 1;
    }
    const unsigned long long hashes = replayer.hashesCompared();
    std::fprintf(out, "replayed %s: %llu window frames, %llu state hash%s as recorded\n",
                 options.file.c_str(), static_cast<unsigned long long>(replayer.frames()), hashes,
                 hashes == 1 ? "" : "es");
    return 0;
}
