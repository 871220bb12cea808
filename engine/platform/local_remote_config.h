#pragma once
// The first remote-configuration service on a desktop. The "server" is the
// "firebase" section of the remote-values file in the config directory
// (remote_values_file.h); a fetch reads it after a delay of game time and is
// answered through the service queue, as every local backend answers.
//
// Like the device's service it keeps a cache: a fetch within the cache expiry
// of the last one that reached the server answers from the cache without
// reading the file, and the fetched and the last activated values survive a
// restart in a small cache file in the state directory. A read gives the
// activated value, else the registered default, else the empty static value.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/remote_config.h"
#include "engine/platform/remote_values_file.h"

namespace engine {

class ServiceQueue;
class WallClock;

class LocalRemoteConfig final : public RemoteConfig {
public:
    static constexpr std::string_view kSection = "firebase";
    static constexpr std::string_view kCacheFileName = "remote_config_cache.json";

    struct Settings {
        std::filesystem::path valuesFile; // the server; empty: a server without values
        std::filesystem::path cacheFile;  // empty: the cache lives in memory only
        double fetchDelay = 1.0;          // game seconds from a fetch to its answer
        const WallClock* clock = nullptr; // ages the cache; null: the machine's clock
    };

    explicit LocalRemoteConfig(ServiceQueue& queue);
    LocalRemoteConfig(ServiceQueue& queue, Settings settings);

    void setDefaults(std::vector<std::pair<std::string, RemoteDefault>> defaults, Done done) override;
    void fetch(std::chrono::seconds cacheExpiry, Done done) override;
    void activate(Done done) override;
    RemoteConfigValue value(std::string_view key) const override;

    // Tests: fetches that never reach the server (offline), and an activation
    // that fails.
    void failFetches(bool fail) { failFetches_ = fail; }
    void failActivations(bool fail) { failActivations_ = fail; }
    // How many fetches read the server's file (the others were served from the cache).
    int serverReads() const { return serverReads_; }

private:
    void loadCache();
    void saveCache();
    std::chrono::system_clock::time_point now() const;

    ServiceQueue& queue_;
    Settings settings_;
    RemoteValueTexts defaults_;
    RemoteValueTexts fetched_;
    RemoteValueTexts active_;
    std::optional<std::chrono::system_clock::time_point> fetchedAt_;
    bool pending_ = false; // fetched values not activated yet
    bool failFetches_ = false;
    bool failActivations_ = false;
    int serverReads_ = 0;
};

} // namespace engine
