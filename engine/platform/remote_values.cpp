/*
 * Looks values up as text and converts them on each read. Every getter goes through find(), which
 * hides the stored values until a fetch has succeeded, so set() alone changes no read.
 */
#include "engine/platform/remote_values.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {

const std::string* LocalRemoteValues::find(std::string_view key) const {
    if (!fetched_) return nullptr;
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

// The whole text must be an integer in range: "12" gives 12, but "12.5" and "12x" give the
// fallback.
int64_t LocalRemoteValues::getInt(std::string_view key, int64_t fallback) const {
    const std::string* text = find(key);
    if (!text) return fallback;
    int64_t value = 0;
    const char* end = text->data() + text->size();
    auto [at, error] = std::from_chars(text->data(), end, value);
    return error == std::errc() && at == end ? value : fallback;
}

bool LocalRemoteValues::getBool(std::string_view key, bool fallback) const {
    const std::string* text = find(key);
    if (!text) return fallback;
    if (*text == "true" || *text == "1") return true;
    if (*text == "false" || *text == "0") return false;
    return fallback;
}

double LocalRemoteValues::getDouble(std::string_view key, double fallback) const {
    const std::string* text = find(key);
    if (!text || text->empty()) return fallback;
    char* end = nullptr;
    const double value = std::strtod(text->c_str(), &end);
    // Text such as "inf" or "nan" converts, but is turned down as not finite.
    return end == text->c_str() + text->size() && std::isfinite(value) ? value : fallback;
}

std::string LocalRemoteValues::getString(std::string_view key, std::string_view fallback) const {
    const std::string* text = find(key);
    return text ? *text : std::string(fallback);
}

void LocalRemoteValues::fetch(FetchDone done) {
    // A failed fetch does not reset the flag, so values that arrived earlier stay readable.
    if (!failFetches_) fetched_ = true;
    if (done) done(!failFetches_);
}

} // namespace engine
