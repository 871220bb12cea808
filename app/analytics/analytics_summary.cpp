/*
 * Turns a folder of JSON-lines event files into a printed summary and an exit code.
 * runAnalyticsSummary drives it: readFile runs once per name in kFiles, summarize folds the events
 * into one Summary, and printSummary writes it out. Lines that cannot be used are collected in one
 * shared list of problems, told after the summary, and decide the exit code. The files are told
 * apart by their place in the list alone, so that order has to hold from the first step to the
 * last.
 */
#include "app/analytics/analytics_summary.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <fstream>

#include "app/terminal_text.h"

namespace analytics {

namespace {

// summarize goes by this order: index 0 is searched for ad requests and impressions, index 1 for
// rewards and tutorial steps, and index 2 only adds to the time and session ranges and the counts
// per name. Reordering the names would silently zero those figures.
constexpr const char* kFiles[] = {"analytics.jsonl", "game_analytics.jsonl", "attribution.jsonl"};
// More broken lines than this are counted, not each told.
constexpr int kProblemsTold = 10;

// "2026-12-26T11:54:33.913Z" as milliseconds since 1970; false when it is not that.
bool parseTime(const std::string& text, int64_t& ms) {
    int y, mo, d, h, mi, s, frac = 0;
    char z = 0;
    int used = 0;
    // Eight conversions are the seven numbers and the closing letter; %n is not counted. It stores
    // how many characters were read, and comparing that with the text's length refuses anything
    // after the Z. The count is tested first, so z and used are looked at only when they were
    // filled.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d.%3d%c%n", &y, &mo, &d, &h, &mi, &s, &frac, &z,
                    &used) != 8 ||
        z != 'Z' || static_cast<size_t>(used) != text.size())
        return false;
    // Second 60 is let through as a leap second; timegm carries it into the next minute.
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60) return false;
    std::tm tm{};
    // std::tm counts years from 1900 and months from 0, so 2026-12 is stored as 126 and 11.
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    // timegm takes the fields as UTC, where mktime would shift them by the machine's time zone.
    // The cast comes before the multiplication so that the milliseconds are computed in 64 bits.
    ms = static_cast<int64_t>(timegm(&tm)) * 1000 + frac;
    return true;
}

// A negative time means the moment never came and gives "-". Otherwise 125 seconds after `first`
// gives "+2:05", and 3725 seconds gives "+1:02:05"; hours appear only from 3600 seconds on.
std::string since(int64_t ms, int64_t first) {
    if (ms < 0) return "-";
    // Fractions of a second are dropped, and a time before `first` is told as zero.
    const int64_t total = std::max<int64_t>(0, (ms - first) / 1000);
    char s[32];
    if (total >= 3600)
        std::snprintf(s, sizeof s, "+%lld:%02lld:%02lld", static_cast<long long>(total / 3600),
                      static_cast<long long>(total / 60 % 60), static_cast<long long>(total % 60));
    else
        std::snprintf(s, sizeof s, "+%lld:%02lld", static_cast<long long>(total / 60),
                      static_cast<long long>(total % 60));
    return s;
}

// A missing key and an empty string look the same to the caller. Values that are not strings come
// back as their JSON text, so the number 5 compares equal to "5".
std::string param(const Event& e, const char* key) {
    auto it = e.params.find(key);
    if (it == e.params.end()) return {};
    return it->is_string() ? it->get<std::string>() : it->dump();
}

bool rewardedFormat(const Event& e) {
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test: longer format names beginning with the word count too.
    return param(e, "AdFormat").rfind("Rewarded", 0) == 0;
}

} // namespace

