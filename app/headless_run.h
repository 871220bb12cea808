#pragma once
// The game played headless for a while, and the report printed after it.
#include <cstdio>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

class Bot;
class GameSession;
struct SessionOptions;

// Plays `seconds` of game time (whole frames of 1/60 s), asking the bot
// before every frame; `begin` first lets the bot look at the game it starts
// on (false to play on with a bot that already began). False when a frame
// failed (game.errors() says why).
bool playHeadless(GameSession& game, Bot& bot, double seconds, bool begin = true);

// What the run came to: frames, time, seed, objects, environment, wallet and
// the state hash, with the save file it played on.
void printReport(std::FILE* out, GameSession& game, const std::string& saveFileShown, const Bot* bot);

// The same as JSON: {"run": what printReport prints, "bot": ...} (the bot's part when given).
nlohmann::ordered_json runReportJson(GameSession& game, const std::string& saveFileShown, const Bot* bot,
                                     const nlohmann::ordered_json& botReport);

// The folder a report goes to, made when missing; false with `error` when it cannot be written to.
bool prepareReportDir(const std::filesystem::path& dir, std::string& error);
// Writes `report` to DIR/report.json; false with `error` naming the file and what went wrong.
bool writeReportJson(const std::filesystem::path& dir, const nlohmann::ordered_json& report,
                     std::string& error);
