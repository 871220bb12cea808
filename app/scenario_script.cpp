#include "scenario_script.h"

#include <climits>
#include <cmath>
#include <cstdint>

#include "engine/json/json_document.h"

namespace {

using Json = nlohmann::ordered_json;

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
};

struct Member {
    const char* name;
    Kind kind;
    bool required;
};

struct Shape {
    const char* name;
    std::vector<Member> members;
};

const std::vector<Shape>& shapes() {
    static const std::vector<Shape> all = {
        {"stick", {{"h", Kind::Axis, true}, {"v", Kind::Axis, true}, {"seconds", Kind::Positive, true}}},
        {"walk_to",
         {{"path", Kind::String, true},
          {"timeout", Kind::Positive, false},
          {"radius", Kind::Positive, false}}},
        {"wait", {{"seconds", Kind::Seconds, true}}},
        {"bot", {{"seconds", Kind::Positive, true}}},
        {"frames", {{"count", Kind::Count, true}}},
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
        return v.is_number_unsigned() || (v.is_number_integer() && v.get<long long>() >= 0);
    case Kind::Seed:
        return v.is_number_unsigned() || (v.is_number_integer() && v.get<long long>() >= 0);
    case Kind::StoreValue:
        if (v.is_string()) return true;
        if (v.is_number_unsigned()) return v.get<unsigned long long>() <= INT_MAX;
        return v.is_number_integer() && v.get<long long>() >= INT_MIN && v.get<long long>() <= INT_MAX;
    case Kind::FieldRef:
        return v.is_object() && v.size() == 2 && v.contains("path") && v["path"].is_string() &&
               v.contains("field") && v["field"].is_string();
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
    found = nullptr;
    for (const Shape& s : shapes())
        if (name == s.name) found = &s;
    if (!found) {
        std::string known;
        for (const Shape& s : shapes())
            known += (known.empty() ? "" : ", ") + std::string(s.name);
        return "unknown command \"" + name + "\" (known: " + known + ")";
    }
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

bool skipped(std::string_view line) {
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string_view::npos) return true;
    line.remove_prefix(i);
    return line.starts_with("#") || line.starts_with("//");
}

} // namespace

std::optional<std::vector<ScenarioCommand>> parseScenario(std::string_view text, std::string& error) {
    std::vector<ScenarioCommand> commands;
    int number = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++number;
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
        commands.push_back({number, shape->name, std::move(*doc)});
    }
    return commands;
}
