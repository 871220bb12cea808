/*
 * Turns the text of a script into a list of checked commands without running any of them. The
 * rules sit in one table that gives each command its members, their kinds and limits, and every
 * parsed JSON line is held against it. Parsing stops at the first bad line, so a caller gets
 * either the whole script or one error. Reading a file is a separate step that only yields the
 * text to be parsed.
 */
#include "scenario_script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/json/json_document.h"
#include "engine/platform/house_ad_settings.h"

namespace {

using Json = nlohmann::ordered_json;

// A new kind needs a case in both expected() and fits(); without one, fits() refuses every value
// and the message says "?".
enum class Kind {
    String,
    Bool,
    Any,
    Axis,       // a number from -1 to 1
    Seconds,    // a number of 0 or more
    Positive,   // a number above 0
    Count,      // a whole number of 0 or more
    Seed,       // a whole number from 0 to 2^64-1
    StoreValue, // a 32-bit whole number or a string
    FieldRef,   // {"path": "...", "field": "..."}
    AdOutcome,  // how an ad request ends: "watched", "closed-early", ...
};

// The most a number may be, and what that is in the game's terms.
struct Limit {
    double most;
    const char* means;
};

// Scripts play minutes of game; a day of game time lies far past any of them
// and still ends within minutes headless. Above it a number is a typo that
// would keep the run going for days, or too big to count in frames at all.
constexpr double kMaxSeconds = 24.0 * 60.0 * 60.0;
constexpr double kMaxFrames = kMaxSeconds * 60.0;
// Walking distances: far past any salon floor, yet small enough for a float.
constexpr double kMaxDistance = 1000.0;

constexpr Limit kDay{kMaxSeconds, "a day of game time"};
constexpr Limit kDayOfFrames{kMaxFrames, "a day of game time at 60 frames a second"};
constexpr Limit kFarWalk{kMaxDistance, "metres, past any salon floor"};

// A limit belongs only with a numeric kind, because check() reads the value as a double to compare
// it, which throws on a string.
struct Member {
    const char* name;
    Kind kind;
    bool required;
    const Limit* limit = nullptr; // numbers only; none: as large as the kind allows
};

struct Shape {
    const char* name;
    std::vector<Member> members;
};

// Built on the first call and never changed after, so the Shape pointers check() hands out stay
// valid. For "expect" the four sources are all optional here, since the table cannot say "exactly
// one of"; check() adds that rule.
const std::vector<Shape>& shapes() {
    static const std::vector<Shape> all = {
        {"stick",
         {{"h", Kind::Axis, true}, {"v", Kind::Axis, true}, {"seconds", Kind::Positive, true, &kDay}}},
        {"walk_to",
         {{"path", Kind::String, true},
          {"timeout", Kind::Positive, false, &kDay},
          {"radius", Kind::Positive, false, &kFarWalk}}},
        {"wait", {{"seconds", Kind::Seconds, true, &kDay}}},
        {"bot", {{"seconds", Kind::Positive, true, &kDay}}},
        {"frames", {{"count", Kind::Count, true, &kDayOfFrames}}},
        {"get", {{"path", Kind::String, true}, {"field", Kind::String, true}}},
        {"set", {{"path", Kind::String, true}, {"field", Kind::String, true}, {"value", Kind::Any, true}}},
        {"dump", {{"path", Kind::String, true}, {"children", Kind::Bool, false}}},
        {"active", {{"path", Kind::String, true}}},
        {"position", {{"path", Kind::String, true}}},
        {"click", {{"path", Kind::String, true}}},
        {"store_get", {{"key", Kind::String, true}}},
        {"store_set", {{"key", Kind::String, true}, {"value", Kind::StoreValue, true}}},
        {"store_delete", {{"key", Kind::String, true}}},
        {"store_list", {}},
        {"restart", {}},
        {"expect",
         {{"get", Kind::FieldRef, false},
          {"store", Kind::String, false},
          {"active", Kind::String, false},
          {"position", Kind::String, false},
          {"equals", Kind::Any, true},
          {"near", Kind::Seconds, false}}},
        {"seed", {{"value", Kind::Seed, true}}},
        {"log", {{"text", Kind::String, true}}},
        {"ad", {{"outcome", Kind::AdOutcome, true}, {"click", Kind::Bool, false}}},
    };
    return all;
}

const char* expected(Kind k) {
    switch (k) {
    case Kind::String:
        return "a string";
    case Kind::Bool:
        return "true or false";
    case Kind::Any:
        return "a value";
    case Kind::Axis:
        return "a number from -1 to 1";
    case Kind::Seconds:
        return "a number of 0 or more";
    case Kind::Positive:
        return "a number above 0";
    case Kind::Count:
        return "a whole number of 0 or more";
    case Kind::Seed:
        return "a whole number of 0 or more";
    case Kind::StoreValue:
        return "a whole number from -2147483648 to 2147483647 or a string";
    case Kind::FieldRef:
        return "an object {\"path\": ..., \"field\": ...}";
    case Kind::AdOutcome:
        return "one of \"watched\", \"closed-early\", \"no-fill\", \"load-error\", \"fails-to-show\"";
    }
    return "?";
}

bool finiteNumber(const Json& v) {
    return v.is_number() && std::isfinite(v.get<double>());
}

bool fits(const Json& v, Kind k) {
    switch (k) {
    case Kind::String:
        return v.is_string();
    case Kind::Bool:
        return v.is_boolean();
    case Kind::Any:
        return true;
    case Kind::Axis:
        return finiteNumber(v) && std::abs(v.get<double>()) <= 1.0;
    case Kind::Seconds:
        return finiteNumber(v) && v.get<double>() >= 0.0;
    case Kind::Positive:
        return finiteNumber(v) && v.get<double>() > 0.0;
    case Kind::Count:
        // nlohmann/json keeps whole numbers and floats apart, so 3 passes and 3.0 does not. Whole
        // numbers may be stored signed or unsigned, hence the two tests.
        return v.is_number_unsigned() || (v.is_number_integer() && v.get<long long>() >= 0);
    case Kind::Seed:
        return v.is_number_unsigned() || (v.is_number_integer() && v.get<long long>() >= 0);
    case Kind::StoreValue:
        if (v.is_string()) return true;
        // is_number_integer() is also true for unsigned values, so these are settled here:
        // 18446744073709551615 read as a long long would become -1 and pass the range test below.
        if (v.is_number_unsigned()) return v.get<unsigned long long>() <= INT_MAX;
        return v.is_number_integer() && v.get<long long>() >= INT_MIN && v.get<long long>() <= INT_MAX;
    case Kind::FieldRef:
        // Two members with both names present leaves no room for a third. contains() must come
        // before [], which on a const object may not be used with a missing key.
        return v.is_object() && v.size() == 2 && v.contains("path") && v["path"].is_string() &&
               v.contains("field") && v["field"].is_string();
    case Kind::AdOutcome:
        return v.is_string() && engine::adOutcomeFromName(v.get<std::string>()).has_value();
    }
    return false;
}

// A value in a message: a short excerpt, however big the value.
std::string shown(const Json& v) {
    return engine::jsonExcerpt(v);
}

std::string memberList(const Shape& shape) {
    if (shape.members.empty()) return "nothing but \"do\"";
    std::string out;
    for (const Member& m : shape.members)
        out += (out.empty() ? "" : ", ") + std::string(m.name);
    return out;
}

// Empty when the line is a good command.
std::string check(const Json& doc, const Shape*& found) {
    if (!doc.is_object()) return "a command is a JSON object such as {\"do\":\"wait\",\"seconds\":1}";
    auto op = doc.find("do");
    if (op == doc.end()) return "no \"do\": which command is it?";
    if (!op->is_string()) return "\"do\" is " + shown(*op) + ", not a command name";
    const std::string name = op->get<std::string>();
    // After an empty return this points into the table, which parseScenario() relies on to take
    // the name.
    found = nullptr;
    for (const Shape& s : shapes())
        if (name == s.name) found = &s;
    if (!found) {
        std::string known;
        for (const Shape& s : shapes())
            known += (known.empty() ? "" : ", ") + std::string(s.name);
        return "unknown command \"" + name + "\" (known: " + known + ")";
    }
    // Unknown members are looked for before missing ones, so a slip in a required name is reported
    // as itself: {"do":"wait","second":1} says that "wait" has no member "second", not that
    // "seconds" is missing.
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.key() == "do") continue;
        bool known = false;
        for (const Member& m : found->members)
            known = known || it.key() == m.name;
        if (!known)
            return "\"" + name + "\" has no member \"" + it.key() + "\" (it takes " + memberList(*found) +
                   ")";
    }
    for (const Member& m : found->members) {
        auto v = doc.find(m.name);
        if (v == doc.end()) {
            if (m.required) return "\"" + name + "\" needs \"" + m.name + "\" (" + expected(m.kind) + ")";
            continue;
        }
        if (!fits(*v, m.kind))
            return "\"" + std::string(m.name) + "\" of \"" + name + "\" must be " + expected(m.kind) +
                   ", not " + shown(*v);
        // fits() has passed by now, so a value with a limit is a number. For "wait", 86400 seconds
        // pass and 86401 do not; the cast makes the message say 86400 rather than 86400.0.
        if (m.limit && v->get<double>() > m.limit->most)
            return "\"" + std::string(m.name) + "\" of \"" + name + "\" must be at most " +
                   shown(Json(static_cast<long long>(m.limit->most))) + " (" + m.limit->means + "), not " +
                   shown(*v);
    }
    if (name == "expect") {
        int what = 0;
        for (const char* k : {"get", "store", "active", "position"})
            what += doc.contains(k) ? 1 : 0;
        if (what != 1)
            return "\"expect\" takes exactly one of \"get\", \"store\", \"active\", \"position\" (it has " +
                   std::to_string(what) + ")";
    }
    return {};
}

