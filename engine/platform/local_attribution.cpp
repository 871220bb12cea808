/*
 * Writes what the attribution service is told to the event log and plays the server's answer to a
 * start. initSDK() only stores its two values and startSDK() logs them, so initSDK() and
 * setIsDebug() must come first to show in the start event. The answer is a task on the service
 * queue and goes to those subscribed when it runs. The task holds `this`, so the object must still
 * exist then.
 */
#include "engine/platform/local_attribution.h"

#include <algorithm>

#include "engine/platform/service_queue.h"

namespace engine {

namespace {

AnalyticsEvent::Value text(std::string_view value) {
    return std::string(value);
}

AnalyticsEvent::Value flag(bool value) {
    return std::string(value ? "true" : "false");
}

} // namespace

LocalAttribution::LocalAttribution(ServiceQueue& queue) : LocalAttribution(queue, Settings{}) {}

LocalAttribution::LocalAttribution(ServiceQueue& queue, Settings settings)
    : queue_(queue), settings_(std::move(settings)), log_(settings_.file, settings_.session) {}

void LocalAttribution::initSDK(std::string_view devKey, std::string_view appId) {
    devKey_ = devKey;
    appId_ = appId;
}

void LocalAttribution::startSDK() {
    log_.add({"start", {{"devKey", text(devKey_)}, {"appId", text(appId_)}, {"debug", flag(debug_)}}});
    // The status is copied now, so answerWith(500) after this call leaves a pending 200 as it is.
    queue_.post(settings_.responseDelay, [this, status = settings_.statusCode] {
        // A subscriber may unsubscribe another from its handler: walk a copy.
        const std::vector<Subscriber> now = subscribers_;
        for (const Subscriber& s : now) {
            // A subscriber removed earlier in this walk is skipped; one added during it waits for
            // the next answer.
            const bool stillThere = std::any_of(subscribers_.begin(), subscribers_.end(),
                                                [&](const Subscriber& o) { return o.token == s.token; });
            if (stillThere && s.response) s.response(status);
        }
    });
}

int LocalAttribution::onRequestResponse(std::function<void(int statusCode)> response) {
    // Tokens count up and are not reused, so an old token cannot remove a later subscriber.
    const int token = nextToken_++;
    subscribers_.push_back({token, std::move(response)});
    return token;
}

void LocalAttribution::removeRequestResponse(int token) {
    std::erase_if(subscribers_, [token](const Subscriber& s) { return s.token == token; });
}

void LocalAttribution::startAdRevenue(bool debug) {
    log_.add({"adRevenueStart", {{"debug", flag(debug)}}});
}

void LocalAttribution::logAdRevenue(std::string_view monetizationNetwork, std::string_view mediationNetwork,
                                    double revenue, std::string_view currency, const Params& params) {
    AnalyticsEvent event{"adRevenue",
                         {{"monetizationNetwork", text(monetizationNetwork)},
                          {"mediationNetwork", text(mediationNetwork)},
                          {"revenue", revenue},
                          {"currency", text(currency)}}};
    // Appended after the fixed four without a key check: a parameter named "currency" becomes a
    // second entry.
    for (const auto& [key, value] : params)
        event.params.emplace_back(key, text(value));
    log_.add(std::move(event));
}

void LocalAttribution::updateServerUninstallToken(std::string_view token) {
    log_.add({"uninstallToken", {{"token", text(token)}}});
}

} // namespace engine
