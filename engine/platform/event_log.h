#pragma once
// Where a local analytics or attribution backend keeps what it was told: every
// event in memory (tests read them back) and, when given a file, each one
// appended as a compact JSON line with the time and the session it belongs to:
//     {"time":"2024-05-01T12:00:00.250Z","session":3,"event":"AdPaid","params":{"LevelNo":3}}
// A file that cannot be opened or written is logged once, naming it; the
// events are still kept in memory.
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// An event as a backend keeps it.
struct AnalyticsEvent {
    using Value = std::variant<std::string, double>;

    std::string name;
    std::vector<std::pair<std::string, Value>> params; // in the order given

    // The parameter's text or number; nothing when absent or of the other kind.
    std::optional<std::string_view> text(std::string_view param) const;
    std::optional<double> number(std::string_view param) const;
};

// The event as one compact JSON object (no time): {"event":...,"params":{...}}.
// Whole numbers are written without a fraction.
std::string analyticsJsonLine(const AnalyticsEvent& event);

class EventLog {
public:
    // Memory only.
    EventLog() = default;
    // Also appends to `file` (its folder is made when missing; empty: memory
    // only); every line carries `session`.
    EventLog(std::filesystem::path file, int session);
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    void add(AnalyticsEvent event);

    const std::vector<AnalyticsEvent>& events() const { return events_; }
    // Names in order, for tests that only care which events came.
    std::vector<std::string> names() const;
    void clear() { events_.clear(); }

    const std::filesystem::path& file() const { return path_; }
    int session() const { return session_; }
    // Why the file is not being written; empty while it is (or without a file).
    const std::string& fileError() const { return fileError_; }

private:
    void fail(std::string message);

    std::vector<AnalyticsEvent> events_;
    std::filesystem::path path_;
    int session_ = 1;
    std::ofstream out_;
    std::string fileError_;
};

} // namespace engine
