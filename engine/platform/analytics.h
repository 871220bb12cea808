#pragma once
// Analytics: named events with string or number parameters, handed to
// whatever service stands behind the interface. The game is never told
// whether an event arrived; logging never fails towards the caller.
//
// The local backend keeps every event in memory (tests read them back) and,
// when given a file, appends each one as a compact JSON line (event_log.h):
//     {"time":"2024-05-01T12:00:00.250Z","session":1,"event":"T_Door_Unlocked0","params":{}}
// The design events and the ad events share this one sink and tell their
// events apart by name and parameters.
#include <concepts>
#include <filesystem>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/platform/event_log.h"

namespace engine {

// One parameter of a call; views into the caller's text, copied by the backend.
struct AnalyticsParam {
    AnalyticsParam(std::string_view name, std::string_view text) : name(name), value(text) {}
    AnalyticsParam(std::string_view name, const char* text) : name(name), value(std::string_view(text)) {}
    template <class N>
    requires std::is_arithmetic_v<N> AnalyticsParam(std::string_view name, N number)
        : name(name), value(static_cast<double>(number)) {}

    std::string_view name;
    std::variant<std::string_view, double> value;
};

class Analytics {
public:
    virtual ~Analytics() = default;

    void logEvent(std::string_view name, std::initializer_list<AnalyticsParam> params = {}) {
        record(name, std::span<const AnalyticsParam>(params.begin(), params.size()));
    }
    void logEvent(std::string_view name, std::span<const AnalyticsParam> params) { record(name, params); }

protected:
    virtual void record(std::string_view name, std::span<const AnalyticsParam> params) = 0;
};

class LocalAnalytics final : public Analytics {
public:
    // Its file in the first set of event files (analytics_files.h).
    static constexpr std::string_view kFileName = "analytics.jsonl";

    // Memory only.
    LocalAnalytics() = default;
    // Also appends each event to `file`, as part of session `session`.
    explicit LocalAnalytics(std::filesystem::path file, int session = 1) : log_(std::move(file), session) {}

    const std::vector<AnalyticsEvent>& events() const { return log_.events(); }
    std::vector<std::string> names() const { return log_.names(); }
    void clear() { log_.clear(); }

    const std::filesystem::path& file() const { return log_.file(); }
    const std::string& fileError() const { return log_.fileError(); }

protected:
    void record(std::string_view name, std::span<const AnalyticsParam> params) override;

private:
    EventLog log_;
};

} // namespace engine
