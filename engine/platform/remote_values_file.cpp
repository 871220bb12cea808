/*
 * Reads one service's section of a JSON file into a map of texts. The checks run from the outside
 * in: file, JSON, top-level object, section, then each value, and the first failure writes `error`
 * and stops.
 */
#include "engine/platform/remote_values_file.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/json/json_document.h"

namespace engine {

namespace {

// The text a server would deliver for `value`; false when it has none.
bool asText(const nlohmann::ordered_json& value, std::string& out) {
    if (value.is_string()) {
        out = value.get<std::string>();
        return true;
    }
    if (value.is_boolean()) {
        out = value.get<bool>() ? "true" : "false";
        return true;
    }
    // Numbers keep their JSON spelling, so 5 becomes "5".
    if (value.is_number()) {
        out = toJsonText(value);
        return true;
    }
    return false;
}

// Called only for values that asText() turned down, so strings, numbers and switches need no name
// here.
const char* kindOf(const nlohmann::ordered_json& value) {
    if (value.is_null()) return "null";
    if (value.is_array()) return "an array";
    if (value.is_object()) return "an object";
    return "not a value";
}

} // namespace

bool readRemoteValues(const std::filesystem::path& file, std::string_view section, RemoteValueTexts& out,
                      std::string& error) {
    // Cleared first, so no values from an earlier read remain, whatever the outcome.
    out.clear();
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return true;
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // A file that could not be opened shows up here, after the read attempt.
    if (!in) {
        error = file.string() + ": cannot be read";
        return false;
    }
    std::string why;
    const auto document = parseJsonDocument(text.str(), &why);
    if (!document) {
        error = file.string() + ": " + why;
        return false;
    }
    if (!document->is_object()) {
        error = file.string() + ": not a JSON object (one section per service, e.g. {\"firebase\": {...}})";
        return false;
    }
    const auto found = document->find(section);
    // An absent section is a success with no values.
    if (found == document->end()) return true;
    if (!found->is_object()) {
        error = file.string() + ": section \"" + std::string(section) + "\" is " +
                (found->is_array() ? "an array" : "not an object") + "; it must map keys to values";
        return false;
    }
    for (const auto& [key, value] : found->items()) {
        std::string converted;
        if (!asText(value, converted)) {
            error = file.string() + ": \"" + std::string(section) + "\" key \"" + key + "\" is " +
                    kindOf(value) + "; a remote value is a string, a number or true/false";
            // Keys before the bad one are already stored; clearing them keeps the result all or
            // nothing.
            out.clear();
            return false;
        }
        out[key] = std::move(converted);
    }
    return true;
}

} // namespace engine
