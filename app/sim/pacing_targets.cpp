/*
 * Judges how fast the bot gets through a salon against targets read from a JSON file. Loading
 * flattens each entry into one target per measure; checking picks the targets of one profile and
 * salon, takes the measure from each successful seed's run, and holds the median to the bound and
 * the outermost seed to a looser one. A negative number stands for "not given" in a bound and for
 * "never" in a measured time, and the latter becomes infinity while comparing.
 */
#include "app/sim/pacing_targets.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>

#include <nlohmann/json.hpp>

#include "app/sim/sim_summary.h"

namespace {

struct MeasureName {
    PacingMeasure measure;
    const char* key;
    const char* said;
};
// The keys are also spelled out in the unknown-field message of loadPacingTargets(), and a new
// measure needs its case in measureOf() too.
constexpr MeasureName kMeasures[] = {
    {PacingMeasure::TutorialDone, "tutorialDone", "tutorial done"},
    {PacingMeasure::AllAreas, "allAreas", "every area bought"},
    {PacingMeasure::LongestWallFirstHour, "longestWallFirstHour", "longest wall in the first hour"},
};

// A miss by no more than this share of the bound still holds for one seed.
constexpr double kSeedLeeway = 0.2;
constexpr double kHour = 3600.0;

const MeasureName& nameOf(PacingMeasure m) {
    for (const MeasureName& n : kMeasures)
        if (n.measure == m) return n;
    return kMeasures[0];
}

// A missing key counts as success and leaves `out` as it was; the caller tells a bound that was
// not given by its negative value, so a negative number in the file has to be refused here.
bool readBound(const nlohmann::ordered_json& entry, const char* key, double& out, std::string& error,
               const std::string& where) {
    if (!entry.contains(key)) return true;
    const nlohmann::ordered_json& v = entry[key];
    if (!v.is_number() || v.get<double>() < 0) {
        error = where + ": \"" + key + "\" takes a number of seconds, 0 or more";
        return false;
    }
    out = v.get<double>();
    return true;
}

// Expects at least one bound to be set, as the loader makes sure; for 60 and 120 it gives "in 60
// to 120 s".
std::string boundText(const PacingTarget& t) {
    char text[96];
    if (t.atLeast >= 0 && t.atMost >= 0)
        std::snprintf(text, sizeof text, "in %.0f to %.0f s", t.atLeast, t.atMost);
    else if (t.atMost >= 0)
        std::snprintf(text, sizeof text, "within %.0f s", t.atMost);
    else
        std::snprintf(text, sizeof text, "after %.0f s or later", t.atLeast);
    return text;
}

} // namespace

// On failure `out` can hold the targets read before the faulty entry, so it is meant for use only
// after true.
bool loadPacingTargets(const std::filesystem::path& file, std::vector<PacingTarget>& out,
                       std::string& error) {
    out.clear();
    std::ifstream in(file);
    if (!in) {
        error = "cannot read the targets file " + file.string();
        return false;
    }
    // The last two arguments turn exceptions off, so bad syntax comes back as a discarded value,
    // and allow comments in the file.
    const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(in, nullptr, false, true);
    if (doc.is_discarded()) {
        error = file.string() + ": not valid JSON";
        return false;
    }
    if (!doc.is_object() || !doc.contains("targets") || !doc["targets"].is_array()) {
        error = file.string() + ": needs a \"targets\" list";
        return false;
    }
    size_t index = 0;
    for (const nlohmann::ordered_json& entry : doc["targets"]) {
        const std::string where = file.string() + ": targets[" + std::to_string(index++) + "]";
        if (!entry.is_object()) {
            error = where + ": is not an object";
            return false;
        }
        if (!entry.contains("salon") || !entry["salon"].is_number_integer() ||
            (entry["salon"] != 0 && entry["salon"] != 1)) {
            error = where + ": \"salon\" takes 0 or 1";
            return false;
        }
        if (!entry.contains("profile") || !entry["profile"].is_string() ||
            entry["profile"].get<std::string>().empty()) {
            error = where + ": \"profile\" takes a bot profile's name";
            return false;
        }
        // One entry may carry several measures: "tutorialDone" and "allAreas" side by side give
        // two targets with the same salon and profile. An entry with no measure gives none and is
        // no error.
        for (const auto& [key, value] : entry.items()) {
            if (key == "salon" || key == "profile") continue;
            const MeasureName* m = nullptr;
            for (const MeasureName& n : kMeasures)
                if (key == n.key) m = &n;
            if (!m) {
                error = where + ": unknown field \"" + key +
                        "\" (it takes salon, profile, tutorialDone, allAreas, longestWallFirstHour)";
                return false;
            }
            PacingTarget t;
            t.salon = entry["salon"].get<int>();
            t.profile = entry["profile"].get<std::string>();
            t.measure = m->measure;
            const std::string at = where + "." + key;
            if (!value.is_object()) {
                error = at + ": takes {\"atMost\": seconds} and/or {\"atLeast\": seconds}";
                return false;
            }
            for (const auto& [bound, ignored] : value.items())
                if (bound != "atLeast" && bound != "atMost") {
                    error = at + ": unknown field \"" + bound + "\" (it takes atLeast, atMost)";
                    return false;
                }
            if (!readBound(value, "atLeast", t.atLeast, error, at) ||
                !readBound(value, "atMost", t.atMost, error, at))
                return false;
            if (t.atLeast < 0 && t.atMost < 0) {
                error = at + ": needs atLeast or atMost";
                return false;
            }
            if (t.atLeast >= 0 && t.atMost >= 0 && t.atLeast > t.atMost) {
                error = at + ": atLeast is more than atMost";
                return false;
            }
            out.push_back(std::move(t));
        }
    }
    return true;
}

