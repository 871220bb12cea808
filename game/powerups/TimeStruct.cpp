/*
 * Converts end moments between the wall clock, a 64-bit tick value, its decimal text and a small
 * JSON record. Reading runs through one chain: fromJson and end both use parseLimit, which parses
 * the number and hands it to fromBinary for the range checks. The relative methods build on end:
 * remainingSeconds keeps "unreadable" apart as an empty result, while GetTotalSeconds folds it
 * into 0, and the text methods format that number. The struct keeps only the text, so each query
 * parses it again.
 */
#include "game/powerups/TimeStruct.h"

#include <charconv>
#include <cmath>
#include <ctime>
#include <limits>

#include "engine/json/json_document.h"

namespace {

using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

constexpr uint64_t kLocalBit = uint64_t{1} << 63;
// 0001-01-01 to 1970-01-01, and the last tick of 9999-12-31.
constexpr int64_t kEpochTicks = 621'355'968'000'000'000;
constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

// The remaining duration's whole parts, as a span of time prints them (no sign).
struct Parts {
    long long days, hours, minutes, seconds;
};
Parts partsOf(double remaining) {
    // The fraction is cut toward zero and the sign dropped, so -75.5 gives 75 and prints as 01:15,
    // just as 75.5 does. A caller that must tell a passed moment from a coming one needs
    // GetTotalSeconds or CanBeUsed.
    const long long whole = static_cast<long long>(std::fabs(std::trunc(remaining)));
    // Days are not wrapped; the smaller units are. For 90061 seconds: 1 day, 25 % 24 = 1 hour,
    // 1501 % 60 = 1 minute and 1 second.
    return {whole / 86400, whole / 3600 % 24, whole / 60 % 60, whole % 60};
}

// Pads only; a value of 100 or more keeps all its digits.
std::string twoDigits(long long value) {
    std::string s = std::to_string(value);
    return s.size() < 2 ? "0" + s : s;
}

} // namespace

int64_t TimeStruct::toBinary(engine::WallTime moment) {
    // Rounds down to a whole tick, also before 1970, so a round trip can lose less than 100
    // nanoseconds and never moves the moment later.
    const int64_t ticks = std::chrono::floor<Ticks>(moment.time_since_epoch()).count() + kEpochTicks;
    // The bit is set on the unsigned value; as a signed number the result is then negative, which
    // is why the stored text starts with a minus sign.
    return static_cast<int64_t>(static_cast<uint64_t>(ticks) | kLocalBit);
}

std::optional<engine::WallTime> TimeStruct::fromBinary(int64_t binary, std::string* why) {
    const auto refuse = [&](const char* reason) -> std::optional<engine::WallTime> {
        if (why) *why = reason;
        return std::nullopt;
    };
    if ((static_cast<uint64_t>(binary) & kLocalBit) == 0)
        return refuse("it is not a local date value (its top bit is not set)");
    // With the top bit cleared the ticks cannot be negative, so only the upper limit needs a
    // check.
    const int64_t ticks = static_cast<int64_t>(static_cast<uint64_t>(binary) & ~kLocalBit);
    if (ticks > kMaxTicks) return refuse("its ticks lie outside the years 1 to 9999");
    // The clock counts nanoseconds in 64 bits: about the years 1678 to 2262.
    const Ticks sinceEpoch(ticks - kEpochTicks);
    using Clock = engine::WallTime::duration;
    // Clock units in one tick: 1,000,000,000 / 10,000,000 = 100 for a nanosecond clock.
    constexpr int64_t kPerTick = Clock::period::den / Ticks::period::den;
    // Must come before the duration_cast, which multiplies by kPerTick and would overflow for far
    // dates. Tick 0, the start of year 1, passes the kMaxTicks check but is refused here.
    if (sinceEpoch.count() > std::numeric_limits<int64_t>::max() / kPerTick ||
        sinceEpoch.count() < std::numeric_limits<int64_t>::min() / kPerTick)
        return refuse("its date lies outside the years the wall clock can hold");
    return engine::WallTime(std::chrono::duration_cast<Clock>(sinceEpoch));
}

TimeStruct TimeStruct::endingAt(engine::WallTime moment) {
    return {std::to_string(toBinary(moment))};
}