// Empty when `mode` is something a script can be read from.
std::string notAScript(mode_t mode) {
    if (S_ISREG(mode) || S_ISFIFO(mode)) return {};
    if (S_ISDIR(mode)) return "it is a folder, not a script file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a script file";
    return "it is not a script file";
}

// Only spaces and tabs may come before the mark. No command is lost this way, since a JSON object
// starts with "{".
bool skipped(std::string_view line) {
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string_view::npos) return true;
    line.remove_prefix(i);
    return line.starts_with("#") || line.starts_with("//");
}

} // namespace

// An empty script, or one with nothing but remarks, gives an empty list and not nullopt. On
// success `error` is left untouched.
std::optional<std::vector<ScenarioCommand>> parseScenario(std::string_view text, std::string& error) {
    std::vector<ScenarioCommand> commands;
    int number = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack its newline. Then end is npos, and npos + 1 would wrap to 0,
        // remove nothing and loop forever, hence the separate case.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Counted before skipping, so messages and results carry the line number an editor shows.
        ++number;
        // Scripts saved with Windows line ends keep a carriage return, which would stop a blank
        // line from being seen as blank.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (skipped(line)) continue;

        std::string why;
        std::optional<Json> doc = engine::parseJsonDocument(line, &why);
        if (!doc) {
            error = "line " + std::to_string(number) + ": not JSON: " + why;
            return std::nullopt;
        }
        const Shape* shape = nullptr;
        if (std::string problem = check(*doc, shape); !problem.empty()) {
            error = "line " + std::to_string(number) + ": " + problem;
            return std::nullopt;
        }
        // The name comes from the table and not from the document, which is moved away in the same
        // expression.
        commands.push_back({number, shape->name, std::move(*doc)});
    }
    return commands;
}

