#pragma once

// The one place that adds, subtracts, compares and shows money. Money can grow far beyond any
// machine integer, so amounts are decimal digit strings (see Money.h).
//
// Reading operands: every operation reads a character that is not a decimal digit as the digit 0,
// and a position beyond an operand's end as 0 ("1a2" + "0" = "102").
//
// Results: Money results are money values (digits only, no leading zeros, zero is "0") and never
// exceed the cap value, 96 nines; a result that would be larger is the cap value. For the sums the
// game makes that is the designed cap; for the other operations it can only happen with operands
// that are not money values.
//
// Add, Subtract, GreateNumberCheck and ConvertedCurrency work in fixed buffers: no heap.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/economy/Money.h"

namespace Currency {

class CurrencyData {
public:
    // Display suffixes: currencySuffix[k - 1] is shown for values of 3k + 1 to 3k + 3 digits.
    static constexpr std::array<std::string_view, 31> currencySuffix = {
        "K",  "M",  "B",  "T",  "Q",  "AA", "BB", "CC", "DD", "EE", "FF", "GG", "HH", "II", "JJ", "KK",
        "LL", "MM", "NN", "OO", "PP", "QQ", "RR", "SS", "TT", "UU", "VV", "WW", "XX", "YY", "ZZ"};

    // 96 nines.
    static Money capValue();

    // A + B, or the cap value when the sum has more than 96 digits.
    static Money AddCurrency(std::string_view A, std::string_view B);

    // A - B. Money never goes negative: when B > A the result is "0".
    static Money SubtractCurrency(std::string_view A, std::string_view B);

    // A >= B, compared by value: leading zeros do not count, so "007" >= "7" and "" >= "0".
    static bool GreateNumberCheck(std::string_view A, std::string_view B);

    // Display text: up to three digits as they are; otherwise the leading group, a point, the next
    // digit (truncated, never rounded), a space and the suffix ("1234" shows "1.2 K"). Text longer
    // than 96 characters shows as the cap value does ("999.9 ZZ").
    static MoneyText ConvertedCurrency(std::string_view s);

    // num1 * num2, up to 192 digits; a longer product is 192 nines.
    static WideMoney multiply(std::string_view num1, std::string_view num2);

    // number / divisor rounded down. A divisor below 1 gives "0".
    static Money DivideValue(std::string_view number, std::int64_t divisor);

    static std::string Reverse(std::string_view s);

    // s without its leading '0' characters, "0" when nothing remains; other characters are kept.
    static Money RemoveUnnecessaryZero(std::string_view s);

    // The money value a stored balance denotes, whatever the text holds (letters, spaces, a sign,
    // leading zeros, too many digits, nothing): non-digits read as 0, leading zeros are dropped,
    // empty is "0", and anything above 96 nines is the cap value. The wallet reads its stored
    // balance through this.
    static Money NormalizeStored(std::string_view text);
};

} // namespace Currency
