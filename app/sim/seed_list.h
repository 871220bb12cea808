#pragma once
// The seeds of a batch of simulations, as the command line writes them:
// "1-20", "1,3,7-9".
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The largest batch one command runs.
constexpr size_t kMaxSeeds = 10000;

// Fills `seeds` in the order written; false with `error` saying which part is
// wrong (not a number, a range that runs backwards, a seed given twice, too many).
bool parseSeedList(std::string_view text, std::vector<uint64_t>& seeds, std::string& error);