namespace {

// The date value of `text`, or nothing with `why` set.
std::optional<engine::WallTime> parseLimit(std::string_view text, std::string* why) {
    int64_t binary = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [ptr, ec] = std::from_chars(first, last, binary);
    // from_chars skips no leading spaces, reports numbers too big for 64 bits through ec, and
    // stops at the first foreign character. Comparing ptr with last therefore turns down text such
    // as "12x".
    if (text.empty() || ec != std::errc() || ptr != last) {
        if (why) *why = "\"" + std::string(text) + "\" is not a whole 64-bit number";
        return std::nullopt;
    }
    return TimeStruct::fromBinary(binary, why);
}

} // namespace

std::optional<engine::WallTime> TimeStruct::end() const {
    return parseLimit(_DateTimeLimit, nullptr);
}

std::optional<double> TimeStruct::remainingSeconds(engine::WallTime now) const {
    const std::optional<engine::WallTime> at = end();
    if (!at) return std::nullopt;
    return std::chrono::duration<double>(*at - now).count();
}

std::string TimeStruct::toJson() const {
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    document["_DateTimeLimit"] = _DateTimeLimit;
    return engine::toJsonText(document);
}

// Checks from the outside in: valid JSON, an object, the member present, a string, a usable date.
// Each failure sets error and returns before out is touched, so the caller's old record survives a
// failed read.
bool TimeStruct::fromJson(std::string_view json, TimeStruct& out, std::string& error) {
    engine::JsonError parseError;
    const std::optional<nlohmann::ordered_json> document = engine::readJson(json, parseError);
    if (!document) {
        error = "an end time: " + parseError.text;
        return false;
    }
    if (!document->is_object()) {
        error = "an end time must be a JSON object with \"_DateTimeLimit\", not " +
                engine::jsonExcerpt(*document);
        return false;
    }
    const auto limit = document->find("_DateTimeLimit");
    if (limit == document->end()) {
        error = "an end time has no \"_DateTimeLimit\": " + engine::jsonExcerpt(*document);
        return false;
    }
    if (!limit->is_string()) {
        error = "an end time's \"_DateTimeLimit\" must be a string, not " + engine::jsonExcerpt(*limit);
        return false;
    }
    const std::string text = limit->get<std::string>();
    std::string why;
    if (!parseLimit(text, &why)) {
        error = "an end time's \"_DateTimeLimit\" is not a date value: " + why;
        return false;
    }
    // Keeps the text exactly as read instead of writing the number anew.
    out._DateTimeLimit = text;
    return true;
}

engine::WallTime TimeStruct::GetDateTarget() const {
    // An unreadable text gives the clock's zero moment, so GetDay still returns a day, but one
    // that says nothing about the record.
    return end().value_or(engine::WallTime{});
}

double TimeStruct::GetTotalSeconds(engine::WallTime now) const {
    // Zero is what makes CanBeUsed true for an unreadable text, since it tests for <= 0.
    return remainingSeconds(now).value_or(0.0);
}

int TimeStruct::GetDay() const {
    const std::time_t t = std::chrono::system_clock::to_time_t(GetDateTarget());
    std::tm local{};
    localtime_r(&t, &local);
    return local.tm_mday;
}

// The three formats drop the units they do not show instead of carrying them over. With 3700
// seconds left, GetRemainingTimeString gives "01:40", without the hour.
std::string TimeStruct::GetRemainingTimeStringDays(engine::WallTime now) const {
    const Parts p = partsOf(GetTotalSeconds(now));
    return twoDigits(p.days) + ":" + twoDigits(p.hours) + ":" + twoDigits(p.minutes);
}

std::string TimeStruct::GetRemainingTimeStringHours(engine::WallTime now) const {
    const Parts p = partsOf(GetTotalSeconds(now));
    return twoDigits(p.hours) + ":" + twoDigits(p.minutes) + ":" + twoDigits(p.seconds);
}

std::string TimeStruct::GetRemainingTimeString(engine::WallTime now) const {
    const Parts p = partsOf(GetTotalSeconds(now));
    return twoDigits(p.minutes) + ":" + twoDigits(p.seconds);
}

std::string TimeStruct::GetRemainingTimeOnlySeconds(engine::WallTime now) const {
    return twoDigits(partsOf(GetTotalSeconds(now)).seconds);
}
