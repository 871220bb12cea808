/*
 * Builds the four service backends that keep files and hands them to the game's service bundle.
 * The constructor claims the event folder first, because the file paths and session number the
 * backends are given come from that claim; applyTo() then lends out plain pointers, so this object
 * must outlive their use.
 */
#include "service_files.h"

#include <string>

#include "engine/core/log.h"
#include "engine/platform/remote_values_file.h"

ServiceFiles::ServiceFiles(const ServiceFilesOptions& options, engine::ServiceQueue& queue) {
    if (!options.analyticsDir.empty()) {
        std::string error;
        // A failed claim is not fatal: files_ stays empty, which below turns into empty paths and
        // session 1.
        if (auto claimed = engine::AnalyticsFiles::claim(options.analyticsDir, error))
            files_.emplace(std::move(*claimed));
        else
            engine::logError("analytics: " + error + "; the events are kept in memory only");
    }
    // The empty case is kept apart because an empty folder joined with the file name would give a
    // relative path, looked up in the working directory.
    const std::filesystem::path values = options.configDir.empty()
                                             ? std::filesystem::path()
                                             : options.configDir / engine::kRemoteValuesFileName;
    const int session = files_ ? files_->session : 1;

    analytics_ = files_ ? std::make_unique<engine::LocalAnalytics>(files_->analytics, session)
                        : std::make_unique<engine::LocalAnalytics>();
    // Takes the same values file as the remote configuration below.
    gameAnalytics_ = std::make_unique<engine::LocalGameAnalytics>(
        queue, engine::LocalGameAnalytics::Settings{
                   .file = files_ ? files_->gameAnalytics : std::filesystem::path(),
                   .session = session,
                   .valuesFile = values,
               });
    attribution_ = std::make_unique<engine::LocalAttribution>(
        queue, engine::LocalAttribution::Settings{
                   .file = files_ ? files_->attribution : std::filesystem::path(),
                   .session = session,
               });
    remoteConfig_ = std::make_unique<engine::LocalRemoteConfig>(
        queue, engine::LocalRemoteConfig::Settings{
                   .valuesFile = values,
                   .cacheFile = options.stateDir.empty()
                                    ? std::filesystem::path()
                                    : options.stateDir / engine::LocalRemoteConfig::kCacheFileName,
               });
}

void ServiceFiles::applyTo(engine::PlatformServices& services) {
    services.analytics = analytics_.get();
    services.gameAnalytics = gameAnalytics_.get();
    services.attribution = attribution_.get();
    services.remoteConfig = remoteConfig_.get();
}
