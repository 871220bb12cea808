/*
 * Converts ad outcomes to and from their text names, and fills the ad settings from JSON. Loading
 * hands the file's whole content to the parser, which turns away unknown members first and then
 * reads each field into a copy of the caller's settings. The copy replaces the original only when
 * every field is valid, so a failure changes nothing and leaves a message that starts with the
 * file path. An absent file or member counts as success and keeps the value already there.
 */
#include "engine/platform/house_ad_settings.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/json/json_document.h"

namespace engine {

namespace {

struct OutcomeName {
    AdOutcome outcome;
    std::string_view name;
};
// Both name conversions search this table, while adOutcomeNames() spells the same names out by
// hand, so a new outcome has to be added in both places.
constexpr OutcomeName kOutcomes[] = {{AdOutcome::Watched, "watched"},
                                     {AdOutcome::ClosedEarly, "closed-early"},
                                     {AdOutcome::NoFill, "no-fill"},
                                     {AdOutcome::LoadError, "load-error"},
                                     {AdOutcome::FailsToShow, "fails-to-show"}};

using Json = nlohmann::ordered_json;

// A number member within [least, most], or an error naming it.
bool readNumber(const Json& doc, const char* field, double least, double most, double& out,
                std::string& why) {
    auto it = doc.find(field);
    if (it == doc.end()) return true;
    // NaN would slip through the range test below, because both of its comparisons are false for
    // NaN, so it is turned away here.
    if (!it->is_number() || !std::isfinite(it->get<double>())) {
        why = std::string(field) + ": expected a number, got " + jsonExcerpt(*it);
        return false;
    }
    const double v = it->get<double>();
    if (v < least || v > most) {
        std::ostringstream s;
        s << field << ": " << v << " is outside " << least << " to " << most;
        why = s.str();
        return false;
    }
    out = v;
    return true;
}

bool readUnits(const Json& doc, const char* face, std::vector<std::string>& out, std::string& why) {
    auto it = doc.find(face);
    if (it == doc.end()) return true;
    const std::string where = std::string(face);
    if (!it->is_object()) {
        why = where + ": expected an object {\"units\": [...]}, got " + jsonExcerpt(*it);
        return false;
    }
    for (auto m = it->begin(); m != it->end(); ++m)
        if (m.key() != "units") {
            why = where + "." + m.key() + ": unknown member (the one known is \"units\")";
            return false;
        }
    auto units = it->find("units");
    if (units == it->end()) return true;
    if (!units->is_array() || units->empty()) {
        why = where + ".units: expected a list of one or more ad unit ids, got " + jsonExcerpt(*units);
        return false;
    }
    // Collected apart and then moved over the old list: units given in the file replace the
    // defaults instead of adding to them, and a bad entry halfway leaves `out` untouched.
    std::vector<std::string> read;
    for (size_t i = 0; i < units->size(); ++i) {
        const Json& u = (*units)[i];
        if (!u.is_string() || u.get<std::string>().empty()) {
            why = where + ".units[" + std::to_string(i) +
                  "]: expected an ad unit id (a non-empty string), got " + jsonExcerpt(u);
            return false;
        }
        read.push_back(u.get<std::string>());
    }
    out = std::move(read);
    return true;
}

} // namespace

std::string_view adOutcomeName(AdOutcome outcome) {
    for (const OutcomeName& o : kOutcomes)
        if (o.outcome == outcome) return o.name;
    // Reached only by a value outside the table, such as one cast from an integer.
    return "watched";
}

std::optional<AdOutcome> adOutcomeFromName(std::string_view name) {
    for (const OutcomeName& o : kOutcomes)
        if (o.name == name) return o.outcome;
    return std::nullopt;
}

std::string_view adOutcomeNames() {
    return "watched|closed-early|no-fill|load-error|fails-to-show";
}

bool isLoadOutcome(AdOutcome outcome) {
    return outcome == AdOutcome::NoFill || outcome == AdOutcome::LoadError;
}

bool parseHouseAdSettings(std::string_view text, const std::filesystem::path& file, HouseAdSettings& settings,
                          std::string& error) {
    JsonError jsonError;
    std::optional<Json> doc = readJson(text, jsonError);
    if (!doc) {
        error = file.string() + ": " + jsonError.text;
        return false;
    }
    if (!doc->is_object()) {
        error = file.string() + ": expected an object of ad settings, got " + jsonExcerpt(*doc);
        return false;
    }
    static const char* const known[] = {"startSeconds", "loadSeconds", "fill",  "loadErrors",
                                        "videoSeconds", "mediation",   "mobile"};
    // Stops a misspelt member such as "fills", which would otherwise be ignored and leave the
    // default in force unnoticed. A new setting needs its name in the list above, in the message
    // and in the reads below.
    for (auto m = doc->begin(); m != doc->end(); ++m) {
        bool found = false;
        for (const char* k : known)
            found = found || m.key() == k;
        if (!found) {
            error = file.string() + ": " + m.key() +
                    ": unknown member (known: startSeconds, loadSeconds, fill, loadErrors, videoSeconds, "
                    "mediation, mobile)";
            return false;
        }
    }
    HouseAdSettings read = settings;
    // The reads are chained with &&, so `why` describes the first bad field only. Bounds are
    // inclusive: a fill of 0 or 1 passes, while videoSeconds of 0.5 gives "videoSeconds: 0.5 is
    // outside 1 to 3600".
    std::string why;
    // An hour is far past any wait a network makes a player sit through.
    const bool ok = readNumber(*doc, "startSeconds", 0.0, 3600.0, read.startSeconds, why) &&
                    readNumber(*doc, "loadSeconds", 0.0, 3600.0, read.loadSeconds, why) &&
                    readNumber(*doc, "fill", 0.0, 1.0, read.fill, why) &&
                    readNumber(*doc, "loadErrors", 0.0, 1.0, read.loadErrors, why) &&
                    readNumber(*doc, "videoSeconds", 1.0, 3600.0, read.videoSeconds, why) &&
                    readUnits(*doc, "mediation", read.mediationUnits, why) &&
                    readUnits(*doc, "mobile", read.mobileUnits, why);
    if (!ok) {
        error = file.string() + ": " + why;
        return false;
    }
    settings = std::move(read);
    return true;
}

bool loadHouseAdSettings(const std::filesystem::path& file, HouseAdSettings& settings, std::string& error) {
    std::error_code ec;
    // The overload taking an error code is used because the other one throws when the check itself
    // fails.
    if (!std::filesystem::exists(file, ec)) return true;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be read";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return parseHouseAdSettings(text.str(), file, settings, error);
}

} // namespace engine
