/*
 * An in-memory analytics service that appends both forms of custom event to one public vector, in
 * call order, and drops progression and reward-ad events.
 */
#pragma once
// The second analytics service as tests see it: started at once, every
// custom event kept in order.
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/game_analytics.h"

namespace gametest {

class RecordingGameAnalytics final : public engine::GameAnalytics {
public:
    struct Event {
        std::string name;
        Params params;
    };
    std::vector<Event> events;

    void initialize() override {}
    bool isInitialized() const override { return true; }
    void newCustomEvent(std::string_view name) override { events.push_back({std::string(name), {}}); }
    void newCustomEvent(std::string_view name, const Params& params) override {
        events.push_back({std::string(name), params});
    }
    void newProgressionEvent(engine::ProgressionType, std::string_view, std::string_view) override {}
    void trackRewardAdEvent(std::string_view, std::string_view, std::string_view) override {}
    // Runs the callback before returning, so the caller's handler fires inside its own
    // registration call, before it has the id. The id is 0 for every caller.
    int remoteConfigsUpdated(std::function<void()> updated) override {
        if (updated) updated();
        return 0;
    }
    void cancelRemoteConfigsUpdated(int) override {}
    // With the fallback handed back for every key, code under test runs on its own defaults.
    std::string retrieveRemoteConfigValue(std::string_view, std::string_view fallback) const override {
        return std::string(fallback);
    }
};

} // namespace gametest
