/*
 * Turns the program's arguments into a CommandLine, or explains on the error stream why it can't.
 * parseCommandLine makes one pass over argv, in which options are checked and stored at once while
 * plain words are set aside; the words then choose the command and its file. Each accepted option
 * also sets a bit in a mask, and only when the command is known is that mask compared with
 * allowedOptions and with the rules between options. The result is -1 when the line is ready to
 * carry out, 0 after help or the version, and 2 after a complaint, when the CommandLine may be
 * half filled.
 */
#include "command_line.h"

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "app/bot/bot_report.h"
#include "app/sim/seed_list.h"
#include "engine/platform/house_ad_settings.h"

namespace {

// Printed as it stands with fputs, so a percent sign in this text would need no doubling. The
// ranges and choices named here repeat checks made in the parser below, such as 0 or 1 for
// --salon, so the two have to be changed together.
const char* kUsage = R"(usage: salon [COMMAND] [options]

commands:
  play                  play the game in a window (the default)
  sim                   play headless with a bot and print a report
  run SCRIPT            run a scenario script of JSON lines ("-" reads standard input)
  replay FILE           play a session recorded with play --record again, headless, and
                        print its state hash where the recording kept one
  analytics             a summary of the analytics files in the state folder (or in
                        --analytics-dir): the tutorial's steps with their times, events
                        per name, rewarded videos requested, shown and completed
  saves list            every key of the save file with its type and value
  saves export FILE     write the saved progress to FILE as JSON
  saves import FILE     replace the saved progress with the one in FILE
  saves backups         the save's backups (made at each start and every 10 game
                        minutes) with their time, size, wallet and areas bought
  saves restore NAME    put backup NAME back (the current save is backed up first)

options:
  --seconds N        game seconds to play (sim, default 10; play: headless, no window)
  --seed S           random seed (play, sim, run; default 1)
  --data-dir DIR     keep saves, settings and logs in DIR
  --content-dir DIR  read scenes, templates, assets and bot profiles from DIR (play, sim, run)
  --no-save          keep nothing: play on an empty store in memory (play, sim, run)
  --analytics-dir DIR  write the analytics services' event files in DIR (play, sim, run;
                     by default they go to the state folder, or stay in memory without one);
                     analytics reads them there
  --consent ANSWER   the consent platform answers allow, deny or error without asking
                     (play, sim, run; default: the window asks once, headless allows)
  --profile NAME     sim: how the bot plays, content/bot/NAME.json (default greedy; human
                     plays at a person's pace; idle hires staff and checks in now and then;
                     detour takes random racks and walks random detours)
  --report DIR       sim: also write the report to DIR (made if missing): report.json,
                     purchases.csv, money.csv and report.html with its charts
  --salon N          sim: start in salon N (0 or 1); salon 1 is reached after the tutorial,
                     so starting there marks the tutorial done
  --seeds LIST       sim: play many seeds at once (1-20, or 1,3,7-9) and summarise them: each
                     purchase's earliest, median and latest time, the wallet as a band, the
                     walls; with --data-dir each seed plays on its own copy of the save,
                     and with --analytics-dir DIR writes its events in DIR/seed-S
  --jobs N           sim: games played at once with --seeds (default: one a core)
  --wall-limit S     sim: a wall (no purchase possible and nothing new) is listed from S
                     seconds on (default 180, at least 10)
  --check TARGETS    sim: check the pacing targets of TARGETS (content/balance/targets.json)
                     for the profile and salon; exits with code 4 naming each target missed
  --verbose          sim: the game's log lines on standard error too (they go to salon.log
                     in the state folder, or nowhere without --data-dir), even once the game
                     has switched its log off
  --frames N         play: run N frames of exactly 1/60 s (after the --script) and exit
  --screenshot FILE  play: save the last frame as a PNG (with --frames)
  --script SCRIPT    play: run a scenario script in the window, drawing every frame
  --size WxH         play, replay --window: the window's size (default 1280x720)
  --frame-stats      play: print frame times and frames per second at exit (after the script)
  --pause            play: start with the pause menu open
  --ads OUTCOME      how rewarded video requests end unless a script says otherwise (play,
                     sim, run): watched (the default), closed-early, no-fill, load-error,
                     fails-to-show; in the window the player closes a video themselves
  --record FILE      play: record the session (its save, every frame's time, the input, the
                     clock and the outside services' answers) for salon replay FILE
  --window           replay: show the replayed game in a window, at the recorded pace
  --in-game          play: begin in the game, as run and sim do, without the splash, the
                     consent question and the main menu
  --start-flow       run: begin at the splash and go through the whole start flow (consent,
                     main menu, loading) instead of beginning in the game
  --disk-free BYTES  play, sim, run: play as if the disk of the save had only BYTES of room
                     left (a K, M or G after the number counts kilo-, mega-, gigabytes), to
                     try saving on a nearly full disk
  --help             this text
  --version          the game's version

sim plays on an empty store in memory unless --data-dir names a save to start from.
When no display can be opened, play says why and exits with code 3; sim plays headless.

controls: WASD or the arrows, or drag with the mouse or a finger, or a gamepad's
left stick; Esc or Start pauses; F11 switches fullscreen.
)";

