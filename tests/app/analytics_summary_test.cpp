// salon analytics on a small set of files: the tutorial's steps with their
// times across two sessions, rewarded videos requested, shown and completed,
// events per name; broken lines named by file and line, control characters
// escaped.
#include <gtest/gtest.h>

#include "app/analytics/analytics_summary.h"
#include "app_test_support.h"

namespace {

using apptest::Captured;
using apptest::TempDir;
using apptest::writeFile;

// Event and params go into the JSON as they are, so quotes, backslashes and control characters
// must already be escaped by the caller. The closing newline lets calls be joined with + into a
// JSONL file, one event per line.
std::string line(const char* time, int session, const char* event, const char* params = "{}") {
    return std::string("{\"time\":\"") + time + "\",\"session\":" + std::to_string(session) +
           ",\"event\":\"" + event + "\",\"params\":" + params + "}\n";
}

// The stage text carries its step number in front, "1Open the salon", which the summary prints
// apart as " 1 Open the salon". The temporary string behind c_str() lives until the return
// expression ends, so line() can still read it.
std::string progression(const char* time, int session, const char* type, const char* stage) {
    return line(
        time, session, "progression",
        (std::string("{\"type\":\"") + type + "\",\"environment\":\"Tutorial-\",\"stage\":\"" + stage + "\"}")
            .c_str());
}

// Only the impression names its placement; requests say "N.A". Requests therefore count in the
// total alone, while the PowerUp_Cash row has just shown and completed.
constexpr const char* kRewarded = R"({"Placeholder":"PowerUp_Cash","AdFormat":"RewardedVideo"})";
constexpr const char* kRequested = R"({"Placeholder":"N.A","AdFormat":"RewardedVideo"})";

struct Summed {
    int code;
    std::string out, err;
};

// Both streams are temporary files, read back only after the run has returned.
Summed summarise(const std::filesystem::path& folder) {
    Captured out, err;
    const int code = analytics::runAnalyticsSummary(folder, out.get(), err.get());
    return {code, out.text(), err.text()};
}

// A player who did two steps in the first session and the third an hour and
// a half later, in the second; two videos asked for, one shown to the end.
void writePlayer(const TempDir& dir) {
    // Each step starts at the very instant the one before it completes, and the half second at
    // 12.5 shows how times are rounded. The Reward event is what makes a video completed; its
    // location matches the Placeholder of the impression in the other file.
    writeFile(
        dir / "game_analytics.jsonl",
        progression("2026-03-01T10:00:00.000Z", 1, "Started", "1Open the salon") +
            progression("2026-03-01T10:00:12.500Z", 1, "Completed", "1Open the salon") +
            progression("2026-03-01T10:00:12.500Z", 1, "Started", "2Build the reception") +
            progression("2026-03-01T10:01:40.000Z", 1, "Completed", "2Build the reception") +
            progression("2026-03-01T10:01:40.000Z", 1, "Started", "3Buy your first chair") +
            line("2026-03-01T11:31:40.000Z", 2, "ad", R"({"type":"Reward","location":"PowerUp_Cash"})") +
            progression("2026-03-01T11:32:05.000Z", 2, "Completed", "3Buy your first chair"));
    // The door event comes last though it is earlier than the impressions, so the lines are not in
    // time order. The interstitial shares the name AdImpression and differs by AdFormat, so
    // counting by name alone would give two videos shown.
    writeFile(dir / "analytics.jsonl", line("2026-03-01T10:00:01.000Z", 1, "AdRequest", kRequested) +
                                           line("2026-03-01T10:00:02.000Z", 1, "AdRequest", kRequested) +
                                           line("2026-03-01T11:31:10.000Z", 2, "AdImpression", kRewarded) +
                                           line("2026-03-01T11:31:10.000Z", 2, "AdImpression",
                                                R"({"Placeholder":"Inter","AdFormat":"Interstitial"})") +
                                           line("2026-03-01T10:00:12.000Z", 1, "T_Door_Unlocked0"));
}

TEST(AnalyticsSummary, TellsTheTutorialVideosAndEventsOfAPlayer) {
    TempDir dir;
    writePlayer(dir);
    const Summed r = summarise(dir.path());
    // A missing attribution.jsonl is told in the summary but is no error: the code stays 0 and
    // nothing goes to err.
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // Times are cut to whole seconds after subtracting: step 2 runs from 12.5 s to 100 s, so it
    // took 87.5 s, printed 1:27, although the printed +0:12 and +1:40 are 88 s apart. Step 3 runs
    // from 1:40 to 1:32:05, which is 1:30:25 across the two sessions.
    const char* expected[] = {
        "  analytics.jsonl        5 events\n",
        "  attribution.jsonl      not there\n",
        "sessions 1 to 2; times below from the first event, 2026-03-01 10:00:00 UTC",
        " 1 Open the salon                           began +0:00     done +0:12     took 0:12\n",
        " 2 Build the reception                      began +0:12     done +1:40     took 1:27\n",
        " 3 Buy your first chair                     began +1:40     done +1:32:05  took 1:30:25\n",
        "3 of the 3 steps begun are done",
        "requested 2, shown 1, completed 1\n",
        "  PowerUp_Cash                             shown 1, completed 1\n",
        "         6  progression\n",
        "         2  AdRequest\n",
        "         1  T_Door_Unlocked0\n",
    };
    // Each piece is looked for on its own, so the order of the sections is not checked.
    for (const char* text : expected)
        EXPECT_NE(r.out.find(text), std::string::npos) << "missing: " << text << "\nin:\n" << r.out;
    EXPECT_EQ(r.out.find("Interstitial"), std::string::npos) << "an interstitial counted as a rewarded video";
}

TEST(AnalyticsSummary, NamesEachBrokenLineAndSumsUpTheRest) {
    TempDir dir;
    writePlayer(dir);
    writeFile(dir / "attribution.jsonl",
              line("2026-03-01T10:00:00.000Z", 1, "start") + "not json at all\n" + "[1,2]\n" +
                  R"({"time":"2026-03-01T10:00:00.000Z","session":1,"params":{}})"
                  "\n" +
                  R"({"time":"yesterday","session":1,"event":"x"})"
                  "\n" +
                  R"({"time":"2026-03-01T10:00:00.000Z","session":"one","event":"x"})"
                  "\n" +
                  R"({"time":"2026-03-01T10:00:00.000Z","session":1,"event":"x","params":[]})"
                  "\n" +
                  line("2026-03-01T10:00:05.000Z", 1, "adRevenue"));
    const Summed r = summarise(dir.path());
    // One broken line is enough for code 1, even though the summary is still printed.
    EXPECT_EQ(r.code, 1);
    const std::string file = (dir / "attribution.jsonl").string();
    const struct {
        int line;
        const char* says;
    } broken[] = {{2, "not a JSON object"}, {3, "not a JSON object"},    {4, "no \"event\" name"},
                  {5, "no \"time\""},       {6, "no whole \"session\""}, {7, "\"params\" is not an object"}};
    // Messages are expected as path:line: reason, with lines counted from 1.
    for (const auto& b : broken)
        EXPECT_NE(r.err.find(file + ":" + std::to_string(b.line) + ": " + b.says), std::string::npos)
            << "line " << b.line << ":\n"
            << r.err;
    // The good lines around them still count.
    EXPECT_NE(r.out.find("  attribution.jsonl      2 events\n"), std::string::npos) << r.out;
    // The tutorial comes from game_analytics.jsonl, so broken lines in one file must not stop the
    // others from being summed up.
    EXPECT_NE(r.out.find("3 of the 3 steps begun are done"), std::string::npos) << r.out;
}

TEST(AnalyticsSummary, EscapesControlCharactersOfNamesAndLines) {
    TempDir dir;
    // Control characters arrive by two ways: as JSON escapes in a valid event name, which become
    // real characters once parsed, and as a raw ESC byte in a broken line that the error message
    // quotes.
    writeFile(dir / "analytics.jsonl",
              line("2026-03-01T10:00:00.000Z", 1, "evil\\u001b]0;owned\\u0007") + "\x1b[2J broken\n");
    const Summed r = summarise(dir.path());
    EXPECT_EQ(r.code, 1);
    // No raw ESC may reach either stream, since a terminal would act on it; the checks below want
    // it spelled out as \x1b, with the printable text around it kept.
    EXPECT_EQ(r.out.find('\x1b'), std::string::npos);
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos);
    EXPECT_NE(r.out.find("evil\\x1b]0;owned\\x07"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find(":2: not a JSON object: \\x1b[2J broken"), std::string::npos) << r.err;
}

TEST(AnalyticsSummary, SaysWhenThereIsNothingToRead) {
    TempDir dir;
    // Three cases from worse to fine: no folder, a folder with none of the files, then an empty
    // file.
    Summed r = summarise(dir / "missing");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("missing: no such folder"), std::string::npos) << r.err;
    r = summarise(dir.path());
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("holds none of analytics.jsonl, game_analytics.jsonl, attribution.jsonl"),
              std::string::npos)
        << r.err;
    // A file of zero length still counts as there, so the same folder now gives code 0 and a
    // summary without steps.
    writeFile(dir / "analytics.jsonl", "");
    r = summarise(dir.path());
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("no step begun"), std::string::npos) << r.out;
}

} // namespace
