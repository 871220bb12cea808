#pragma once
// The second analytics service: custom, progression and ad events, and its
// own remote values. It starts when told and reports when it has finished
// starting; events sent before that are the caller's to hold back.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class ProgressionType { Started = 0, Completed = 1, Failed = 2 };

class GameAnalytics {
public:
    using Params = std::vector<std::pair<std::string, std::string>>;

    virtual ~GameAnalytics() = default;
    virtual void initialize() = 0;
    // True once the service has finished starting.
    virtual bool isInitialized() const = 0;

    virtual void newCustomEvent(std::string_view name) = 0;
    virtual void newCustomEvent(std::string_view name, const Params& params) = 0;
    virtual void newProgressionEvent(ProgressionType type, std::string_view environment,
                                     std::string_view stage) = 0;
    // An ad event of the kind "reward".
    virtual void trackRewardAdEvent(std::string_view location, std::string_view adId,
                                    std::string_view provider) = 0;

    // `updated` runs once, on the main thread, when the service's remote values
    // have been updated. The token cancels it (its owner going away).
    virtual int remoteConfigsUpdated(std::function<void()> updated) = 0;
    virtual void cancelRemoteConfigsUpdated(int token) = 0;
    virtual std::string retrieveRemoteConfigValue(std::string_view key, std::string_view fallback) const = 0;
};

} // namespace engine
