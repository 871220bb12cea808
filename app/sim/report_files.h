#pragma once
// The report folder of `salon sim --report DIR`: report.json (every seed and
// the summary, and the targets when checked), purchases.csv (one row a
// purchase of each seed), money.csv (the wallet band and each seed's wallet
// every 30 s) and report.html (one page with its charts, nothing fetched).
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/sim/pacing_targets.h"
#include "app/sim/sim_run.h"
#include "app/sim/sim_summary.h"

// One seed alone keeps report.json as it was ({"run", "bot"}) with "summary" added; a batch has
// {"seeds": [...], "summary"}. False with `error` naming the file that could not be written.
bool writeReportFiles(const std::filesystem::path& dir, const std::vector<SeedRun>& runs,
                      const SimSummary& summary, bool batch, const std::vector<TargetResult>& targets,
                      const std::string& profile, std::string& error);

nlohmann::ordered_json targetsJson(const std::vector<TargetResult>& targets);

// The CSV texts.
std::string purchasesCsv(const std::vector<SeedRun>& runs);
std::string moneyCsv(const std::vector<SeedRun>& runs, const SimSummary& summary);
