/*
 * Turns the runs of some seeds and their summary into a report folder of four files. The tables
 * and the page are built whole as strings before they are written, and writeReportFiles puts the
 * files out one after another, stopping at the first that fails, so earlier ones may already be
 * there when it returns false.
 */
#include "app/sim/report_files.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "app/headless_run.h"
#include "app/sim/report_html.h"

namespace {

bool writeText(const std::filesystem::path& file, const std::string& text, std::string& error) {
    std::ofstream out(file, std::ios::trunc | std::ios::binary);
    if (out) out << text;
    // Closed before the check because buffered text may reach the disk only now; a full disk then
    // shows as a failed stream instead of passing as success.
    out.close();
    if (!out) {
        error = "cannot write " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

// A CSV field: quoted when it holds a comma, a quote or a line break.
std::string field(const std::string& text) {
    if (text.find_first_of(",\"\n") == std::string::npos) return text;
    std::string quoted = "\"";
    // A quote inside is doubled, so 5" mat becomes "5"" mat" with the outer quotes added.
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

} // namespace

nlohmann::ordered_json targetsJson(const std::vector<TargetResult>& targets) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const TargetResult& r : targets)
        list.push_back({{"holds", r.holds}, {"text", r.text}, {"median", r.median}, {"worst", r.worst}});
    return list;
}

// Takes the purchases of every run, also of one that is not ok, in the order of the runs and not
// sorted by time across seeds.
std::string purchasesCsv(const std::vector<SeedRun>& runs) {
    std::string csv = "seed,salon,time,purchase,price\n";
    for (const SeedRun& run : runs)
        for (const BotPurchase& p : run.bot.purchases)
            csv += std::to_string(run.seed) + "," + std::to_string(p.salon) + "," + number(p.time) + "," +
                   field(purchaseName(p)) + "," + std::to_string(p.price) + "\n";
    return csv;
}

// Header and rows must skip the same runs, or the wallets would slide under another seed's
// heading. A row pairs the readings by index, not by time.
std::string moneyCsv(const std::vector<SeedRun>& runs, const SimSummary& summary) {
    std::string csv = "time,lowest,median,highest";
    for (const SeedRun& run : runs)
        if (run.ok) csv += ",seed " + std::to_string(run.seed);
    csv += "\n";
    for (size_t i = 0; i < summary.money.size(); ++i) {
        const MoneyBand& m = summary.money[i];
        csv += number(m.time) + "," + number(m.wallet.min) + "," + number(m.wallet.median) + "," +
               number(m.wallet.max);
        for (const SeedRun& run : runs) {
            if (!run.ok) continue;
            csv += ",";
            // A run with fewer readings leaves its cell empty, which keeps the later columns in
            // place.
            if (i < run.bot.money.size()) csv += number(run.bot.money[i].second);
        }
        csv += "\n";
    }
    return csv;
}

bool writeReportFiles(const std::filesystem::path& dir, const std::vector<SeedRun>& runs,
                      const SimSummary& summary, bool batch, const std::vector<TargetResult>& targets,
                      const std::string& profile, std::string& error) {
    nlohmann::ordered_json report;
    // No runs at all also takes the batch form, giving an empty "seeds" list.
    if (!batch && !runs.empty()) {
        report = runs.front().json;
    } else {
        nlohmann::ordered_json seeds = nlohmann::ordered_json::array();
        for (const SeedRun& run : runs) {
            if (run.ok)
                seeds.push_back(run.json);
            else
                seeds.push_back({{"seed", run.seed}, {"errors", run.errors}});
        }
        report["seeds"] = std::move(seeds);
    }
    report["summary"] = summaryJson(summary);
    if (!targets.empty()) report["targets"] = targetsJson(targets);
    return writeReportJson(dir, report, error) &&
           writeText(dir / "purchases.csv", purchasesCsv(runs), error) &&
           writeText(dir / "money.csv", moneyCsv(runs, summary), error) &&
           writeText(dir / "report.html", reportHtml(runs, summary, targets, profile), error);
}
