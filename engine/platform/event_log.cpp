/*
 * Keeps events in memory and mirrors them to a file as JSON lines. add() stores the event first
 * and only then writes it, so a file failure loses nothing from memory. The first failure goes
 * through fail(), whose stored message also acts as the switch that ends writing for the life of
 * the log.
 */
#include "engine/platform/event_log.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <limits>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/json/json_document.h"

namespace engine {

namespace {

// 3.0 becomes the integer 3, while 2.5 stays a double. The size limit, half the int64_t range,
// keeps the cast defined; a larger whole number such as 1e19 also stays a double.
nlohmann::ordered_json jsonNumber(double number) {
    // Counts and levels read better as 3 than 3.0.
    if (std::isfinite(number) && std::trunc(number) == number &&
        std::fabs(number) <= static_cast<double>(std::numeric_limits<int64_t>::max() / 2))
        return static_cast<int64_t>(number);
    return number;
}

// Uses ordered_json so that keys come out in the order they were added. A parameter name given
// twice appears once, with the later value.
nlohmann::ordered_json toJson(const AnalyticsEvent& event) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& [name, value] : event.params) {
        if (const auto* text = std::get_if<std::string>(&value))
            params[name] = *text;
        else
            params[name] = jsonNumber(std::get<double>(value));
    }
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["event"] = event.name;
    line["params"] = std::move(params);
    return line;
}

std::string utcNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    // The milliseconds within the second: 1714564800250 since the epoch gives 250, written as
    // ".250Z".
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    const size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    // Continues at offset n, over the terminator strftime left after the seconds.
    std::snprintf(text + n, sizeof text - n, ".%03dZ", static_cast<int>(millis));
    return text;
}

} // namespace

std::optional<std::string_view> AnalyticsEvent::text(std::string_view param) const {
    for (const auto& [name, value] : params)
        if (name == param) {
            // The first parameter of that name decides; one of the other kind ends the search with
            // nothing.
            if (const auto* t = std::get_if<std::string>(&value)) return std::string_view(*t);
            return std::nullopt;
        }
    return std::nullopt;
}

std::optional<double> AnalyticsEvent::number(std::string_view param) const {
    for (const auto& [name, value] : params)
        if (name == param) {
            if (const auto* n = std::get_if<double>(&value)) return *n;
            return std::nullopt;
        }
    return std::nullopt;
}

std::string analyticsJsonLine(const AnalyticsEvent& event) {
    return toJsonText(toJson(event));
}

EventLog::EventLog(std::filesystem::path file, int session) : path_(std::move(file)), session_(session) {
    if (path_.empty()) return;
    std::error_code ec;
    // An error in making the folder is not checked here, because the open below then fails and
    // reports it.
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
    out_.open(path_, std::ios::out | std::ios::app | std::ios::binary);
    if (!out_) fail("cannot open it for appending");
}

std::vector<std::string> EventLog::names() const {
    std::vector<std::string> out;
    out.reserve(events_.size());
    for (const AnalyticsEvent& e : events_)
        out.push_back(e.name);
    return out;
}

void EventLog::add(AnalyticsEvent event) {
    const AnalyticsEvent& kept = events_.emplace_back(std::move(event));
    // No file was given, or an earlier write failed: the event stays in memory only.
    if (!out_.is_open() || !fileError_.empty()) return;

    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["time"] = utcNow();
    line["session"] = session_;
    nlohmann::ordered_json body = toJson(kept);
    // Time and session were added first, so they lead the line, followed by the event's own keys.
    for (auto& [key, value] : body.items())
        line[key] = std::move(value);
    out_ << toJsonText(line) << '\n';
    // Flushing per event brings a write error out now, at the check below, instead of some events
    // later.
    out_.flush();
    if (!out_) fail("writing an event failed");
}

void EventLog::fail(std::string message) {
    fileError_ = "event log " + path_.string() + ": " + message + "; events are kept in memory only";
    logError(fileError_);
}

} // namespace engine
