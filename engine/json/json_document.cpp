#include "engine/json/json_document.h"

#include <charconv>
#include <cmath>

namespace engine {

std::string toJsonText(const nlohmann::ordered_json& document) {
    // Invalid UTF-8 in a string is replaced rather than thrown on: a stored
    // record must always be writable.
    return document.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<nlohmann::ordered_json> parseJsonDocument(std::string_view text, std::string* error) {
    try {
        return nlohmann::ordered_json::parse(text.begin(), text.end());
    } catch (const nlohmann::ordered_json::parse_error& e) {
        if (error) {
            // Drop the library's "[json.exception.parse_error.101] " tag.
            std::string_view what = e.what();
            if (auto end = what.find("] ");
                what.starts_with("[json.exception") && end != std::string_view::npos) {
                what.remove_prefix(end + 2);
            }
            *error = std::string(what);
        }
        return std::nullopt;
    }
}

nlohmann::ordered_json jsonFloat(float value) {
    if (!std::isfinite(value)) return nullptr;
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    double nearest = value;
    if (ec == std::errc()) std::from_chars(buffer, end, nearest);
    return nearest;
}

} // namespace engine
