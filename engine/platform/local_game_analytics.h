#pragma once
// The second analytics service on a desktop: it finishes starting a while
// after it is told to, keeps every custom, progression and ad event (in
// memory, and as JSON lines in its own file when given one), and takes its
// remote values from the "bytebrew" section of the remote-values file, read
// when they are delivered, a while after they are asked for and only once the
// service has started. Every answer comes through the service queue.
//
// Events are kept whenever they come, also before the service has finished
// starting: holding those back is the caller's business. Lines:
//     custom       {"event":"RewardedAd","params":{"PowerUps":"SpeedBoost"}}
//     progression  {"event":"progression","params":{"type":"Started","environment":"Tutorial-","stage":"1"}}
//     ad           {"event":"ad","params":{"type":"Reward","location":...,"adId":...,"provider":...}}
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/event_log.h"
#include "engine/platform/game_analytics.h"
#include "engine/platform/remote_values_file.h"

namespace engine {

class ServiceQueue;

class LocalGameAnalytics final : public GameAnalytics {
public:
    static constexpr std::string_view kSection = "bytebrew";

    struct Settings {
        std::filesystem::path file;       // events as JSON lines; empty: memory only
        int session = 1;                  // written on every line
        std::filesystem::path valuesFile; // the remote values' server; empty: none
        double startDelay = 0.5;          // game seconds from initialize() to started
        double valuesDelay = 0.5;         // from a request (or the start, if later) to the values
    };

    explicit LocalGameAnalytics(ServiceQueue& queue);
    LocalGameAnalytics(ServiceQueue& queue, Settings settings);

    void initialize() override;
    bool isInitialized() const override { return initialized_; }

    void newCustomEvent(std::string_view name) override;
    void newCustomEvent(std::string_view name, const Params& params) override;
    void newProgressionEvent(ProgressionType type, std::string_view environment,
                             std::string_view stage) override;
    void trackRewardAdEvent(std::string_view location, std::string_view adId,
                            std::string_view provider) override;

    int remoteConfigsUpdated(std::function<void()> updated) override;
    void cancelRemoteConfigsUpdated(int token) override;
    std::string retrieveRemoteConfigValue(std::string_view key, std::string_view fallback) const override;

    // Tests set the server's values by hand (they replace the file's).
    void setRemoteValue(std::string_view key, std::string_view value);

    const std::vector<AnalyticsEvent>& events() const { return log_.events(); }
    std::vector<std::string> names() const { return log_.names(); }
    void clear() { log_.clear(); }
    const EventLog& log() const { return log_; }
    int initializeCalls() const { return initializeCalls_; }

private:
    struct Waiting {
        int token;
        std::function<void()> updated;
    };
    void deliverWhenStarted(int token);
    void loadValues();

    ServiceQueue& queue_;
    Settings settings_;
    EventLog log_;
    bool starting_ = false;
    bool initialized_ = false;
    int initializeCalls_ = 0;
    bool valuesLoaded_ = false;
    RemoteValueTexts values_;
    RemoteValueTexts setByHand_;
    std::vector<Waiting> waiting_;
    int nextToken_ = 1;
};

} // namespace engine
