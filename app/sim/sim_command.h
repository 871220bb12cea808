#pragma once
// `salon sim`: one seed played by the bot with its report as it always was, or
// many seeds at once (--seeds) with their summary; the report files
// (--report), and the pacing targets checked (--check).
#include "app/command_line.h"
#include "app/game_session.h"
#include "app/paths.h"

// Exit codes beyond 0 (done) and 1 (could not run).
constexpr int kTargetsMissed = 4;

// `dirs` are the data folders when the run starts from a save (--data-dir), else empty.
int runSimCommand(const CommandLine& line, const SessionOptions& session, const DataDirs& dirs);
