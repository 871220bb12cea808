#pragma once
// An end moment as the stored countdowns keep it: one string member holding
// the signed decimal text of the 64-bit date value (100-nanosecond ticks since
// 0001-01-01 in UTC, with the top bit set as for a local time, so negative),
// stored as compact JSON: {"_DateTimeLimit":"-8584..."}.
//
// Everything relative is measured against a `now` the caller reads from the
// world's wall clock, so headless games and tests count in game time.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/wall_clock.h"

struct TimeStruct {
    std::string _DateTimeLimit;

    // The 64-bit date value of a moment, and back; nothing for a value that is
    // not such a date (no top bit, or ticks outside years 1 to 9999 or outside
    // what the wall clock can hold). `why` (when given) says which.
    static int64_t toBinary(engine::WallTime moment);
    static std::optional<engine::WallTime> fromBinary(int64_t binary, std::string* why = nullptr);

    static TimeStruct endingAt(engine::WallTime moment);
    // The end moment; nothing when the text is not a date value.
    std::optional<engine::WallTime> end() const;
    // End moment minus `now`, in seconds (negative once past); nothing when unreadable.
    std::optional<double> remainingSeconds(engine::WallTime now) const;

    std::string toJson() const;
    // False, with `error` saying why, for text that is not such a record.
    static bool fromJson(std::string_view json, TimeStruct& out, std::string& error);

    // The record's own operations, each against `now`. An unreadable end
    // moment counts as passed, so a damaged countdown ends instead of hanging.
    void SaveNewDateTimeTarget(engine::WallTime moment) { *this = endingAt(moment); }
    engine::WallTime GetDateTarget() const;
    double GetTotalSeconds(engine::WallTime now) const;
    bool CanBeUsed(engine::WallTime now) const { return GetTotalSeconds(now) <= 0.0; }
    bool CanBeUsedIn(double seconds, engine::WallTime now) const { return seconds >= GetTotalSeconds(now); }
    // Day of the month of the end moment, in the machine's time zone.
    int GetDay() const;
    // The remaining duration's parts, two digits each: "dd:hh:mm", "hh:mm:ss", "mm:ss", "ss".
    std::string GetRemainingTimeStringDays(engine::WallTime now) const;
    std::string GetRemainingTimeStringHours(engine::WallTime now) const;
    std::string GetRemainingTimeString(engine::WallTime now) const;
    std::string GetRemainingTimeOnlySeconds(engine::WallTime now) const;
};
