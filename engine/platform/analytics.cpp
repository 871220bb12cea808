/*
 * Turns a logged event, whose name and text parameters are views, into an AnalyticsEvent that owns
 * its strings, then moves it into the EventLog.
 */
#include "engine/platform/analytics.h"

namespace engine {

void LocalAnalytics::record(std::string_view name, std::span<const AnalyticsParam> params) {
    AnalyticsEvent event;
    event.name = name;
    event.params.reserve(params.size());
    for (const AnalyticsParam& p : params) {
        // Text is copied because the event outlives the caller's views.
        if (const auto* text = std::get_if<std::string_view>(&p.value))
            event.params.emplace_back(std::string(p.name), std::string(*text));
        else
            event.params.emplace_back(std::string(p.name), std::get<double>(p.value));
    }
    log_.add(std::move(event));
}

} // namespace engine
