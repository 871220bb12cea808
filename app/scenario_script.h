#pragma once
// Scenario scripts: JSON lines of commands for one headless game, such as
//   {"do":"walk_to","path":"Env0/Counter/SellSpot","timeout":20}
// Blank lines and lines starting with "#" or "//" are skipped. The whole
// script is checked before anything runs: a typo on the last line does not
// cost a run of all the others.
//
// Commands (members in brackets are optional):
//   stick h v seconds         hold the stick for that long
//   walk_to path [timeout radius]  walk along the navmesh onto the object
//   wait seconds / frames count    let the game run
//   bot seconds               the salon bot plays on for that long
//   get / set path field [value]   read or write a component field ("Text.text")
//   dump path [children]      every field of the object
//   active path / position path
//   click path                press the engine::Button on the object, as a player's
//                             tap would: only while its object is active in the
//                             hierarchy and the button interactable and enabled;
//                             otherwise the result says which of these held it back
//   store_get / store_set / store_delete key [value], store_list
//   restart, seed value, log text
//   ad outcome [click]        how the next ad request ends (watched, closed-early,
//                             no-fill, load-error, fails-to-show); click: the ad is tapped
//   expect one of get, store, active, position; equals [near]
// Seconds and timeouts go up to a day of game time (86400), frame counts up to
// that day at 60 frames a second (5184000), a walk's radius up to 1000.
#include <filesystem>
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

// The text of a script file, or nullopt with `error` = "cannot read FILE: why":
// missing, unreadable, or not a file at all (a folder, a device). A pipe is
// read to its end, as a file is.
std::optional<std::string> readScenarioFile(const std::filesystem::path& file, std::string& error);
