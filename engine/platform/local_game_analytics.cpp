/*
 * Logs game events as they come and hands out remote values in timed steps on the service queue. A
 * request made before the start has finished waits in waiting_, and the start task posts its
 * delivery; a later request posts its own. A delivery finds its request by token, reloads the
 * values and then calls the handler, so reads give the fallback until the first delivery has run.
 */
#include "engine/platform/local_game_analytics.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/platform/service_queue.h"

namespace engine {

namespace {

const char* progressionName(ProgressionType type) {
    switch (type) {
    case ProgressionType::Started:
        return "Started";
    case ProgressionType::Completed:
        return "Completed";
    case ProgressionType::Failed:
        return "Failed";
    }
    // Reached only by a value outside the three enumerators above.
    return "Started";
}

AnalyticsEvent::Value text(std::string_view value) {
    return std::string(value);
}

} // namespace

LocalGameAnalytics::LocalGameAnalytics(ServiceQueue& queue) : LocalGameAnalytics(queue, Settings{}) {}

LocalGameAnalytics::LocalGameAnalytics(ServiceQueue& queue, Settings settings)
    : queue_(queue), settings_(std::move(settings)), log_(settings_.file, settings_.session) {}

void LocalGameAnalytics::initialize() {
    ++initializeCalls_;
    // Repeated calls are counted but post no second start, so the waiting requests are scheduled
    // once.
    if (starting_ || initialized_) return;
    starting_ = true;
    // With the default delays, a request made before initialize() is answered 1.0 game seconds
    // after that call: 0.5 for the start and 0.5 for the values.
    queue_.post(settings_.startDelay, [this] {
        initialized_ = true;
        // Values asked for before the start come a while after it.
        for (const Waiting& w : waiting_)
            queue_.post(settings_.valuesDelay, [this, token = w.token] { deliverWhenStarted(token); });
    });
}

void LocalGameAnalytics::newCustomEvent(std::string_view name) {
    log_.add({std::string(name), {}});
}

void LocalGameAnalytics::newCustomEvent(std::string_view name, const Params& params) {
    AnalyticsEvent event{std::string(name), {}};
    for (const auto& [key, value] : params)
        event.params.emplace_back(key, text(value));
    log_.add(std::move(event));
}

void LocalGameAnalytics::newProgressionEvent(ProgressionType type, std::string_view environment,
                                             std::string_view stage) {
    log_.add({"progression",
              {{"type", text(progressionName(type))},
               {"environment", text(environment)},
               {"stage", text(stage)}}});
}

void LocalGameAnalytics::trackRewardAdEvent(std::string_view location, std::string_view adId,
                                            std::string_view provider) {
    log_.add({"ad",
              {{"type", text("Reward")},
               {"location", text(location)},
               {"adId", text(adId)},
               {"provider", text(provider)}}});
}

int LocalGameAnalytics::remoteConfigsUpdated(std::function<void()> updated) {
    const int token = nextToken_++;
    waiting_.push_back({token, std::move(updated)});
    // Before the start has finished nothing is posted here, because the start task posts a
    // delivery for whatever is in waiting_ by then.
    if (initialized_) queue_.post(settings_.valuesDelay, [this, token] { deliverWhenStarted(token); });
    return token;
}

void LocalGameAnalytics::cancelRemoteConfigsUpdated(int token) {
    std::erase_if(waiting_, [token](const Waiting& w) { return w.token == token; });
}

void LocalGameAnalytics::deliverWhenStarted(int token) {
    // The task carries a token and not a position, since requests may have come and gone in the
    // vector between posting and running.
    auto it = std::find_if(waiting_.begin(), waiting_.end(),
                           [token](const Waiting& w) { return w.token == token; });
    if (it == waiting_.end()) return; // cancelled meanwhile
    // The handler is moved out and its entry erased before the call, so it may request or cancel
    // again while it runs, and one request is answered once.
    std::function<void()> updated = std::move(it->updated);
    waiting_.erase(it);
    loadValues();
    if (updated) updated();
}

void LocalGameAnalytics::loadValues() {
    // Clearing first drops keys the file no longer has. Values set by hand go in last and win: "a"
    // as "1" in the file and "2" by hand reads "2".
    values_.clear();
    std::string error;
    if (!settings_.valuesFile.empty() && !readRemoteValues(settings_.valuesFile, kSection, values_, error))
        logError("second analytics service: " + error + "; its remote values read as their defaults");
    for (const auto& [key, value] : setByHand_)
        values_[key] = value;
    // Set after a failed read too: the handler still runs, and keys not in values_ give the
    // caller's fallback.
    valuesLoaded_ = true;
}

void LocalGameAnalytics::setRemoteValue(std::string_view key, std::string_view value) {
    // Seen by reads only after the next delivery, when loadValues() merges it in.
    setByHand_[std::string(key)] = std::string(value);
}

std::string LocalGameAnalytics::retrieveRemoteConfigValue(std::string_view key,
                                                          std::string_view fallback) const {
    if (!valuesLoaded_) return std::string(fallback);
    auto it = values_.find(key);
    return it == values_.end() ? std::string(fallback) : it->second;
}

} // namespace engine
