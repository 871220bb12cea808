#pragma once
// The first remote-configuration service: defaults registered by the game,
// values fetched (with a cache expiry) and activated on request; the last
// activated values survive a restart. A read gives the current value as text
// with where it came from; a key neither registered nor fetched reads as the
// empty text from the static source (which converts to 0, false, "").
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

using RemoteDefault = std::variant<bool, int64_t, double, std::string>;

struct RemoteConfigValue {
    enum class Source { Static, Default, Remote };
    std::string text;
    Source source = Source::Static;

    // Conversions as the service makes them: numbers in decimal, switches
    // "true"/"false" (also "1"/"0"); text that does not convert gives 0 / false.
    int64_t asLong() const;
    double asDouble() const;
    bool asBool() const;
};

class RemoteConfig {
public:
    // `ok` false with `error` saying why.
    using Done = std::function<void(bool ok, std::string_view error)>;

    virtual ~RemoteConfig() = default;
    // `done` runs on the main thread once the defaults are in place.
    virtual void setDefaults(std::vector<std::pair<std::string, RemoteDefault>> defaults, Done done) = 0;
    // Fetches unless the cached values are younger than `cacheExpiry`; `done`
    // runs on the main thread (ok false: nothing new, the values stay).
    virtual void fetch(std::chrono::seconds cacheExpiry, Done done) = 0;
    // Makes the fetched values current; `done` runs on the main thread.
    virtual void activate(Done done) = 0;
    virtual RemoteConfigValue value(std::string_view key) const = 0;
};

} // namespace engine
