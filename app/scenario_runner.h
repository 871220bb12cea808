#pragma once
// `salon run SCRIPT`: a scenario script against one headless game. Each
// command prints one compact JSON line of result,
//   {"line":3,"do":"get","ok":true,"value":true}
//   {"line":4,"do":"expect","ok":false,"error":"expected \"1.2 K\", got \"0\"","value":"0"}
// and the run goes on after a failed command, so the log shows everything.
//
// The game starts at the first command that needs it (store commands, seed
// and log do not), so a script can prepare the store first. It starts like
// the program does: the scene is loaded and no frame has run yet.
#include <filesystem>
#include <iosfwd>
#include <vector>

#include "game_session.h"
#include "scenario_script.h"

// Exit codes: 0 every command succeeded and every expect held; 1 otherwise
// (or the game could not start); 2 the script could not be read or a line is
// malformed (nothing was run).
int runScenario(const std::vector<ScenarioCommand>& script, const SessionOptions& options, std::ostream& out,
                std::ostream& err);
// Reads the script ("-" is standard input) and runs it.
int runScenarioFile(const std::filesystem::path& script, const SessionOptions& options, std::ostream& out,
                    std::ostream& err);