// Each option is a single bit, so a set of options fits in one unsigned and sets are joined with |
// and compared with &. The position of the bit is also the option's index in firstGiven: kSize is
// 256, which is bit 8, so its spelling sits in firstGiven[8].
enum Option : unsigned {
    kSeconds = 1,
    kSeed = 2,
    kDataDir = 4,
    kContentDir = 8,
    kNoSave = 16,
    kFrames = 32,
    kScreenshot = 64,
    kScript = 128,
    kSize = 256,
    kFrameStats = 512,
    kPause = 1024,
    kProfile = 2048,
    kReport = 4096,
    kSalon = 8192,
    kAnalyticsDir = 16384,
    kAds = 32768,
    kStartFlow = 65536,
    kInGame = 131072,
    kConsent = 262144,
    kDiskFree = 1u << 19,
    // sim: many seeds, the pacing check, the log
    kSeeds = 1u << 20,
    kJobs = 1u << 21,
    kWallLimit = 1u << 22,
    kCheck = 1u << 23,
    kVerbose = 1u << 24,
    // play's recording and replay's window
    kRecord = 1u << 25,
    kWindow = 1u << 26,
};
// One more than the highest bit in Option, which is 26 for kWindow. It sizes firstGiven and bounds
// the loops over the mask, so a new option must raise it; otherwise its spelling would be written
// past the end of the array and its bit would not be checked.
constexpr int kOptionCount = 27;
// The options that make sense only with a window on screen. play accepts them as a group, but
// refuses them again once --seconds makes it headless.
constexpr unsigned kWindowOptions = kFrames | kScreenshot | kScript | kSize | kFrameStats | kPause;

// Which options each command takes.
unsigned allowedOptions(Command c) {
    // There is no default case, so a compiler that warns about unhandled enumerators can point
    // here when a command is added. A value outside the enum falls through to 0, which refuses
    // every option.
    switch (c) {
    case Command::Play:
        return kSeconds | kSeed | kDataDir | kContentDir | kNoSave | kAnalyticsDir | kAds | kInGame |
               kConsent | kDiskFree | kRecord | kWindowOptions;
    case Command::Sim:
        return kSeconds | kSeed | kDataDir | kContentDir | kNoSave | kAnalyticsDir | kProfile | kReport |
               kSalon | kAds | kConsent | kDiskFree | kSeeds | kJobs | kWallLimit | kCheck | kVerbose;
    case Command::Run:
        return kSeed | kDataDir | kContentDir | kNoSave | kAnalyticsDir | kAds | kStartFlow | kConsent |
               kDiskFree;
    case Command::Replay:
        return kContentDir | kWindow | kSize;
    case Command::Analytics:
        return kDataDir | kAnalyticsDir;
    case Command::SavesList:
    case Command::SavesExport:
    case Command::SavesImport:
    case Command::SavesBackups:
    case Command::SavesRestore:
        return kDataDir;
    }
    return 0;
}

