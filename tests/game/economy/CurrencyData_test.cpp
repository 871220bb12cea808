/*
 * Checks money arithmetic done on decimal digit strings, together with the fixed-size types that
 * carry the results. Tables of cases fix the edge behaviour: empty or non-digit text, leading
 * zeros, results below zero and values past 96 digits. Products have a wider limit of 192 digits,
 * so they can exceed what a balance may hold. A seeded random test then compares the string
 * results with 64-bit integers, and another checks that a chain of wallet operations allocates
 * nothing.
 */
#include "game/economy/CurrencyData.h"

#include "tests/support/alloc_counter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <type_traits>

namespace {

using Currency::CurrencyData;
using Currency::Money;

// The largest balance, 10^96 - 1. Sums, differences, quotients and normalized text that would need
// a 97th digit come out as this value.
const std::string kCap(96, '9');

std::string digitsOf(std::uint64_t v) {
    return std::to_string(v);
}

// "1" followed by `zeros` zeros.
std::string powerOfTen(std::size_t zeros) {
    // The result has zeros + 1 digits, so powerOfTen(95) is the longest power that still fits
    // under the 96-digit cap.
    return "1" + std::string(zeros, '0');
}

// Two operands and the exact text expected from them; addition, subtraction and multiplication
// share it. Results are compared as text, so a stray leading zero fails a case even when the value
// is right.
struct BinaryCase {
    std::string a;
    std::string b;
    std::string expected;
};

TEST(CurrencyAdd, SumsCarryAndCap) {
    const BinaryCase cases[] = {
        {"999", "1", "1000"},
        {"0", "0", "0"},
        {"5", "", "5"},
        {"", "", "0"},
        {"1", "999", "1000"},
        {"123", "877", "1000"},
        {"1a2", "0", "102"}, // a non-digit reads as 0
        {"007", "3", "10"},  // leading zeros vanish from the result
        {kCap, "1", kCap},   // 97 digits: capped
        {kCap, kCap, kCap},
        {std::string(95, '9'), "1", powerOfTen(95)}, // 96 digits: not capped
        {std::string(100, '0') + "5", "6", "11"},    // long text, small value
        {std::string(120, '9'), "0", kCap},          // beyond the cap already
    };
    // Both orders must agree, which also covers a longer second operand: "1" + "999" carries past
    // the end of the first text just as "999" + "1" does past its own.
    for (const auto& c : cases) {
        EXPECT_EQ(CurrencyData::AddCurrency(c.a, c.b), c.expected) << c.a << " + " << c.b;
        EXPECT_EQ(CurrencyData::AddCurrency(c.b, c.a), c.expected) << c.b << " + " << c.a;
    }
}

TEST(CurrencySubtract, DifferencesAndBorrow) {
    // Borrowing has to run through zeros: 10000 - 9999 borrows across four places and leaves 1
    // with no leading zeros. The last case has operands of 101 and 100 digits, so capping them
    // before subtracting would give 0 instead of 1.
    const BinaryCase cases[] = {
        {"1000", "1", "999"},
        {"5", "5", "0"},
        {"120", "20", "100"},
        {"5", "", "5"},
        {"", "", "0"},
        {"10000", "9999", "1"},
        {"1a2", "2", "100"},
        {kCap, "0", kCap},
        {kCap, kCap, "0"},
        {powerOfTen(95), "1", std::string(95, '9')},
        {"1" + std::string(100, '0'), std::string(100, '9'), "1"}, // longer than the cap, exact
    };
    for (const auto& c : cases)
        EXPECT_EQ(CurrencyData::SubtractCurrency(c.a, c.b), c.expected) << c.a << " - " << c.b;
}

// Taking more than there is would drop the borrow and leave a large positive balance ("5" - "7"
// would read "8"); money never goes negative instead.
TEST(CurrencySubtract, MoreThanThereIsSaturatesAtZero) {
    const BinaryCase cases[] = {
        {"5", "7", "0"}, {"0", "1", "0"},       {"99", "100", "0"},
        {"", "1", "0"},  {"1000", "1001", "0"}, {std::string(95, '9'), kCap, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CurrencyData::SubtractCurrency(c.a, c.b), c.expected) << c.a << " - " << c.b;
}

TEST(CurrencySubtract, DifferenceAboveTheCapIsTheCap) {
    // 10^100 - 1 is 100 nines, four digits more than a balance can have, so the cap applies to the
    // result of a subtraction too.
    EXPECT_EQ(CurrencyData::SubtractCurrency(powerOfTen(100), "1"), kCap);
}

TEST(CurrencyCompare, AtLeastByValue) {
    struct Case {
        std::string a;
        std::string b;
        bool atLeast;
    };
    // Text length decides the order only once leading zeros are ignored: "007" is longer than "8"
    // but smaller, while "0100" really is above "99". In 123456 against 123465 the fifth digit, 5
    // against 6, settles it.
    const Case cases[] = {
        {"100", "99", true},
        {"99", "100", false},
        {"5", "5", true},
        {"0", "1", false},
        {"1", "0", true},
        {"", "", true},
        {"123456", "123465", false},
        {"123465", "123456", true},
        {kCap, kCap, true},
        {kCap, std::string(95, '9'), true},
        // Not money values: compared by what they denote.
        {"007", "7", true},
        {"7", "007", true},
        {"007", "8", false},
        {"0100", "99", true},
        {"", "0", true},
        {"0", "", true},
        {"1a2", "102", true},
        {"1a2", "103", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CurrencyData::GreateNumberCheck(c.a, c.b), c.atLeast) << c.a << " >= " << c.b;
}

TEST(CurrencyDisplay, TruncatedDigitsAndSuffix) {
    struct Case {
        std::string value;
        std::string shown;
    };
    // The one decimal is cut, not rounded: 1999 shows 1.9 K and 9999999 shows 9.9 M, so the
    // display does not claim more money than there is. Empty text stays empty here, although the
    // arithmetic reads it as 0.
    const Case cases[] = {
        {"0", "0"},
        {"7", "7"},
        {"999", "999"},
        {"", ""},
        {"1000", "1.0 K"},
        {"1234", "1.2 K"},
        {"1999", "1.9 K"},
        {"12345", "12.3 K"},
        {"123456", "123.4 K"},
        {"1234567", "1.2 M"},
        {"9999999", "9.9 M"},
        {powerOfTen(9), "1.0 B"},
        {powerOfTen(12), "1.0 T"},
        {powerOfTen(15), "1.0 Q"},
        {powerOfTen(18), "1.0 AA"},
        {kCap, "999.9 ZZ"},
        // Beyond the table's 96 digits: shown as the cap.
        {std::string(97, '9'), "999.9 ZZ"},
        {powerOfTen(150), "999.9 ZZ"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CurrencyData::ConvertedCurrency(c.value), c.shown) << c.value;
}

TEST(CurrencyDisplay, EverySuffixStartsAtItsThousandPower) {
    // An assertion that stops the test, since the loop indexes the table up to entry 30. Units
    // plus 31 suffixes make 32 groups of three digits, which is the 96 digits of the cap.
    ASSERT_EQ(CurrencyData::currencySuffix.size(), 31u);
    for (std::size_t k = 1; k <= 31; ++k) {
        const std::string_view suffix = CurrencyData::currencySuffix[k - 1];
        EXPECT_EQ(CurrencyData::ConvertedCurrency(powerOfTen(3 * k)), "1.0 " + std::string(suffix)) << k;
        // One less still belongs to the previous group.
        const std::string below(3 * k, '9');
        // For k = 2 the value is 999999, shown as 999.9 with suffix 0, K. For k = 1 it is 999,
        // which has no suffix, and k - 2 would index before the table.
        const std::string shownBelow =
            k == 1 ? "999" : "999.9 " + std::string(CurrencyData::currencySuffix[k - 2]);
        EXPECT_EQ(CurrencyData::ConvertedCurrency(below), shownBelow) << k;
    }
}

TEST(CurrencyDisplay, SuffixTableIsFiveLettersThenDoubledAlphabet) {
    const char* singles[] = {"K", "M", "B", "T", "Q"};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(CurrencyData::currencySuffix[i], singles[i]);
    // The doubled letters follow the five singles, so AA sits at index 5 and starts at 10^18, and
    // ZZ sits at index 30 and starts at 10^93.
    for (std::size_t i = 0; i < 26; ++i)
        EXPECT_EQ(CurrencyData::currencySuffix[5 + i], std::string(2, static_cast<char>('A' + i)));
}

TEST(CurrencyMultiply, LongMultiplication) {
    const BinaryCase cases[] = {
        {"12", "34", "408"},   {"0", "25", "0"},
        {"", "7", "0"},        {"7", "", "0"},
        {"000", "000", "0"},   {"99", "99", "9801"},
        {"1", "1", "1"},       {"123456789", "987654321", "121932631112635269"},
        {"0012", "34", "408"}, {powerOfTen(95), powerOfTen(95), powerOfTen(190)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CurrencyData::multiply(c.a, c.b), c.expected) << c.a << " * " << c.b;
}

TEST(CurrencyMultiply, ProductOfTwoCapsFitsAndLongerIsCapped) {
    // (10^96 - 1)^2 = 10^192 - 2 * 10^96 + 1: 95 nines, an 8, 95 zeros, a 1.
    const std::string square = std::string(95, '9') + "8" + std::string(95, '0') + "1";
    EXPECT_EQ(CurrencyData::multiply(kCap, kCap), square);
    // 10^200 has 201 digits, so the product becomes 192 nines, the largest value of that width,
    // rather than losing its top digits.
    EXPECT_EQ(CurrencyData::multiply(powerOfTen(100), powerOfTen(100)), std::string(192, '9'));
    // Lengths 96 + 97 may still give 192 digits...
    EXPECT_EQ(CurrencyData::multiply(kCap, powerOfTen(96)), kCap + std::string(96, '0'));
    // ...or 193, which is capped.
    EXPECT_EQ(CurrencyData::multiply(powerOfTen(96), powerOfTen(96)), std::string(192, '9'));
}

TEST(CurrencyDivide, RoundsDown) {
    struct Case {
        std::string number;
        std::int64_t divisor;
        std::string expected;
    };
    // Long division can bring down up to ten times the divisor. For 2^63 - 1 that is about 9.2e19,
    // beyond the unsigned 64-bit limit of about 1.8e19, so the 10^30 case fails if the running
    // remainder is kept in 64 bits. A zero or negative divisor gives "0".
    const Case cases[] = {
        {"100", 7, "14"},
        {"99", 2, "49"},
        {"5", 10, "0"},
        {"", 3, "0"},
        {"0", 3, "0"},
        {"10", 10, "1"},
        {"1000", 1, "1000"},
        {"0100", 7, "14"},
        {kCap, 9, std::string(96, '1')},
        {powerOfTen(30), std::numeric_limits<std::int64_t>::max(),
         "108420217248"}, // remainder passes 64 bits
        {"100", 0, "0"},  // no divisor: nothing
        {"100", -5, "0"},
        {powerOfTen(100), 10, kCap}, // quotient beyond the cap
    };
    for (const auto& c : cases)
        EXPECT_EQ(CurrencyData::DivideValue(c.number, c.divisor), c.expected)
            << c.number << " / " << c.divisor;
}

TEST(CurrencyText, ReverseAndLeadingZeros) {
    EXPECT_EQ(CurrencyData::Reverse("12a"), "a21");
    EXPECT_EQ(CurrencyData::Reverse(""), "");
    EXPECT_EQ(CurrencyData::RemoveUnnecessaryZero("000120"), "120");
    EXPECT_EQ(CurrencyData::RemoveUnnecessaryZero("0000"), "0");
    EXPECT_EQ(CurrencyData::RemoveUnnecessaryZero(""), "0");
    // Stripping removes zeros and nothing else: letters stay, unlike in NormalizeStored, where
    // they turn into digits.
    EXPECT_EQ(CurrencyData::RemoveUnnecessaryZero("00ab"), "ab");
}

TEST(CurrencyNormalize, StoredTextBecomesTheValueItDenotes) {
    struct Case {
        std::string stored;
        std::string value;
    };
    // Leading zeros must go before the length is judged: 150 zeros and "42" is 42, not the cap.
    // Leading spaces read as zeros and vanish, while trailing ones shift the value, so "5" with
    // two spaces is 500.
    const Case cases[] = {
        {"", "0"},
        {"0", "0"},
        {"007", "7"},
        {"1a2", "102"},
        {"abc", "0"},
        {"  5", "5"},
        {"5  ", "500"}, // trailing spaces are digits of value 0
        {"-5", "5"},    // the sign is a non-digit like any other
        {"12345", "12345"},
        {kCap, kCap},
        {std::string(97, '9'), kCap},
        {powerOfTen(96), kCap},
        {std::string(200, '7'), kCap},
        {std::string(150, '0') + "42", "42"}, // long only by padding
    };
    for (const auto& c : cases)
        EXPECT_EQ(CurrencyData::NormalizeStored(c.stored), c.value) << c.stored;
}

TEST(Money, HoldsTextInPlace) {
    // Trivially copyable types cannot own heap memory through a copy constructor or destructor,
    // which is what lets balances be passed by value without allocating.
    static_assert(std::is_trivially_copyable_v<Money>);
    static_assert(std::is_trivially_copyable_v<Currency::WideMoney>);
    static_assert(std::is_trivially_copyable_v<Currency::MoneyText>);

    // A default Money is the value zero, not empty text.
    EXPECT_EQ(Money(), "0");
    const Money m("1234");
    const std::string_view view = m;
    EXPECT_EQ(view, "1234");
    EXPECT_EQ(m.str(), "1234");
    EXPECT_STREQ(m.c_str(), "1234");
    EXPECT_EQ(m, Money("1234"));
    EXPECT_FALSE(m == "123");
    const Money copy = m;
    EXPECT_EQ(copy, m);
}

// A Money keeps text that fits as written; text beyond its capacity is kept as the value it
// denotes rather than cut, so an over-long balance cannot turn into a small one.
TEST(Money, TextBeyondCapacityKeepsItsValue) {
    const std::string fits(Money::capacity(), '0');
    EXPECT_EQ(Money(fits), fits);
    EXPECT_EQ(Money("007"), "007");
    EXPECT_EQ(Money(std::string(Money::capacity() + 1, '9')), kCap);
    EXPECT_EQ(Money(std::string(Money::capacity() + 10, '0') + "42"), "42");
}

// The wallet adds, pays, compares and redraws its balance during play: none of that may allocate.
TEST(CurrencyBudget, WalletOperationsDoNotAllocate) {
    if (!testsupport::allocationCounterActive()) GTEST_SKIP() << "allocation counter is off in this build";
    // Built before the scope opens, because the temporary strings of 96 and 95 characters may
    // allocate on their own.
    const Money big(std::string(96, '8'));
    const Money other(std::string(95, '7'));
    testsupport::AllocationScope scope;
    const Money sum = CurrencyData::AddCurrency(big, other);
    const Money difference = CurrencyData::SubtractCurrency(sum, other);
    const bool atLeast = CurrencyData::GreateNumberCheck(difference, other);
    const Currency::MoneyText shown = CurrencyData::ConvertedCurrency(sum);
    const Money loaded = CurrencyData::NormalizeStored(big);
    // Read before the expectations run, so that whatever the test framework allocates is not
    // counted.
    const std::uint64_t allocations = scope.count();
    EXPECT_EQ(allocations, 0u);
    EXPECT_TRUE(atLeast);
    EXPECT_EQ(difference, big);
    // The units give 8 + 7 = 15, the following places 8 + 7 + 1 = 16, and the top digit 8 + 1 = 9,
    // so the sum reads 966...65 and is cut to 966.6.
    EXPECT_EQ(shown, "966.6 ZZ");
    EXPECT_EQ(loaded, big);
}

// Values below 10^18 of every length: the digit-string arithmetic agrees with 64-bit arithmetic.
TEST(CurrencyProperty, AgreesWithMachineIntegers) {
    std::mt19937_64 rng(20240611);
    std::uniform_int_distribution<int> lengthDist(1, 18);
    // Draws the length first, then a value below that power of ten. A single uniform draw below
    // 10^18 would almost never give short numbers.
    auto draw = [&] {
        std::uint64_t limit = 1;
        for (int i = lengthDist(rng); i > 0; --i)
            limit *= 10;
        return std::uniform_int_distribution<std::uint64_t>(0, limit - 1)(rng);
    };
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t a = draw();
        // Every eighth pair is equal and the next differs in the units only: the comparison's
        // full-length walk.
        const std::uint64_t b = i % 8 == 0 ? a : i % 8 == 1 ? a ^ 1 : draw();
        const std::string sa = digitsOf(a);
        const std::string sb = digitsOf(b);
        ASSERT_EQ(CurrencyData::AddCurrency(sa, sb), digitsOf(a + b)) << sa << " + " << sb;
        ASSERT_EQ(CurrencyData::SubtractCurrency(sa, sb), a >= b ? digitsOf(a - b) : "0")
            << sa << " - " << sb;
        ASSERT_EQ(CurrencyData::GreateNumberCheck(sa, sb), a >= b) << sa << " >= " << sb;
        ASSERT_EQ(CurrencyData::GreateNumberCheck(sb, sa), b >= a) << sb << " >= " << sa;
        if (b > 0) {
            ASSERT_EQ(CurrencyData::DivideValue(sa, static_cast<std::int64_t>(b)), digitsOf(a / b));
        }
        // Nine-digit factors keep the reference product below 10^18; full-size operands would
        // overflow the 64-bit multiplication it is checked against.
        const std::uint64_t sa9 = a % 1000000000, sb9 = b % 1000000000;
        ASSERT_EQ(CurrencyData::multiply(digitsOf(sa9), digitsOf(sb9)), digitsOf(sa9 * sb9));
    }
}

} // namespace
