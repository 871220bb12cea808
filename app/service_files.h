#pragma once
// The outside services' backends that keep files in the data folders: the
// three analytics services' event files (their folder claimed for this
// process, see engine::AnalyticsFiles), the remote-values file in the config
// folder and the remote configuration's cache in the state folder. Made once
// per session and kept across restarts of its game, as a process keeps them.
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/platform/analytics_files.h"
#include "engine/platform/platform_services.h"

struct ServiceFilesOptions {
    std::filesystem::path analyticsDir; // empty: the events stay in memory
    std::filesystem::path configDir;    // empty: the servers have no values
    std::filesystem::path stateDir;     // empty: the remote configuration caches in memory only
};

class ServiceFiles {
public:
    // A folder that cannot hold the event files is logged, naming it; the
    // events then stay in memory.
    ServiceFiles(const ServiceFilesOptions& options, engine::ServiceQueue& queue);

    // Points the bundle's analytics, second analytics, attribution and remote
    // configuration at these backends.
    void applyTo(engine::PlatformServices& services);

    const std::optional<engine::AnalyticsFiles>& files() const { return files_; }

private:
    std::optional<engine::AnalyticsFiles> files_;
    std::unique_ptr<engine::LocalAnalytics> analytics_;
    std::unique_ptr<engine::LocalGameAnalytics> gameAnalytics_;
    std::unique_ptr<engine::LocalAttribution> attribution_;
    std::unique_ptr<engine::LocalRemoteConfig> remoteConfig_;
};
