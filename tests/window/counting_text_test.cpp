// The money counter's count-up: a higher text is reached over a short time,
// never overshot, in the text's own units; anything else is drawn at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>

#include "engine/ui_draw/counting_text.h"

namespace {

using engine::CountingText;

constexpr float kFrame = 1.0f / 60.0f;

struct CountCase {
    const char* name;
    const char* from;
    const char* to;
    bool counts; // the first frame after the change draws something below `to`
    friend void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }
};

class CountingTextCases : public ::testing::TestWithParam<CountCase> {};

TEST_P(CountingTextCases, ReachesTheNewTextAndCountsOnlyARiseInTheSameUnits) {
    const CountCase& c = GetParam();
    CountingText counter;
    EXPECT_EQ(counter.advance(c.from, kFrame), c.from) << "the first text is drawn as it is";
    for (int f = 0; f < 60; ++f)
        counter.advance(c.from, kFrame);

    const std::string first(counter.advance(c.to, kFrame));
    if (!c.counts) {
        EXPECT_EQ(first, c.to);
        EXPECT_EQ(counter.pulse(), 0.0f);
        return;
    }
    EXPECT_NE(first, c.to) << "no count-up";
    EXPECT_GT(counter.pulse(), 0.5f) << "a rise pulses";
    // Every frame of the count draws a number between the two, rising, in the new text's form.
    const std::string to = c.to;
    const std::string tail = to.substr(std::min(to.size(), to.find_first_not_of("0123456789.")));
    double last = std::strtod(c.from, nullptr);
    int frames = 1;
    for (std::string drawn = first; drawn != c.to; drawn = std::string(counter.advance(c.to, kFrame))) {
        ASSERT_LT(++frames, 60) << "never reached " << c.to << ", stuck at " << drawn;
        const double value = std::strtod(drawn.c_str(), nullptr);
        EXPECT_GE(value, last) << drawn;
        EXPECT_LE(value, std::strtod(c.to, nullptr)) << drawn;
        EXPECT_EQ(drawn.substr(drawn.size() - tail.size()), tail) << drawn;
        last = value;
    }
    EXPECT_NEAR(frames * kFrame, CountingText::kCountFor, 2.5f * kFrame);
    for (int f = 0; f < 30; ++f)
        EXPECT_EQ(counter.advance(c.to, kFrame), c.to) << "it stays";
    EXPECT_EQ(counter.pulse(), 0.0f) << "the pulse is over";
}

std::string caseName(const ::testing::TestParamInfo<CountCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Texts, CountingTextCases,
                         ::testing::Values(CountCase{"WholeCoins", "20", "565", true},
                                           CountCase{"FromNothing", "0", "15", true},
                                           CountCase{"WithASuffix", "1.2 K", "3.8 K", true},
                                           CountCase{"ThreeDigitsOfASuffix", "100.0 M", "250.5 M", true},
                                           CountCase{"AFallIsAtOnce", "565", "515", false},
                                           CountCase{"ANewSuffixIsAtOnce", "999", "1.0 K", false},
                                           CountCase{"NotANumberIsAtOnce", "Free", "Max", false},
                                           CountCase{"TheSameTextIsNoChange", "42", "42", false}),
                         caseName);

// Money that keeps coming in while the counter counts: the drawing goes on
// from where it is, never back, and ends on the newest text.
TEST(CountingText, ARiseDuringACountGoesOnFromWhatIsDrawn) {
    CountingText counter;
    counter.advance("100", kFrame);
    for (int f = 0; f < 10; ++f)
        counter.advance("200", kFrame);
    const double midway = std::strtod(std::string(counter.shown()).c_str(), nullptr);
    EXPECT_GT(midway, 100.0);
    EXPECT_LT(midway, 200.0);
    const double next = std::strtod(std::string(counter.advance("300", kFrame)).c_str(), nullptr);
    EXPECT_GE(next, midway);
    EXPECT_LT(next, 300.0);
    for (int f = 0; f < 40; ++f)
        counter.advance("300", kFrame);
    EXPECT_EQ(counter.shown(), "300");
}

} // namespace
