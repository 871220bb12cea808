/*
 * Plays a game session for a set length with a bot on the scripted stick, then reports how it
 * ended, as text or as JSON. The two reports read the same world, so both describe the moment they
 * are called and need the session still running. The folder check is separate from the writing, so
 * that a caller can do it before a long run and write the result after.
 */
#include "headless_run.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>

#include "app/bot/bot.h"
#include "engine/core/world.h"
#include "game/core/Environment_Manager.h"
#include "game/core/GameManager.h"
#include "game/economy/Currency_Manager.h"
#include "game_session.h"

bool playHeadless(GameSession& game, Bot& bot, double seconds, bool begin) {
    const double frameTime = game.world().config().headlessFrameTime;
    // Rounded, not cut off: 10 seconds at 1/60 s is 600 frames even if the division lands a hair
    // below 600.
    const long long frames = std::llround(seconds / frameTime);
    if (begin) bot.begin(game);
    for (long long i = 0; i < frames; ++i) {
        // The bot moves the stick before the step because the scene's joysticks read it once a
        // frame; set afterwards, it would count a frame late.
        bot.beforeFrame(game, game.joystick());
        // The reason for an early end is left in game.errors().
        if (!game.step()) return false;
    }
    return true;
}

void printReport(std::FILE* out, GameSession& game, const std::string& saveFileShown, const Bot* bot) {
    engine::World& world = game.world();
    GameManager* gm = GameManager::Instance(world);
    std::fprintf(out, "salon %s, headless\n", SALON_VERSION);
    std::fprintf(out, "  save file     %s\n", saveFileShown.c_str());
    if (bot)
        std::fprintf(out, "  bot           %.*s\n", static_cast<int>(bot->name().size()), bot->name().data());
    std::fprintf(out, "  ran           %lld frames, %.2f game seconds, seed %llu\n",
                 static_cast<long long>(world.time().frameCount), world.time().time,
                 static_cast<unsigned long long>(game.options().seed));
    std::fprintf(out, "  objects       %zu\n", world.objectCount());
    if (gm && gm->current_Environment_Manager)
        std::fprintf(out, "  environment   %d\n", gm->current_Environment_Manager->environment_ID);
    if (gm && gm->Currency_Manager)
        std::fprintf(out, "  wallet        %s\n", gm->Currency_Manager->currentCurrency.c_str());
    std::fprintf(out, "  state hash    %016llx\n", static_cast<unsigned long long>(world.stateHash()));
}

nlohmann::ordered_json runReportJson(GameSession& game, const std::string& saveFileShown, const Bot* bot,
                                     const nlohmann::ordered_json& botReport) {
    engine::World& world = game.world();
    GameManager* gm = GameManager::Instance(world);
    // Sixteen hex digits and the terminating null. The hash goes out as text since many JSON
    // readers keep numbers as doubles, which are exact only up to 2^53.
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(world.stateHash()));
    nlohmann::ordered_json run = {{"version", SALON_VERSION}, {"saveFile", saveFileShown}};
    if (bot) run["bot"] = std::string(bot->name());
    run["frames"] = static_cast<long long>(world.time().frameCount);
    // For example, 12.3456 becomes 1234.56, then 1235, then 12.35.
    run["seconds"] = std::round(world.time().time * 100.0) / 100.0; // as printed
    run["seed"] = game.options().seed;
    run["objects"] = world.objectCount();
    if (gm && gm->current_Environment_Manager)
        run["environment"] = gm->current_Environment_Manager->environment_ID;
    if (gm && gm->Currency_Manager) run["wallet"] = gm->Currency_Manager->currentCurrency;
    run["stateHash"] = hash;
    nlohmann::ordered_json report = {{"run", std::move(run)}};
    if (!botReport.is_null()) report["bot"] = botReport;
    return report;
}

bool prepareReportDir(const std::filesystem::path& dir, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir)) {
        error = "cannot make the report folder " + dir.string() + ": " +
                (ec ? ec.message() : std::string("a file of that name is in the way"));
        return false;
    }
    // Found out now rather than after the whole run.
    const std::filesystem::path probe = dir / "report.json";
    const bool existed = std::filesystem::exists(probe, ec);
    // Append mode tests for write access without emptying a report already there; a file this
    // probe created is removed again below.
    std::ofstream out(probe, std::ios::app);
    if (!out) {
        error = "cannot write " + probe.string() + ": " + std::strerror(errno);
        return false;
    }
    out.close();
    if (!existed) std::filesystem::remove(probe, ec);
    return true;
}

bool writeReportJson(const std::filesystem::path& dir, const nlohmann::ordered_json& report,
                     std::string& error) {
    const std::filesystem::path file = dir / "report.json";
    std::ofstream out(file, std::ios::trunc);
    if (out) out << report.dump(2) << '\n';
    // Closing flushes the buffer, so a full disk may show only here; the stream is tested after it
    // for that reason.
    out.close();
    if (!out) {
        error = "cannot write " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    return true;
}