// The whole text must be a number: end != text turns away an empty string and the check for '\0'
// turns away "10s". strtod also reads forms such as "1e3", which gives 1000, and "nan" and "inf",
// which the range stops because comparisons with nan are false and inf is above 1e7. The result is
// written to out before the checks, so out is meaningful only when this returns true.
bool parseSeconds(const char* text, double& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtod(text, &end);
    return end && *end == '\0' && end != text && errno == 0 && out >= 0 && out <= 1e7;
}

// The first character must be a digit, which also refuses an empty string, leading blanks and a
// plus sign. A number too large for 64 bits, such as 18446744073709551616, makes strtoull set
// errno to ERANGE; errno is cleared beforehand because the call leaves it alone when it succeeds.
bool parseSeed(const char* text, uint64_t& out) {
    if (*text < '0' || *text > '9') return false; // strtoull would take "-1"
    char* end = nullptr;
    errno = 0;
    out = std::strtoull(text, &end, 10);
    return end && *end == '\0' && errno == 0;
}

// Accepts whole numbers from 1 to 100000000. --jobs uses it too, for the lower bound of 1, and
// then applies its own smaller maximum.
bool parseFrames(const char* text, long long& out) {
    if (*text < '0' || *text > '9') return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtoll(text, &end, 10);
    return end && *end == '\0' && errno == 0 && out >= 1 && out <= 100000000;
}

// Bytes, with an optional K, M or G (powers of 1024), up to a terabyte.
bool parseBytes(const char* text, std::int64_t& out) {
    if (*text < '0' || *text > '9') return false;
    char* end = nullptr;
    errno = 0;
    const long long n = std::strtoll(text, &end, 10);
    if (!end || errno != 0) return false;
    // A unit of 1 means that no suffix was seen. At most one of the three tests can match, because
    // end moves on only after them; a second letter, as in "2KB", is then left over and refused.
    long long unit = 1;
    if (*end == 'K' || *end == 'k') unit = 1LL << 10;
    if (*end == 'M' || *end == 'm') unit = 1LL << 20;
    if (*end == 'G' || *end == 'g') unit = 1LL << 30;
    if (unit != 1) ++end;
    // The limit is divided by the unit instead of multiplying n first, so the product below can't
    // overflow. With G the limit is 2^40 / 2^30 = 1024, so "1024G" passes and "1025G" fails;
    // "512K" passes and gives 512 * 1024 = 524288.
    if (*end != '\0' || n > (1LL << 40) / unit) return false;
    out = n * unit;
    return true;
}

// Reads two whole numbers with an x or X between them and nothing else, so "1280x720" gives 1280
// and 720 while "1280 x 720" is refused. Width and height are written only after every check has
// passed, so a refused text leaves them as they were.
bool parseSize(const char* text, int& width, int& height) {
    char* end = nullptr;
    errno = 0;
    if (*text < '0' || *text > '9') return false;
    const long w = std::strtol(text, &end, 10);
    if (!end || (*end != 'x' && *end != 'X')) return false;
    const char* second = end + 1;
    // strtol would skip blanks and accept a sign here, so the second number needs the same digit
    // test as the first.
    if (*second < '0' || *second > '9') return false;
    const long h = std::strtol(second, &end, 10);
    // One look at errno covers both numbers: it was cleared before the first call, and a
    // successful strtol does not reset it.
    if (!end || *end != '\0' || errno != 0) return false;
    // The range is tested while the values are still long, so the casts to int below can't cut
    // anything off.
    if (w < 64 || h < 64 || w > 16384 || h > 16384) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

} // namespace

// Gives the command as the user types it, with both words for the saves commands, so that messages
// read like "salon saves export: needs the FILE to write".
const char* commandName(Command c) {
    switch (c) {
    case Command::Play:
        return "play";
    case Command::Sim:
        return "sim";
    case Command::Run:
        return "run";
    case Command::Replay:
        return "replay";
    case Command::Analytics:
        return "analytics";
    case Command::SavesList:
        return "saves list";
    case Command::SavesExport:
        return "saves export";
    case Command::SavesImport:
        return "saves import";
    case Command::SavesBackups:
        return "saves backups";
    case Command::SavesRestore:
        return "saves restore";
    }
    return "?";
}

