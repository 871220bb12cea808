/*
 * Checks how a countdown's end moment is turned into its stored text, read back, and counted down
 * to. Moments go through endingAt and toJson and return through fromJson and end, which must give
 * the same moment to the tick. Bad input has to be refused with a reason and leave the output
 * alone. The current time is passed in as an argument throughout, so the results do not depend on
 * when the tests run.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "game/powerups/TimeStruct.h"

namespace {

using namespace std::chrono_literals;

// Seconds since 1970-01-01T00:00:00Z.
engine::WallTime utc(long long seconds) {
    return engine::WallTime(std::chrono::seconds(seconds));
}
constexpr long long k2026 = 1'767'225'600; // 2026-01-01T00:00:00Z

// The text is the tick count minus 2^63, with one tick being 100 ns. For 1970 that is
// 621355968000000000 - 9223372036854775808 = -8602016068854775808. Ten minutes add 6000000000 to
// the value, and 100 ns add 1.
struct Known {
    const char* moment;
    engine::WallTime at;
    const char* text;
};

// Ticks since 0001-01-01 with the top bit set: the date values a phone's
// local clock stores for these moments.
const Known kKnown[] = {
    {"1970-01-01T00:00:00Z", utc(0), "-8602016068854775808"},
    {"2026-01-01T00:00:00Z", utc(k2026), "-8584343812854775808"},
    {"2026-01-01T00:10:00Z", utc(k2026 + 600), "-8584343806854775808"},
    {"2026-01-01T00:00:00.0000001Z", utc(k2026) + std::chrono::nanoseconds(100), "-8584343812854775807"},
};

TEST(TimeStruct, EncodesKnownMomentsAsTheirDateValuesAndReadsThemBack) {
    for (const Known& k : kKnown) {
        const TimeStruct t = TimeStruct::endingAt(k.at);
        EXPECT_EQ(t._DateTimeLimit, k.text) << k.moment;
        EXPECT_EQ(t.toJson(), std::string("{\"_DateTimeLimit\":\"") + k.text + "\"}") << k.moment;
        TimeStruct back;
        std::string error;
        ASSERT_TRUE(TimeStruct::fromJson(t.toJson(), back, error)) << k.moment << ": " << error;
        // Asserted, since the next line dereferences the optional.
        ASSERT_TRUE(back.end().has_value()) << k.moment;
        EXPECT_EQ(*back.end(), k.at) << k.moment;
    }
}

TEST(TimeStruct, ReadingRefusesWhatIsNotADateValueAndSaysWhy) {
    struct Bad {
        const char* json;
        const char* says;
    };
    // Each row stops at a different check. The smallest 64-bit number has only the top bit set, so
    // it is a proper date with zero ticks, yet it is refused because the wall clock cannot reach
    // back to year 1.
    const Bad bad[] = {
        {"{\"_DateTimeLimit\":\"639028224000000000\"}", "top bit"},      // a UTC tick count
        {"{\"_DateTimeLimit\":\"-1\"}", "years 1 to 9999"},              // every tick bit set
        {"{\"_DateTimeLimit\":\"-9223372036854775808\"}", "wall clock"}, // 0001-01-01
        {"{\"_DateTimeLimit\":\"soon\"}", "not a whole 64-bit number"},
        {"{\"_DateTimeLimit\":\"-12x\"}", "not a whole 64-bit number"},
        {"{\"_DateTimeLimit\":\"\"}", "not a whole 64-bit number"},
        {"{\"_DateTimeLimit\":\"-99999999999999999999\"}", "not a whole 64-bit number"},
        {"{\"_DateTimeLimit\":-8584343812854775808}", "must be a string"},
        {"{\"DateTimeLimit\":\"-8584343812854775808\"}", "no \"_DateTimeLimit\""},
        {"[\"-8584343812854775808\"]", "must be a JSON object"},
        {"{\"_DateTimeLimit\":", "parse error"},
    };
    for (const Bad& b : bad) {
        // A marker value: if a failed read wrote anything to its output, the last check in the
        // loop would notice.
        TimeStruct out{"untouched"};
        std::string error;
        EXPECT_FALSE(TimeStruct::fromJson(b.json, out, error)) << b.json;
        EXPECT_NE(error.find(b.says), std::string::npos) << b.json << " -> " << error;
        EXPECT_EQ(out._DateTimeLimit, "untouched") << b.json;
    }
}

// The end is 105 s away, which is 1 min 45 s. The limit of CanBeUsedIn is inclusive: 105 is enough
// and 104 is not.
TEST(TimeStruct, RemainingTimeCountsToTheEndAndPastIt) {
    const engine::WallTime start = utc(k2026);
    const TimeStruct t = TimeStruct::endingAt(start + 105s); // 1 min 45 s
    EXPECT_DOUBLE_EQ(t.GetTotalSeconds(start), 105.0);
    EXPECT_FALSE(t.CanBeUsed(start));
    EXPECT_EQ(t.GetRemainingTimeOnlySeconds(start), "45") << "only the seconds part";
    EXPECT_EQ(t.GetRemainingTimeString(start), "01:45");
    // 104.5 s are left and the half second is dropped, not rounded up, so the text reads 1:44.
    EXPECT_EQ(t.GetRemainingTimeStringHours(start + 500ms), "00:01:44");
    EXPECT_TRUE(t.CanBeUsedIn(105.0, start));
    EXPECT_FALSE(t.CanBeUsedIn(104.0, start));
    EXPECT_TRUE(t.CanBeUsed(start + 105s)) << "zero left counts as ended";
    EXPECT_DOUBLE_EQ(*t.remainingSeconds(start + 110s), -5.0);

    // The long form shows days, hours and minutes, and leaves out the seconds.
    const TimeStruct far = TimeStruct::endingAt(start + 24h * 3 + 5h + 7min);
    EXPECT_EQ(far.GetRemainingTimeStringDays(start), "03:05:07");

    // Built directly, without fromJson, because the parser would refuse this text.
    const TimeStruct broken{"not a date"};
    EXPECT_FALSE(broken.remainingSeconds(start).has_value());
    EXPECT_TRUE(broken.CanBeUsed(start)) << "a damaged countdown ends rather than hangs";
}

} // namespace