std::optional<std::string> readScenarioFile(const std::filesystem::path& file, std::string& error) {
    const std::string cannot = "cannot read " + file.string() + ": ";
    // Looked at before opening: opening a device may already do something.
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) {
        error = cannot + std::strerror(errno);
        return std::nullopt;
    }
    if (std::string why = notAScript(info.st_mode); !why.empty()) {
        error = cannot + why;
        return std::nullopt;
    }
    // O_NOCTTY keeps a terminal from becoming the controlling one, O_CLOEXEC keeps the descriptor
    // out of programs started later. Opening a named pipe waits here until something opens it for
    // writing.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = cannot + std::strerror(errno);
        return std::nullopt;
    }
    // And again on what was opened, should the name have changed meanwhile.
    std::string why = ::fstat(fd, &info) == 0 ? notAScript(info.st_mode) : std::strerror(errno);
    std::string text;
    char buffer[1 << 16];
    // `why` also steers the loop: a failed fstat() or a wrong kind of file skips reading, and a
    // failed read ends it, so each way out passes the one close(). Only 0 means the end; an
    // interrupted read matches no branch and is tried again.
    while (why.empty()) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            text.append(buffer, static_cast<size_t>(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            why = std::strerror(errno);
        }
    }
    ::close(fd);
    // Text read before a failure is dropped, so a script cut short is never returned as if whole.
    if (!why.empty()) {
        error = cannot + why;
        return std::nullopt;
    }
    return text;
}