// Options and words may come in any order, so "salon --seed 3 sim" and "salon sim --seed 3" mean
// the same. Values are checked as they are met, and the first problem ends the parse, so at most
// one complaint is printed.
int parseCommandLine(int argc, const char* const* argv, CommandLine& line, std::FILE* out, std::FILE* err) {
    // These views, like those in firstGiven, point into the strings of argv and copy nothing; argv
    // has to stay valid during the call. What must outlast it, such as line.file, is made into a
    // std::string.
    std::vector<std::string_view> words;
    unsigned given = 0;
    std::string_view firstGiven[kOptionCount];
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // A lone "-" is shorter than two characters and so counts as a word, which is what lets
        // "salon run -" name standard input as its script. After "--" everything is a word, so a
        // file whose name begins with a dash can still be given.
        if (optionsEnded || a.size() < 2 || a[0] != '-') {
            words.push_back(a);
            continue;
        }
        // Takes the next argument as the option's value and moves the loop's own i past it, so
        // that it isn't read again as an option or a word. It is taken even when it begins with a
        // dash: in "--seed --pause" the value is "--pause", which parseSeed then refuses. At the
        // end of argv it prints the complaint itself, so callers only return 2 on nullptr.
        auto value = [&](std::string_view name) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(err, "salon: %.*s needs a value\n", static_cast<int>(name.size()), name.data());
                return nullptr;
            }
            return argv[++i];
        };
        // Called once an option's value has been accepted. It finds the index of the option's bit
        // by counting up, which ends only because each Option has exactly one bit set: for
        // kFrames, 32, it stops at 5. The spelling is kept for later messages, and a still names
        // the option here although value() may have moved i.
        auto note = [&](Option o) {
            given |= o;
            int bit = 0;
            while ((1u << bit) != o)
                ++bit;
            firstGiven[bit] = a;
        };
        if (a == "--") {
            optionsEnded = true;
        } else if (a == "--help" || a == "-h") {
            // Help and the version finish the parse at once, so arguments after them are not
            // looked at, while an error before them still wins: "--bogus --help" gives 2 and
            // "--help --bogus" gives 0.
            std::fputs(kUsage, out);
            return 0;
        } else if (a == "--version") {
            std::fprintf(out, "salon %s\n", SALON_VERSION);
            return 0;
        } else if (a == "--seconds") {
            const char* v = value(a);
            if (!v) return 2;
            if (!parseSeconds(v, line.seconds)) {
                std::fprintf(
                    err, "salon: --seconds takes a number of seconds from 0 to 10000000, not \"%s\"\n", v);
                return 2;
            }
            // Zero is an accepted length, so a separate flag records that the option was given.
            line.secondsGiven = true;
            note(kSeconds);
        } else if (a == "--seed") {
            const char* v = value(a);
            if (!v) return 2;
            if (!parseSeed(v, line.seed)) {
                std::fprintf(
                    err, "salon: --seed takes a whole number from 0 to 18446744073709551615, not \"%s\"\n",
                    v);
                return 2;
            }
            note(kSeed);
        } else if (a == "--data-dir") {
            const char* v = value(a);
            if (!v) return 2;
            // Empty stands for "not given": it would quietly mean the player's own save folder.
            if (*v == '\0') {
                std::fprintf(err, "salon: --data-dir takes a folder, not an empty name\n");
                return 2;
            }
            line.dataDir = v;
            note(kDataDir);
        } else if (a == "--content-dir") {
            const char* v = value(a);
            if (!v) return 2;
            if (*v == '\0') {
                std::fprintf(err, "salon: --content-dir takes a folder, not an empty name\n");
                return 2;
            }
            line.contentDir = v;
            note(kContentDir);
        } else if (a == "--profile") {
            const char* v = value(a);
            if (!v) return 2;
            const std::string_view name = v;
            // The value is a bare name that goes into content/bot/NAME.json. Refusing slashes and
            // dots keeps it inside that folder and also catches a name typed with its extension,
            // such as "greedy.json".
            if (name.empty() || name.find_first_of("/\\.") != std::string_view::npos) {
                std::fprintf(
                    err,
                    "salon: --profile takes a profile's name (as in content/bot/NAME.json), not \"%s\"\n", v);
                return 2;
            }
            line.profile = v;
            note(kProfile);
        } else if (a == "--report") {
            const char* v = value(a);
            if (!v) return 2;
            if (*v == '\0') {
                std::fprintf(err, "salon: --report takes a folder\n");
                return 2;
            }
            line.reportDir = v;
            note(kReport);
        } else if (a == "--salon") {
            const char* v = value(a);
            if (!v) return 2;
            const std::string_view n = v;
            // Compared as text, not parsed, so other spellings of the same number, such as "01",
            // are refused.
            if (n != "0" && n != "1") {
                std::fprintf(err, "salon: --salon takes 0 or 1 (the first or the second salon), not \"%s\"\n",
                             v);
                return 2;
            }
            line.salon = n == "1" ? 1 : 0;
            note(kSalon);
        } else if (a == "--analytics-dir") {
            const char* v = value(a);
            if (!v) return 2;
            if (*v == '\0') {
                std::fprintf(err, "salon: --analytics-dir takes a folder, not an empty name\n");
                return 2;
            }
            line.analyticsDir = v;
            note(kAnalyticsDir);
        } else if (a == "--consent") {
            const char* v = value(a);
            if (!v) return 2;
            const std::string_view answer = v;
            // "error" is stored as Unknown, the state in which the platform gave neither a yes nor
            // a no. Anything else is refused, including an empty text or a capitalised "Allow".
            if (answer == "allow")
                line.consent = engine::ConsentAnswer::Allowed;
            else if (answer == "deny")
                line.consent = engine::ConsentAnswer::Refused;
            else if (answer == "error")
                line.consent = engine::ConsentAnswer::Unknown;
            else {
                std::fprintf(err, "salon: --consent takes allow, deny or error, not \"%s\"\n", v);
                return 2;
            }
            note(kConsent);
        } else if (a == "--disk-free") {
            const char* v = value(a);
            if (!v) return 2;
            // Parsed into a local first, so line.diskFree is set only from an accepted amount.
            std::int64_t bytes = 0;
            if (!parseBytes(v, bytes)) {
                std::fprintf(err,
                             "salon: --disk-free takes a number of bytes (such as 500000 or 512K) up to 1T, "
                             "not \"%s\"\n",
                             v);
                return 2;
            }
            line.diskFree = bytes;
            note(kDiskFree);
        } else if (a == "--seeds") {
            const char* v = value(a);
            if (!v) return 2;
            std::string why;
            // parseSeedList supplies the reason in why, which is added to the message because a
            // list can be wrong in more ways than a single number.
            if (!parseSeedList(v, line.seeds, why)) {
                std::fprintf(err, "salon: --seeds takes seeds like 1-20 or 1,3,7-9, not \"%s\": %s\n", v,
                             why.c_str());
                return 2;
            }
            note(kSeeds);
        } else if (a == "--jobs") {
            const char* v = value(a);
            if (!v) return 2;
            long long jobs = 0;
            // parseFrames allows up to 100000000, so the tighter limit of 1024 is applied here,
            // before the value is narrowed to int.
            if (!parseFrames(v, jobs) || jobs > 1024) {
                std::fprintf(err,
                             "salon: --jobs takes a number of games at once from 1 to 1024, not \"%s\"\n", v);
                return 2;
            }
            line.jobs = static_cast<int>(jobs);
            note(kJobs);
        } else if (a == "--wall-limit") {
            // parseSeconds sets the upper end of the range, 10000000, and kBotWallFloor raises the
            // lower one.
            const char* v = value(a);
            if (!v) return 2;
            // The bot notes no shorter stretch.
            if (!parseSeconds(v, line.wallLimit) || line.wallLimit < kBotWallFloor) {
                std::fprintf(err, "salon: --wall-limit takes a number of seconds from %.0f on, not \"%s\"\n",
                             kBotWallFloor, v);
                return 2;
            }
            note(kWallLimit);
        } else if (a == "--check") {
            const char* v = value(a);
            if (!v) return 2;
            if (*v == '\0') {
                std::fprintf(err, "salon: --check takes a targets file, not an empty name\n");
                return 2;
            }
            line.check = v;
            note(kCheck);
        } else if (a == "--verbose") {
            line.verbose = true;
            note(kVerbose);
        } else if (a == "--no-save") {
            line.noSave = true;
            note(kNoSave);
        } else if (a == "--frames") {
            const char* v = value(a);
            if (!v) return 2;
            if (!parseFrames(v, line.frames)) {
                std::fprintf(
                    err, "salon: --frames takes a whole number of frames from 1 to 100000000, not \"%s\"\n",
                    v);
                return 2;
            }
            note(kFrames);
        } else if (a == "--screenshot") {
            const char* v = value(a);
            if (!v) return 2;
            if (*v == '\0') {
                std::fprintf(err, "salon: --screenshot takes a file, not an empty name\n");
                return 2;
            }
            line.screenshot = v;
            note(kScreenshot);
        } else if (a == "--script") {
            const char* v = value(a);
            if (!v) return 2;
            if (*v == '\0') {
                std::fprintf(err, "salon: --script takes a file, not an empty name\n");
                return 2;
            }
            line.script = v;
            note(kScript);
        } else if (a == "--size") {
            const char* v = value(a);
            if (!v) return 2;
            if (!parseSize(v, line.width, line.height)) {
                std::fprintf(err,
                             "salon: --size takes WIDTHxHEIGHT in pixels, each 64 to 16384, not \"%s\"\n", v);
                return 2;
            }
            note(kSize);
        } else if (a == "--frame-stats") {
            line.frameStats = true;
            note(kFrameStats);
        } else if (a == "--ads") {
            const char* v = value(a);
            if (!v) return 2;
            // The name is looked up only to check it; line.adOutcome keeps the text. The names in
            // the message come from the same module as the lookup, so no second list has to be
            // kept here.
            if (!engine::adOutcomeFromName(v)) {
                const std::string_view names = engine::adOutcomeNames();
                std::fprintf(err, "salon: --ads takes one of %.*s, not \"%s\"\n",
                             static_cast<int>(names.size()), names.data(), v);
                return 2;
            }
            line.adOutcome = v;
            note(kAds);
        } else if (a == "--pause") {
            line.paused = true;
            note(kPause);
        } else if (a == "--record") {
            const char* v = value(a);
            if (!v) return 2;
            if (*v == '\0') {
                std::fprintf(err, "salon: --record takes a file, not an empty name\n");
                return 2;
            }
            line.record = v;
            note(kRecord);
        } else if (a == "--window") {
            line.replayWindow = true;
            note(kWindow);
        } else if (a == "--in-game") {
            line.inGame = true;
            note(kInGame);
        } else if (a == "--start-flow") {
            line.startFlow = true;
            note(kStartFlow);
        } else {
            std::fprintf(err, "salon: unknown option \"%.*s\" (see salon --help)\n",
                         static_cast<int>(a.size()), a.data());
            return 2;
        }
    }

    // Counts the words used so far. Every command takes what it needs from the front, and whatever
    // remains after that is an error.
    size_t next = 0;
    // Moves the next word into line.file, or complains that it is missing. The message uses
    // commandName, so line.command must be set before this is called.
    auto argument = [&](const char* what) -> bool {
        if (next >= words.size()) {
            std::fprintf(err, "salon %s: needs %s (see salon --help)\n", commandName(line.command), what);
            return false;
        }
        line.file = std::string(words[next++]);
        return true;
    };
    // Options alone are enough to start the game: "salon --pause" has no words and means play.
    if (words.empty()) {
        line.command = Command::Play;
    } else {
        std::string_view c = words[next++];
        if (c == "play") {
            line.command = Command::Play;
        } else if (c == "sim") {
            line.command = Command::Sim;
        } else if (c == "run") {
            line.command = Command::Run;
            if (!argument("a SCRIPT file")) return 2;
        } else if (c == "analytics") {
            line.command = Command::Analytics;
        } else if (c == "replay") {
            line.command = Command::Replay;
            if (!argument("the recording FILE (made with salon play --record FILE)")) return 2;
        } else if (c == "saves") {
            if (next >= words.size()) {
                std::fprintf(
                    err, "salon saves: needs one of list, export FILE, import FILE, backups, restore NAME\n");
                return 2;
            }
            // The subcommand is a word of its own. For "saves export out.json" next goes from 1 to
            // 2 here, and to 3 when argument() takes the file, which uses up all three words.
            std::string_view s = words[next++];
            if (s == "list") {
                line.command = Command::SavesList;
            } else if (s == "export") {
                line.command = Command::SavesExport;
                if (!argument("the FILE to write")) return 2;
            } else if (s == "import") {
                line.command = Command::SavesImport;
                if (!argument("the FILE to read")) return 2;
            } else if (s == "backups") {
                line.command = Command::SavesBackups;
            } else if (s == "restore") {
                line.command = Command::SavesRestore;
                if (!argument("the NAME of a backup (salon saves backups lists them)")) return 2;
            } else {
                std::fprintf(err,
                             "salon saves: unknown subcommand \"%.*s\" (it takes list, export FILE, import "
                             "FILE, backups, restore NAME)\n",
                             static_cast<int>(s.size()), s.data());
                return 2;
            }
        } else {
            std::fprintf(err,
                         "salon: unknown command \"%.*s\" (it takes play, sim, run, replay, saves; see salon "
                         "--help)\n",
                         static_cast<int>(c.size()), c.data());
            return 2;
        }
    }
    // Catches words that the command did not ask for, such as a second file after "run a.txt
    // b.txt", instead of silently ignoring them.
    if (next < words.size()) {
        std::fprintf(err, "salon %s: unexpected argument \"%.*s\"\n", commandName(line.command),
                     static_cast<int>(words[next].size()), words[next].data());
        return 2;
    }
    // What was given but isn't allowed for this command. For "sim --frames 5", given is 32, the
    // sim mask lacks that bit, and refused is 32; the loop reaches bit 5 and names --frames. With
    // several refused options the lowest bit is reported, whatever their order on the line.
    const unsigned refused = given & ~allowedOptions(line.command);
    for (int bit = 0; bit < kOptionCount; ++bit) {
        if (refused & (1u << bit)) {
            std::fprintf(err, "salon %s: does not take %.*s\n", commandName(line.command),
                         static_cast<int>(firstGiven[bit].size()), firstGiven[bit].data());
            return 2;
        }
    }
    // --seconds plays headless: nothing to show, so no window options with it.
    if (line.command == Command::Play && (given & kSeconds) && (given & kWindowOptions)) {
        for (int bit = 0; bit < kOptionCount; ++bit) {
            if (given & kWindowOptions & (1u << bit)) {
                std::fprintf(err, "salon play: --seconds plays headless and does not go with %.*s\n",
                             static_cast<int>(firstGiven[bit].size()), firstGiven[bit].data());
                return 2;
            }
        }
    }
    // From here on the messages can name their command outright: the mask check has already
    // refused --seeds and --jobs outside sim, and --screenshot outside play.
    if ((given & kSeeds) && (given & kSeed)) {
        std::fprintf(err, "salon sim: --seed plays one seed and --seeds several; give one of them\n");
        return 2;
    }
    if ((given & kJobs) && !(given & kSeeds)) {
        std::fprintf(err, "salon sim: --jobs goes with --seeds (one seed is one game)\n");
        return 2;
    }
    // parseFrames accepts nothing below 1, so a negative count can only be the starting value,
    // which means that --frames was not given.
    if (!line.screenshot.empty() && line.frames < 0) {
        std::fprintf(err, "salon play: --screenshot needs --frames N (the frame to save)\n");
        return 2;
    }
    // Kept apart from 0 and 2, which both mean that there is nothing left to carry out.
    return -1;
}
