/*
 * Turns a named JSON profile into a checked BotPolicy, or into an error naming the file and the
 * field at fault. load parses one file, calls itself for that file's base, then has apply lay the
 * file's own fields over the same policy and consistent check the merged result. The read helpers
 * check one value each; the list readers take the field name by reference, so a failure inside a
 * list can add its index. The caller's policy is written only once the whole chain has loaded.
 */
#include "app/bot/bot_policy.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/field_visitor.h"
#include "engine/json/json_document.h"

namespace {

using Json = nlohmann::ordered_json;

// A base chain longer than this is a loop.
constexpr int kMaxBases = 8;

std::string joined(const std::vector<std::string>& names) {
    std::string s;
    for (const std::string& n : names)
        s += (s.empty() ? "" : ", ") + n;
    return s;
}

// Both bounds are allowed: with 0 to 1, the value 1 passes and 1.5 fails. The number is stored
// before the range check, so after a false result out may hold a value that must not be used.
bool readNumber(const Json& value, double min, double max, double& out, std::string& why) {
    if (!value.is_number()) {
        why = "must be a number";
        return false;
    }
    out = value.get<double>();
    if (out < min || out > max) {
        // A stream prints the bounds short, 0.05 as 0.05, where std::to_string would give
        // 0.050000.
        std::ostringstream s;
        s << "must be from " << min << " to " << max;
        why = s.str();
        return false;
    }
    return true;
}

// On entry field is the plain key; on a failure inside the list it names the exact spot, so a bad
// type in the third row turns rows into rows[2].type. A type listed twice is accepted and gives
// two rules.
bool readRows(const Json& value, std::vector<BotRowRule>& out, std::string& field, std::string& why) {
    if (!value.is_array()) {
        why = "must be a list of {\"type\", \"shareOfArea\"}";
        return false;
    }
    // The list replaces a base's rows rather than adding to them, so an empty list is valid and
    // leaves no rows.
    out.clear();
    using Names = engine::EnumNames<upgrade_Type>;
    std::vector<std::string> known(Names::names, Names::names + Names::count);
    for (size_t i = 0; i < value.size(); ++i) {
        const Json& row = value[i];
        const std::string at = field + "[" + std::to_string(i) + "]";
        if (!row.is_object() || !row.contains("type") || !row.contains("shareOfArea")) {
            field = at;
            why = "must be an object with \"type\" and \"shareOfArea\"";
            return false;
        }
        BotRowRule rule;
        const auto name = std::find(known.begin(), known.end(),
                                    row["type"].is_string() ? row["type"].get<std::string>() : "");
        if (name == known.end()) {
            field = at + ".type";
            why = "must be one of " + joined(known);
            return false;
        }
        // The position in the name table becomes the enum value, so the table must follow the
        // enumerators in order, from 0 and without gaps.
        rule.type = static_cast<upgrade_Type>(name - known.begin());
        double share = 0.0;
        if (!readNumber(row["shareOfArea"], 0.0, 100.0, share, why)) {
            field = at + ".shareOfArea";
            return false;
        }
        rule.shareOfArea = static_cast<float>(share);
        out.push_back(rule);
    }
    return true;
}

// Stops at the first name isBotChoice refuses, with field turned into, say, choices[1]. By then
// out has lost its old list and holds the names before the bad one, so a caller must drop the
// policy on failure.
bool readChoices(const Json& value, std::vector<std::string>& out, std::string& field, std::string& why) {
    if (!value.is_array()) {
        why = "must be a list of choice names";
        return false;
    }
    out.clear();
    for (size_t i = 0; i < value.size(); ++i) {
        const std::string name = value[i].is_string() ? value[i].get<std::string>() : "";
        if (!isBotChoice(name)) {
            field += "[" + std::to_string(i) + "]";
            why = "must be one of " + joined(botChoiceNames());
            return false;
        }
        out.push_back(name);
    }
    return true;
}

// Each row sets exactly one of the two member pointers, because the policy keeps some numbers as
// double and others as float. apply writes through the one that is not null.
struct NumberField {
    const char* name;
    double min, max;
    double BotPolicy::*asDouble;
    float BotPolicy::*asFloat;
};

// A row gives a number its JSON key, its inclusive range and its place in the policy. It also
// makes the key known to apply, and so required in a profile without a base.
constexpr NumberField kNumbers[] = {
    {"arriveRadius", 0.01, 10.0, nullptr, &BotPolicy::arriveRadius},
    {"approach", 0.0, 10.0, nullptr, &BotPolicy::approach},
    {"jobTimeout", 0.1, 3600.0, &BotPolicy::jobTimeout, nullptr},
    {"blockFor", 0.0, 3600.0, &BotPolicy::blockFor, nullptr},
    {"watchdog", 1.0, 1e7, &BotPolicy::watchdog, nullptr},
    {"areaPatience", 0.0, 1e7, &BotPolicy::areaPatience, nullptr},
    {"tapEvery", 0.0, 60.0, &BotPolicy::tapEvery, nullptr},
    {"stuckCheckEvery", 0.05, 60.0, &BotPolicy::stuckCheckEvery, nullptr},
    {"stuckDistance", 0.0, 10.0, nullptr, &BotPolicy::stuckDistance},
    {"stepAsideFor", 0.0, 60.0, &BotPolicy::stepAsideFor, nullptr},
    {"discardAfter", 0.0, 1e7, &BotPolicy::discardAfter, nullptr},
    {"detourEvery", 0.0, 1e7, &BotPolicy::detourEvery, nullptr},
    {"detourRadius", 0.0, 100.0, nullptr, &BotPolicy::detourRadius},
    {"reactionMin", 0.0, 60.0, &BotPolicy::reactionMin, nullptr},
    {"reactionMax", 0.0, 60.0, &BotPolicy::reactionMax, nullptr},
    {"pauseEvery", 0.0, 1e7, &BotPolicy::pauseEvery, nullptr},
    {"pauseFor", 0.0, 3600.0, &BotPolicy::pauseFor, nullptr},
    {"stackShare", 0.0, 1.0, nullptr, &BotPolicy::stackShare},
    {"playFor", 0.0, 1e7, &BotPolicy::playFor, nullptr},
    {"awayFor", 0.0, 1e7, &BotPolicy::awayFor, nullptr},
};

// apply reads the fields in this order, so when several are wrong the earliest one here is
// reported.
std::vector<std::string> fieldNames() {
    std::vector<std::string> names = {"base", "choices", "rows", "rack", "plans"};
    for (const NumberField& f : kNumbers)
        names.emplace_back(f.name);
    return names;
}

// Sets what `document` gives; `inherited` tells whether a base gave every field already.
bool apply(const Json& document, bool inherited, BotPolicy& out, std::string& field, std::string& why) {
    // Unknown keys are refused before anything is set. Otherwise a misspelt key over a base would
    // pass unnoticed and the base's value would stay in force.
    const std::vector<std::string> known = fieldNames();
    for (const auto& [key, value] : document.items()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            field = key;
            why = "is not a field of a bot profile (they are " + joined(known) + ")";
            return false;
        }
    }
    for (const std::string& key : known) {
        // load has already followed the base by the time this runs.
        if (key == "base") continue;
        if (!document.contains(key)) {
            if (inherited) continue;
            field = key;
            why = "is missing (a profile without a \"base\" gives every field)";
            return false;
        }
        // Must be set before the readers run, because they append the index to it.
        field = key;
        const Json& value = document[key];
        if (key == "choices") {
            if (!readChoices(value, out.choices, field, why)) return false;
        } else if (key == "rows") {
            if (!readRows(value, out.rows, field, why)) return false;
        } else if (key == "plans") {
            if (!value.is_boolean()) {
                why = "must be true (saves for the purchase worth most) or false (buys what it sees)";
                return false;
            }
            out.plans = value.get<bool>();
        } else if (key == "rack") {
            const std::string rack = value.is_string() ? value.get<std::string>() : "";
            if (rack == "needed") {
                out.rack = BotPolicy::Rack::Needed;
            } else if (rack == "random") {
                out.rack = BotPolicy::Rack::Random;
            } else if (rack == "other") {
                out.rack = BotPolicy::Rack::Other;
            } else {
                why =
                    "must be \"needed\" (the rack the chair needs), \"random\" (any open rack) or \"other\" "
                    "(any open rack but the needed one)";
                return false;
            }
        } else {
            // The range is checked on the double, before a float field narrows it.
            for (const NumberField& f : kNumbers) {
                if (key != f.name) continue;
                double number = 0.0;
                if (!readNumber(value, f.min, f.max, number, why)) return false;
                if (f.asDouble) out.*f.asDouble = number;
                if (f.asFloat) out.*f.asFloat = static_cast<float>(number);
            }
        }
    }
    return true;
}