FileEvents readFile(const std::filesystem::path& file, std::vector<std::string>& problems) {
    FileEvents f;
    f.name = file.filename().string();
    std::error_code ec;
    // The error_code overloads do not throw; a failed check counts as a missing file and is not
    // reported.
    if (!std::filesystem::exists(file, ec)) return f;
    std::ifstream in(file, std::ios::binary);
    // On some systems a folder opens as a stream without an error, so the kind of file is checked
    // as well. `present` stays false on this path.
    if (!in || !std::filesystem::is_regular_file(file, ec)) {
        problems.push_back(terminalText(file.string()) + ": cannot be read" +
                           (std::filesystem::is_directory(file, ec) ? " (it is a folder)" : ""));
        return f;
    }
    f.present = true;
    std::string line;
    while (std::getline(in, line)) {
        // Counted before blank lines are skipped, so the number in a problem matches the line in
        // an editor.
        ++f.lines;
        if (line.empty()) continue;
        const std::string where = terminalText(file.string()) + ":" + std::to_string(f.lines) + ": ";
        // With exceptions turned off, a broken line gives a discarded value, and reading goes on
        // with the next line.
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object()) {
            problems.push_back(where + "not a JSON object: " + terminalText(line.substr(0, 60)) +
                               (line.size() > 60 ? "..." : ""));
            continue;
        }
        Event e;
        const auto name = j.find("event");
        const auto time = j.find("time");
        const auto session = j.find("session");
        // The type is checked before get, which throws on a mismatch. The checks below follow the
        // same pattern, and each leaves at the first fault, so a line adds at most one problem.
        if (name == j.end() || !name->is_string() || name->get<std::string>().empty()) {
            problems.push_back(where + "no \"event\" name");
            continue;
        }
        if (time == j.end() || !time->is_string() || !parseTime(time->get<std::string>(), e.timeMs)) {
            problems.push_back(where + "no \"time\" as 2025-03-01T12:00:00.000Z");
            continue;
        }
        if (session == j.end() || !session->is_number_integer()) {
            problems.push_back(where + "no whole \"session\" number");
            continue;
        }
        e.name = name->get<std::string>();
        e.session = session->get<int>();
        const auto params = j.find("params");
        // Leaving "params" out is fine and gives an empty object; a null or a list there rejects
        // the whole event.
        if (params != j.end() && !params->is_object()) {
            problems.push_back(where + "\"params\" is not an object");
            continue;
        }
        e.params = params == j.end() ? nlohmann::json::object() : *params;
        f.events.push_back(std::move(e));
    }
    return f;
}

Summary summarize(std::vector<FileEvents> files) {
    Summary s;
    s.files = std::move(files);
    std::map<int, TutorialStep> steps;
    for (size_t i = 0; i < s.files.size(); ++i) {
        for (const Event& e : s.files[i].events) {
            // The minimum is taken over all the files, so the events need not be in time order. -1
            // means no event has been seen yet.
            if (s.firstMs < 0 || e.timeMs < s.firstMs) s.firstMs = e.timeMs;
            if (s.firstSession == 0 || e.session < s.firstSession) s.firstSession = e.session;
            s.lastSession = std::max(s.lastSession, e.session);
            const bool first = i == 0, second = i == 1;
            if (first && e.name == "AdRequest" && rewardedFormat(e)) {
                ++s.rewarded.requested;
            } else if (first && e.name == "AdImpression" && rewardedFormat(e)) {
                ++s.rewarded.shown;
                // Impressions name the placement in "Placeholder", rewards in "location"; using
                // both as the same key brings the two counts together in one row. An event without
                // it lands under the empty key.
                ++s.rewardedByPlacement[param(e, "Placeholder")].shown;
            } else if (second && e.name == "ad" && param(e, "type") == "Reward") {
                ++s.rewarded.completed;
                ++s.rewardedByPlacement[param(e, "location")].completed;
            } else if (second && e.name == "progression" && param(e, "environment") == "Tutorial-") {
                // The stage is its number, then its name: "2Build the reception".
                const std::string stage = param(e, "stage");
                size_t digits = 0;
                while (digits < stage.size() && std::isdigit(static_cast<unsigned char>(stage[digits])))
                    ++digits;
                // std::stoi throws on no digits and on a number too large for int; one to six
                // digits rule out both.
                if (digits == 0 || digits > 6) continue;
                TutorialStep& step = steps[std::stoi(stage.substr(0, digits))];
                step.number = std::stoi(stage.substr(0, digits));
                step.name = stage.substr(digits);
                const std::string type = param(e, "type");
                // For other types the reference also lands on completedMs, but the next line then
                // writes nothing. Only the earliest time is kept, so a repeated "Started" does not
                // move the beginning.
                int64_t& at = type == "Started" ? step.startedMs : step.completedMs;
                if ((type == "Started" || type == "Completed") && (at < 0 || e.timeMs < at)) at = e.timeMs;
            }
        }
    }
    // The map is ordered by its key, which puts the steps in number order whatever order their
    // events came in.
    for (auto& [n, step] : steps)
        s.tutorial.push_back(step);
    return s;
}

