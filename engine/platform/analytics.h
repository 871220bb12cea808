#pragma once
// Analytics: named events with string or number parameters, handed to
// whatever service stands behind the interface. The game is never told
// whether an event arrived; logging never fails towards the caller.
//
// The local backend keeps every event in memory (tests read them back) and,
// when given a file, appends each one as a compact JSON line:
//     {"time":"2024-05-01T12:00:00.250Z","event":"T_Door_Unlocked0","params":{}}
// The services built on top (design events, progression events, ad reports)
// share this one sink and tell their events apart by name and parameters.
#include <concepts>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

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

// An event as a backend keeps it.
struct AnalyticsEvent {
    using Value = std::variant<std::string, double>;

    std::string name;
    std::vector<std::pair<std::string, Value>> params; // in the order given

    // The parameter's text or number; nothing when absent or of the other kind.
    std::optional<std::string_view> text(std::string_view param) const;
    std::optional<double> number(std::string_view param) const;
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

// The event as one compact JSON object (no time): {"event":...,"params":{...}}.
// Whole numbers are written without a fraction.
std::string analyticsJsonLine(const AnalyticsEvent& event);

class LocalAnalytics final : public Analytics {
public:
    // The file the app puts in the state directory.
    static constexpr std::string_view kFileName = "analytics.jsonl";

    // Memory only.
    LocalAnalytics() = default;
    // Also appends each event to `file` (its folder is made when missing). A
    // file that cannot be opened or written is logged once, naming it; the
    // events are still kept in memory.
    explicit LocalAnalytics(std::filesystem::path file);
    LocalAnalytics(const LocalAnalytics&) = delete;
    LocalAnalytics& operator=(const LocalAnalytics&) = delete;

    const std::vector<AnalyticsEvent>& events() const { return events_; }
    // Names in order, for tests that only care which events came.
    std::vector<std::string> names() const;
    void clear() { events_.clear(); }

    const std::filesystem::path& file() const { return path_; }
    // Why the file is not being written; empty while it is (or without a file).
    const std::string& fileError() const { return fileError_; }

protected:
    void record(std::string_view name, std::span<const AnalyticsParam> params) override;

private:
    void fail(std::string message);

    std::vector<AnalyticsEvent> events_;
    std::filesystem::path path_;
    std::ofstream out_;
    std::string fileError_;
};

} // namespace engine
