/*
 * Moves remote values through two stages and keeps both in a cache file. fetch() replaces fetched_
 * from the values file and marks it pending, activate() copies it to active_, and value() looks in
 * active_ and then in defaults_, so a fetch changes nothing a reader sees until an activation has
 * run. The answers come from tasks on the service queue; those of fetch() and activate() hold
 * `this`, so the object must still exist when they run.
 */
#include "engine/platform/local_remote_config.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/log.h"
#include "engine/json/json_document.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/service_queue.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// Defaults are kept as text, like the remote values, so both are read the same way: true becomes
// "true", 42 becomes "42" and 0.5 becomes "0.5".
std::string defaultText(const RemoteDefault& value) {
    if (const bool* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    if (const int64_t* n = std::get_if<int64_t>(&value)) return std::to_string(*n);
    if (const double* d = std::get_if<double>(&value)) {
        char text[32];
        // to_chars ignores the locale and gives the shortest text that reads back as the same
        // double.
        const auto [end, ec] = std::to_chars(text, text + sizeof text, *d);
        return ec == std::errc() ? std::string(text, end) : "0";
    }
    return std::get<std::string>(value);
}

Json toJson(const RemoteValueTexts& values) {
    Json out = Json::object();
    for (const auto& [key, text] : values)
        out[key] = text;
    return out;
}

// When this returns false, `out` may already hold the entries before the bad one, so the caller
// passes maps it can throw away.
bool fromJson(const Json& object, RemoteValueTexts& out) {
    if (!object.is_object()) return false;
    for (const auto& [key, value] : object.items()) {
        if (!value.is_string()) return false;
        out[key] = value.get<std::string>();
    }
    return true;
}

} // namespace

LocalRemoteConfig::LocalRemoteConfig(ServiceQueue& queue) : LocalRemoteConfig(queue, Settings{}) {}

LocalRemoteConfig::LocalRemoteConfig(ServiceQueue& queue, Settings settings)
    : queue_(queue), settings_(std::move(settings)) {
    loadCache();
}

std::chrono::system_clock::time_point LocalRemoteConfig::now() const {
    return orNull(settings_.clock).now();
}

void LocalRemoteConfig::setDefaults(std::vector<std::pair<std::string, RemoteDefault>> defaults, Done done) {
    // Stored at once, so value() can use them before `done` has run. Defaults from earlier calls
    // stay unless their key is given again.
    for (auto& [key, value] : defaults)
        defaults_[key] = defaultText(value);
    queue_.post(0.0, [done = std::move(done)] {
        if (done) done(true, "");
    });
}

void LocalRemoteConfig::fetch(std::chrono::seconds cacheExpiry, Done done) {
    queue_.post(settings_.fetchDelay, [this, cacheExpiry, done = std::move(done)] {
        // The flag is read when the task runs, so failFetches() also decides fetches already under
        // way.
        if (failFetches_) {
            if (done) done(false, "the remote configuration server cannot be reached");
            return;
        }
        const auto at = now();
        // With an expiry of 60 seconds, a fetch 59 seconds after the last server read is answered
        // from the cache, and one at exactly 60 reads the file again.
        if (fetchedAt_ && at - *fetchedAt_ < cacheExpiry) {
            if (done) done(true, ""); // the cache is young enough
            return;
        }
        // Read into a local, so a failure leaves the old values and their time untouched and does
        // not make the cache look fresh. Without a values file the read succeeds with no values.
        RemoteValueTexts values;
        std::string error;
        if (!settings_.valuesFile.empty() &&
            !readRemoteValues(settings_.valuesFile, kSection, values, error)) {
            logError("remote configuration: " + error + "; the values stay as they were");
            if (done) done(false, error);
            return;
        }
        ++serverReads_;
        // The whole set is replaced, not merged. It is saved while still pending, so that it can
        // be activated after a restart.
        fetched_ = std::move(values);
        fetchedAt_ = at;
        pending_ = true;
        saveCache();
        if (done) done(true, "");
    });
}

void LocalRemoteConfig::activate(Done done) {
    queue_.post(0.0, [this, done = std::move(done)] {
        if (failActivations_) {
            if (done) done(false, "the fetched values could not be activated");
            return;
        }
        if (pending_) {
            // A copy, because fetched_ is still written to the cache. A key missing from the new
            // set leaves active_ and reads as its default again. With nothing pending the
            // activation still succeeds.
            active_ = fetched_;
            pending_ = false;
            saveCache();
        }
        if (done) done(true, "");
    });
}

RemoteConfigValue LocalRemoteConfig::value(std::string_view key) const {
    // Presence decides, not content: an empty remote text still wins over a default.
    if (auto it = active_.find(key); it != active_.end())
        return {it->second, RemoteConfigValue::Source::Remote};
    if (auto it = defaults_.find(key); it != defaults_.end())
        return {it->second, RemoteConfigValue::Source::Default};
    return {};
}

// {"fetchedAt": seconds since 1970, "pending": bool, "fetched": {...}, "active": {...}}
void LocalRemoteConfig::loadCache() {
    const std::filesystem::path& file = settings_.cacheFile;
    std::error_code ec;
    // With the error code form, a path that cannot be examined counts as no cache and does not
    // throw.
    if (file.empty() || !std::filesystem::exists(file, ec)) return;
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string why;
    const auto document = parseJsonDocument(text.str(), &why);
    RemoteValueTexts fetched, active;
    // The order matters: a key is known to exist before it is read. The maps are locals, so a file
    // that fails halfway leaves the members empty.
    const bool good = document && document->is_object() && document->contains("fetchedAt") &&
                      (*document)["fetchedAt"].is_number_integer() && document->contains("pending") &&
                      (*document)["pending"].is_boolean() && document->contains("fetched") &&
                      fromJson((*document)["fetched"], fetched) && document->contains("active") &&
                      fromJson((*document)["active"], active);
    if (!good) {
        logWarning("remote configuration cache " + file.string() + " is unreadable (" +
                   (why.empty() ? std::string("not the cache's layout") : why) +
                   "); starting without cached values");
        return;
    }
    fetchedAt_ =
        std::chrono::system_clock::time_point(std::chrono::seconds((*document)["fetchedAt"].get<int64_t>()));
    pending_ = (*document)["pending"].get<bool>();
    fetched_ = std::move(fetched);
    active_ = std::move(active);
}

void LocalRemoteConfig::saveCache() {
    const std::filesystem::path& file = settings_.cacheFile;
    if (file.empty()) return;
    Json document = Json::object();
    // Whole seconds only: a fetch at 1000.9 reads back as 1000 after a restart, so the cache then
    // seems slightly older.
    document["fetchedAt"] =
        fetchedAt_ ? std::chrono::duration_cast<std::chrono::seconds>(fetchedAt_->time_since_epoch()).count()
                   : int64_t{0};
    document["pending"] = pending_;
    document["fetched"] = toJson(fetched_);
    document["active"] = toJson(active_);

    // Written beside and renamed over, so a crash leaves the old cache or the new one.
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // The same directory keeps both names on one file system, which the rename needs.
    std::filesystem::path temp = file;
    temp += ".new";
    {
        // The inner block closes the stream, so buffered text is written out before the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << toJsonText(document) << '\n';
        if (!out) {
            logWarning("remote configuration cache " + file.string() +
                       " cannot be written; the values are kept for this run only");
            return;
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec)
        logWarning("remote configuration cache " + file.string() + " cannot be replaced (" + ec.message() +
                   "); the values are kept for this run only");
}

} // namespace engine
