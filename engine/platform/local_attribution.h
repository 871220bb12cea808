#pragma once
// The attribution service on a desktop: what it is told (its start, every ad
// revenue, uninstall tokens) kept in memory and, when given a file, as JSON
// lines in its own file. Its start is a request the "server" answers a while
// later with a status code, told through the service queue to everyone
// subscribed. Lines:
//     {"event":"start","params":{"devKey":...,"appId":...,"debug":"true"}}
//     {"event":"adRevenueStart","params":{"debug":"false"}}
//     {"event":"adRevenue","params":{"monetizationNetwork":"Admob","mediationNetwork":"GoogleAdMob",
//                                    "revenue":0,"currency":"USD", ...the report's own parameters}}
//     {"event":"uninstallToken","params":{"token":...}}
//
// Push messaging on a desktop has no service to reach, so it never receives a
// token; DesktopPushMessaging keeps no subscriber.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/attribution.h"
#include "engine/platform/event_log.h"

namespace engine {

class ServiceQueue;

class LocalAttribution final : public Attribution {
public:
    struct Settings {
        std::filesystem::path file; // events as JSON lines; empty: memory only
        int session = 1;
        double responseDelay = 0.5; // game seconds from the start to the server's answer
        int statusCode = 200;       // the server's answer
    };

    explicit LocalAttribution(ServiceQueue& queue);
    LocalAttribution(ServiceQueue& queue, Settings settings);

    void setIsDebug(bool debug) override { debug_ = debug; }
    void initSDK(std::string_view devKey, std::string_view appId) override;
    void startSDK() override;
    int onRequestResponse(std::function<void(int statusCode)> response) override;
    void removeRequestResponse(int token) override;
    void startAdRevenue(bool debug) override;
    void logAdRevenue(std::string_view monetizationNetwork, std::string_view mediationNetwork, double revenue,
                      std::string_view currency, const Params& params) override;
    void updateServerUninstallToken(std::string_view token) override;

    // The answer of the next requests.
    void answerWith(int statusCode) { settings_.statusCode = statusCode; }

    const std::vector<AnalyticsEvent>& events() const { return log_.events(); }
    std::vector<std::string> names() const { return log_.names(); }
    const EventLog& log() const { return log_; }
    size_t subscribers() const { return subscribers_.size(); }

private:
    struct Subscriber {
        int token;
        std::function<void(int)> response;
    };

    ServiceQueue& queue_;
    Settings settings_;
    EventLog log_;
    bool debug_ = false;
    std::string devKey_, appId_;
    std::vector<Subscriber> subscribers_;
    int nextToken_ = 1;
};

class DesktopPushMessaging final : public PushMessaging {
public:
    int onTokenReceived(std::function<void(std::string_view token)>) override { return 0; }
    void removeTokenReceived(int) override {}
};

} // namespace engine
