/*
 * Checks that KeyText, which joins numbers and text into store keys in a fixed buffer, gives the
 * same characters as printf and string joining, and cuts what does not fit. A differing character
 * would make saved values unreachable under their old keys.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>

#include "game/core/KeyText.h"

namespace {

// What the keys were formed with before: printf's "%d".
std::string printed(int n) {
    // The longest int, INT_MIN, needs 11 characters and a terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", n);
    return text;
}

TEST(KeyText, NumbersReadAsPrintfWroteThem) {
    // Covers both sides of changes in digit count, and INT_MIN, whose positive counterpart does
    // not fit an int.
    const int numbers[] = {0,       1,           9,           10,      11,      99,     100,
                           101,     999,         1000,        12345,   -1,      -9,     -10,
                           -100,    -12345,      65535,       1 << 20, 99999,   100000, INT_MAX,
                           INT_MIN, INT_MAX - 1, INT_MIN + 1, 2147483, -2147483};
    for (int n : numbers) {
        KeyText key;
        key.add(n);
        EXPECT_EQ(key.view(), printed(n)) << n;
        EXPECT_EQ(std::string(key.c_str()), printed(n)) << n;
    }
}

TEST(KeyText, StoreKeysComeOutAsBefore) {
    struct Case {
        int environment;
        const char* middle;
        const char* member;
        int id;
    };
    // The last case, for example, must read 0Remaining_PriceMassageChairs123456; empty middles and
    // negative numbers add no separator.
    const Case cases[] = {
        {0, "", "CuttingChairs", 1},        {1, "Remaining_Price", "WashChairs", 2},
        {0, "DefaultPrice", "counter", 10}, {12, "", "environment", 0},
        {-1, "", "StorageRoom", -3},        {0, "Remaining_Price", "MassageChairs", 123456}};
    for (const Case& c : cases) {
        KeyText key;
        key.add(c.environment).add(c.middle).add(c.member).add(c.id);
        const std::string old = printed(c.environment) + c.middle + c.member + printed(c.id);
        EXPECT_EQ(key.view(), old);
    }
}

TEST(KeyText, AKeyLongerThanTheBufferIsCutNotOverrun) {
    KeyText key;
    const std::string part(100, 'a');
    // The two parts already fill the buffer, so the number adds nothing.
    key.add(part).add(part).add(INT_MIN);
    EXPECT_EQ(key.view().size(), KeyText::Capacity);
    EXPECT_EQ(key.view(), std::string(KeyText::Capacity, 'a'));
    // The terminator sits just past the Capacity characters, so the storage needs one more place
    // than Capacity.
    EXPECT_EQ(key.c_str()[KeyText::Capacity], '\0');

    KeyText nearlyFull;
    // Three places are left, so -12345 is cut to -12 rather than dropped whole.
    nearlyFull.add(std::string(KeyText::Capacity - 3, 'b')).add(-12345);
    EXPECT_EQ(nearlyFull.view(), std::string(KeyText::Capacity - 3, 'b') + "-12");
}

} // namespace