void printSummary(std::FILE* out, const std::filesystem::path& folder, const Summary& s) {
    std::fprintf(out, "analytics of %s\n", terminalText(folder.string()).c_str());
    for (const FileEvents& f : s.files) {
        if (f.present)
            std::fprintf(out, "  %-22s %d events\n", f.name.c_str(), static_cast<int>(f.events.size()));
        else
            std::fprintf(out, "  %-22s not there\n", f.name.c_str());
    }
    // Without events firstMs is still -1, and there is no range to print.
    if (s.firstMs >= 0) {
        const std::time_t first = static_cast<std::time_t>(s.firstMs / 1000);
        char when[32];
        std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", std::gmtime(&first));
        std::fprintf(out, "  sessions %d to %d; times below from the first event, %s UTC\n", s.firstSession,
                     s.lastSession, when);
    }

    std::fprintf(out, "\ntutorial\n");
    if (s.tutorial.empty()) std::fprintf(out, "  no step begun\n");
    int done = 0;
    for (const TutorialStep& step : s.tutorial) {
        // Measured from the step's own start instead of the first event; substr drops the plus
        // sign, so "+2:05" becomes "2:05".
        const std::string took = step.startedMs >= 0 && step.completedMs >= 0
                                     ? since(step.completedMs, step.startedMs).substr(1)
                                     : "";
        std::fprintf(out, "  %2d %-40s began %-9s done %-9s %s\n", step.number,
                     terminalText(step.name).c_str(), since(step.startedMs, s.firstMs).c_str(),
                     since(step.completedMs, s.firstMs).c_str(),
                     took.empty() ? "" : ("took " + took).c_str());
        if (step.completedMs >= 0) ++done;
    }
    if (!s.tutorial.empty())
        std::fprintf(out, "  %d of the %zu steps begun are done\n", done, s.tutorial.size());

    // A video is requested (loaded) before anyone knows where it will be shown: requests have no placement.
    std::fprintf(out, "\nrewarded videos\n  requested %d, shown %d, completed %d\n", s.rewarded.requested,
                 s.rewarded.shown, s.rewarded.completed);
    for (const auto& [placement, r] : s.rewardedByPlacement) {
        if (r.shown == 0 && r.completed == 0) continue;
        std::fprintf(out, "  %-40s shown %d, completed %d\n",
                     placement.empty() ? "(no placement)" : terminalText(placement).c_str(), r.shown,
                     r.completed);
    }

    std::fprintf(out, "\nevents per name\n");
    for (const FileEvents& f : s.files) {
        if (!f.present) continue;
        std::map<std::string, int> counts;
        for (const Event& e : f.events)
            ++counts[e.name];
        std::vector<std::pair<std::string, int>> sorted(counts.begin(), counts.end());
        // The map hands the names over alphabetically and a stable sort keeps that among equal
        // counts: a 2, b 5, c 2 is printed as b, a, c.
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });
        std::fprintf(out, "  %s\n", f.name.c_str());
        if (sorted.empty()) std::fprintf(out, "    none\n");
        for (const auto& [name, n] : sorted)
            std::fprintf(out, "    %6d  %s\n", n, terminalText(name).c_str());
    }
}

int runAnalyticsSummary(const std::filesystem::path& folder, std::FILE* out, std::FILE* err) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        std::fprintf(err, "salon analytics: %s: %s\n", terminalText(folder.string()).c_str(),
                     std::filesystem::exists(folder, ec) ? "not a folder" : "no such folder");
        return 1;
    }
    std::vector<std::string> problems;
    std::vector<FileEvents> files;
    bool any = false;
    for (const char* name : kFiles) {
        files.push_back(readFile(folder / name, problems));
        // readFile has already run on the line above, so a file found early does not keep the
        // others from being read.
        any = any || files.back().present;
    }
    if (!any) {
        std::fprintf(err,
                     "salon analytics: %s holds none of analytics.jsonl, game_analytics.jsonl, "
                     "attribution.jsonl (the game writes them there once it has run)\n",
                     terminalText(folder.string()).c_str());
        return 1;
    }
    const Summary summary = summarize(std::move(files));
    printSummary(out, folder, summary);
    // With 13 problems, ten are told and the line below adds "and 3 more".
    for (size_t i = 0; i < problems.size() && i < kProblemsTold; ++i)
        std::fprintf(err, "salon analytics: %s\n", problems[i].c_str());
    if (problems.size() > kProblemsTold)
        std::fprintf(err, "salon analytics: and %zu more lines that are not events\n",
                     problems.size() - kProblemsTold);
    return problems.empty() ? 0 : 1;
}

} // namespace analytics