// Matches on the same pair as checkTargets(), so false means that call would return nothing.
bool hasTargets(const std::vector<PacingTarget>& targets, const std::string& profile, int salon) {
    return std::any_of(targets.begin(), targets.end(),
                       [&](const PacingTarget& t) { return t.profile == profile && t.salon == salon; });
}

double measureOf(const BotReport& r, double seconds, PacingMeasure measure, int salon) {
    switch (measure) {
    case PacingMeasure::TutorialDone:
        return r.tutorialDoneAt;
    case PacingMeasure::AllAreas:
        return areasDoneIn(r, salon);
    case PacingMeasure::LongestWallFirstHour: {
        // The hour counts from entering the salon and stops with the run: entered at 600 s in a
        // run of 3000 s, the window is 600 to 3000, not 4200.
        const double from = enteredAt(r, salon);
        if (from < 0) return -1.0;
        return longestWall(r, from, std::min(from + kHour, seconds));
    }
    }
    return -1.0;
}

std::vector<TargetResult> checkTargets(const std::vector<PacingTarget>& targets, const std::string& profile,
                                       int salon, const std::vector<SeedRun>& runs) {
    std::vector<TargetResult> results;
    constexpr double kNever = std::numeric_limits<double>::infinity();
    for (const PacingTarget& t : targets) {
        if (t.profile != profile || t.salon != salon) continue;
        std::vector<double> values;
        double shortest = std::numeric_limits<double>::infinity();
        for (const SeedRun& run : runs) {
            // A failed run counts neither for nor against; if no run succeeded, `values` stays
            // empty and the target is missed.
            if (!run.ok) continue;
            shortest = std::min(shortest, run.seconds);
            const double v = measureOf(run.bot, run.seconds, t.measure, salon);
            values.push_back(v < 0 ? kNever : v); // never got there: as late as can be
        }
        TargetResult result;
        result.target = t;
        const Spread s = spreadOf(values);
        bool holds = !values.empty();
        // For atMost 100 the median may reach 100 and the slowest seed 120. A seed that never got
        // there is infinite and so breaks the bound.
        if (t.atMost >= 0) holds = holds && s.median <= t.atMost && s.max <= t.atMost * (1.0 + kSeedLeeway);
        // For atLeast 100 the median must be 100 or more and the quickest seed 80 or more; a seed
        // that never got there passes, as infinitely late.
        if (t.atLeast >= 0)
            holds = holds && s.median >= t.atLeast && s.min >= t.atLeast * (1.0 - kSeedLeeway);
        result.holds = holds;
        // Infinity goes back to -1 here, which said() prints as "never".
        result.median = s.count && std::isfinite(s.median) ? s.median : -1.0;
        // The seed furthest off: the latest against an upper bound, else the earliest.
        const double worst = t.atMost >= 0 ? s.max : s.min;
        result.worst = s.count && std::isfinite(worst) ? worst : -1.0;
        char text[256];
        auto said = [](double v) {
            char b[32];
            if (v < 0)
                std::snprintf(b, sizeof b, "never");
            else
                std::snprintf(b, sizeof b, "%.0f s", v);
            return std::string(b);
        };
        std::snprintf(text, sizeof text, "salon %d %s: %s %s (median %s, %s seed %s, %zu seeds)", t.salon,
                      t.profile.c_str(), nameOf(t.measure).said, boundText(t).c_str(),
                      said(result.median).c_str(), t.atMost >= 0 ? "slowest" : "quickest",
                      said(result.worst).c_str(), values.size());
        result.text = text;
        // A seed that never got there may only have needed a longer run.
        const double needed = t.atMost >= 0 ? t.atMost * (1.0 + kSeedLeeway) : 0.0;
        // For atMost 600 a run must last 720 s before a seed that never got there is surely too
        // late, so a shorter one earns the hint. With only a lower bound `needed` is 0 and the
        // hint cannot appear.
        if (t.measure != PacingMeasure::LongestWallFirstHour && !std::isfinite(s.max) && shortest < needed)
            result.text += "; some seeds never got there: play at least " + said(needed) + " to tell";
        results.push_back(std::move(result));
    }
    return results;
}

void printTargets(std::FILE* out, const std::string& file, const std::vector<TargetResult>& results) {
    std::fprintf(out, "  targets (%s)\n", file.c_str());
    // The width of 6 is that of "MISSED", so the texts line up.
    for (const TargetResult& r : results)
        std::fprintf(out, "    %-6s %s\n", r.holds ? "holds" : "MISSED", r.text.c_str());
}
