#pragma once
// The game played headless for a while, and the report printed after it.
#include <cstdio>
#include <string>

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