// Fields that only make sense together.
bool consistent(const BotPolicy& policy, std::string& field, std::string& why) {
    // The policy checked is the merged one, so the field blamed may come from a base: over a base
    // with reactionMax 1, a file that only sets reactionMin to 2 fails on reactionMax. Equal
    // values pass.
    if (policy.reactionMax < policy.reactionMin) {
        field = "reactionMax";
        why = "must be at least reactionMin";
        return false;
    }
    if (policy.awayFor > 0.0 && policy.playFor <= 0.0) {
        field = "playFor";
        why = "must be above 0 when awayFor is (a player away for good never comes back)";
        return false;
    }
    if (policy.pauseEvery > 0.0 && policy.pauseFor <= 0.0) {
        field = "pauseFor";
        why = "must be above 0 when pauseEvery is";
        return false;
    }
    return true;
}

// depth counts the base links followed so far, 0 for the profile asked for. A file at depth 8 may
// not name a base, so a chain holds at most nine files.
bool load(const std::filesystem::path& dir, const std::string& name, int depth, BotPolicy& out,
          std::string& error) {
    const std::filesystem::path file = dir / (name + ".json");
    std::ifstream in(file);
    if (!in) {
        error = file.string() + ": cannot be read";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string why;
    const auto document = engine::parseJsonDocument(text.str(), &why);
    if (!document) {
        error = file.string() + ": " + why;
        return false;
    }
    if (!document->is_object()) {
        error = file.string() + ": a bot profile is a JSON object";
        return false;
    }
    bool inherited = false;
    if (document->contains("base")) {
        const Json& base = (*document)["base"];
        // is_string comes first because get throws on other types. A profile naming itself is
        // caught here at once; a loop through two or more files runs until depth reaches
        // kMaxBases.
        if (!base.is_string() || base.get<std::string>().empty() || base.get<std::string>() == name) {
            error = file.string() + ": field \"base\" must name another profile of " + dir.string();
            return false;
        }
        if (depth >= kMaxBases) {
            error = file.string() + ": field \"base\" goes round in a loop of profiles";
            return false;
        }
        // The base must fill out before apply runs below, so that this file's values win over
        // inherited ones.
        if (!load(dir, base.get<std::string>(), depth + 1, out, error)) {
            // Each level puts its own file in front, so the message leads from the profile asked
            // for down to the one at fault, as in a.json: its base: b.json: cannot be read.
            error = file.string() + ": its base: " + error;
            return false;
        }
        inherited = true;
    }
    std::string field;
    if (!apply(*document, inherited, out, field, why) || !consistent(out, field, why)) {
        error = file.string() + ": field \"" + field + "\" " + why;
        return false;
    }
    return true;
}

} // namespace

bool loadBotPolicy(const std::filesystem::path& dir, const std::string& name, BotPolicy& out,
                   std::string& error) {
    // A fresh local takes the load, so a failure half-way leaves the caller's policy as it was.
    BotPolicy policy;
    if (!load(dir, name, 0, policy, error)) return false;
    // load never sets the name, so it is that of the profile asked for and not of a base.
    policy.name = name;
    out = std::move(policy);
    return true;
}

std::vector<std::string> botProfiles(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            names.push_back(entry.path().stem().string());
    // Directory order is unspecified, so the names are sorted to give the same list on each call.
    std::sort(names.begin(), names.end());
    return names;
}
