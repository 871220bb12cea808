#pragma once
// Scenario scripts: JSON lines of commands for one headless game, such as
//   {"do":"walk_to","path":"Env0/Counter/SellSpot","timeout":20}
// Blank lines and lines starting with "#" or "//" are skipped. The whole
// script is checked before anything runs: a typo on the last line does not
// cost a run of all the others.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

struct ScenarioCommand {
    int line = 0;                // 1-based, in the file
    std::string name;            // the "do"
    nlohmann::ordered_json args; // the whole line, checked against the command's members
};

// The commands, or nullopt with `error` = "line N: what is wrong".
std::optional<std::vector<ScenarioCommand>> parseScenario(std::string_view text, std::string& error);
