#pragma once
// `salon play`: the game in a window on the player's save, until the player
// quits (or for a counted number of frames, after an optional script).
#include <cstdio>

#include "app/window/play_options.h"

// Exit codes: 0 played (and the script, if any, held); 1 the game could not
// start or go on, a script command failed or the screenshot was not saved;
// 2 the script could not be read; 3 no display could be opened.
int runWindowed(const PlayOptions& options, std::FILE* out, std::FILE* err);
