#include "game/economy/CurrencyData.h"

#include <algorithm>
#include <cstddef>

// Add and Subtract walk the digits from the units up, as long-hand arithmetic does, but keep only
// the lowest 96 result digits: any non-zero digit above them means the result is beyond the cap.
// That gives the exact result for operands of any length without a buffer sized by the input.

namespace Currency {
namespace {

int digitOf(char c) {
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

// Digit at position i counted from the units (position 0); beyond the end reads as 0.
int digitFromUnits(std::string_view s, std::size_t i) {
    return i < s.size() ? digitOf(s[s.size() - 1 - i]) : 0;
}

// The part of s that carries its value: everything after the leading characters that read as 0.
std::string_view significant(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && digitOf(s[i]) == 0)
        ++i;
    return s.substr(i);
}

// Turns digits collected units-first into a money value.
Money fromUnitsFirst(const char* unitsFirst, std::size_t count) {
    while (count > 0 && unitsFirst[count - 1] == '0')
        --count;
    if (count == 0) return Money("0");
    char text[kMoneyDigits];
    for (std::size_t i = 0; i < count; ++i)
        text[i] = unitsFirst[count - 1 - i];
    return Money(std::string_view(text, count));
}

template <std::size_t Digits> std::string_view nines() {
    static constexpr auto text = [] {
        std::array<char, Digits> t{};
        t.fill('9');
        return t;
    }();
    return {text.data(), text.size()};
}

} // namespace

Money CurrencyData::capValue() {
    return Money(nines<kMoneyDigits>());
}

Money CurrencyData::AddCurrency(std::string_view A, std::string_view B) {
    // One position more than the longer operand takes the last carry, which is why the final
    // carry out is always 0.
    const std::size_t n = std::max(A.size(), B.size()) + 1;
    char digits[kMoneyDigits];
    bool beyondCap = false;
    int carry = 0;
    for (std::size_t i = 0; i < n; ++i) {
        int t = digitFromUnits(A, i) + digitFromUnits(B, i) + carry;
        // Branch-free: with real balances the carry is a coin toss.
        carry = static_cast<int>(t > 9);
        t -= 10 * carry;
        if (i < kMoneyDigits)
            digits[i] = static_cast<char>('0' + t);
        else if (t != 0)
            beyondCap = true;
    }
    if (beyondCap) return capValue();
    return fromUnitsFirst(digits, std::min(n, kMoneyDigits));
}

Money CurrencyData::SubtractCurrency(std::string_view A, std::string_view B) {
    const std::size_t n = std::max(A.size(), B.size());
    char digits[kMoneyDigits];
    bool beyondCap = false;
    int borrow = 0;
    for (std::size_t i = 0; i < n; ++i) {
        int t = digitFromUnits(A, i) - borrow - digitFromUnits(B, i);
        borrow = static_cast<int>(t < 0);
        t += 10 * borrow;
        if (i < kMoneyDigits)
            digits[i] = static_cast<char>('0' + t);
        else if (t != 0)
            beyondCap = true;
    }
    // A borrow left over means B > A; dropping it would leave A - B + 10^n, a large wrong balance.
    // Money never goes negative, so it saturates at zero.
    if (borrow) return Money("0");
    if (beyondCap) return capValue();
    return fromUnitsFirst(digits, std::min(n, kMoneyDigits));
}

bool CurrencyData::GreateNumberCheck(std::string_view A, std::string_view B) {
    // Comparing the significant parts keeps "007" equal to "7"; for money values this is the plain
    // length-then-digits comparison.
    const std::string_view a = significant(A);
    const std::string_view b = significant(B);
    if (a.size() != b.size()) return a.size() > b.size();
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i]) continue;
        const int da = digitOf(a[i]);
        const int db = digitOf(b[i]);
        if (da != db) return da > db;
    }
    return true;
}

MoneyText CurrencyData::ConvertedCurrency(std::string_view s) {
    // The suffix table ends at 96 digits.
    if (s.size() > kMoneyDigits) s = nines<kMoneyDigits>();
    const std::size_t len = s.size();
    const std::size_t k = len == 0 ? 0 : (len - 1) / 3;
    if (k < 1) return MoneyText(s);
    std::size_t h = len % 3;
    if (h == 0) h = 3;
    const std::string_view suffix = currencySuffix[k - 1];
    char text[MoneyText::capacity()];
    std::size_t n = 0;
    for (std::size_t i = 0; i < h; ++i)
        text[n++] = s[i];
    text[n++] = '.';
    text[n++] = s[h];
    text[n++] = ' ';
    for (char c : suffix)
        text[n++] = c;
    return MoneyText(std::string_view(text, n));
}

WideMoney CurrencyData::multiply(std::string_view num1, std::string_view num2) {
    const std::string_view a = significant(num1);
    const std::string_view b = significant(num2);
    if (a.empty() || b.empty()) return WideMoney("0");
    // A product has len1 + len2 - 1 or len1 + len2 digits; one entry more than the result can hold
    // tells which.
    constexpr std::size_t kEntries = kWideMoneyDigits + 1;
    if (a.size() + b.size() > kEntries) return WideMoney(nines<kWideMoneyDigits>());
    int entries[kEntries] = {};
    for (std::size_t i = 0; i < a.size(); ++i) {
        const int d1 = digitFromUnits(a, i);
        int carry = 0;
        for (std::size_t j = 0; j < b.size(); ++j) {
            const int t = d1 * digitFromUnits(b, j) + entries[i + j] + carry;
            entries[i + j] = t % 10;
            carry = t / 10;
        }
        if (carry != 0) entries[i + b.size()] += carry;
    }
    std::size_t top = a.size() + b.size();
    while (top > 0 && entries[top - 1] == 0)
        --top;
    if (top == 0) return WideMoney("0");
    if (top > kWideMoneyDigits) return WideMoney(nines<kWideMoneyDigits>());
    char text[kWideMoneyDigits];
    for (std::size_t i = 0; i < top; ++i)
        text[i] = static_cast<char>('0' + entries[top - 1 - i]);
    return WideMoney(std::string_view(text, top));
}

Money CurrencyData::DivideValue(std::string_view number, std::int64_t divisor) {
    if (divisor < 1) return Money("0");
    const std::string_view digits = significant(number);
    // The running remainder stays below 10 * divisor, which can pass 64 bits.
    using Wide = unsigned __int128;
    const Wide d = static_cast<Wide>(divisor);
    Wide r = 0;
    std::size_t next = 0;
    while (next < digits.size() && r < d)
        r = r * 10 + digitOf(digits[next++]);
    if (r < d) return Money("0");
    // The first quotient digit is not 0, so the quotient has exactly this many digits.
    const std::size_t quotientDigits = digits.size() - next + 1;
    if (quotientDigits > kMoneyDigits) return capValue();
    char text[kMoneyDigits];
    std::size_t n = 0;
    for (;;) {
        text[n++] = static_cast<char>('0' + static_cast<int>(r / d));
        if (next == digits.size()) break;
        r = (r % d) * 10 + digitOf(digits[next++]);
    }
    return Money(std::string_view(text, n));
}

std::string CurrencyData::Reverse(std::string_view s) {
    return std::string(s.rbegin(), s.rend());
}

Money CurrencyData::RemoveUnnecessaryZero(std::string_view s) {
    const std::size_t first = s.find_first_not_of('0');
    if (first == std::string_view::npos) return Money("0");
    return Money(s.substr(first));
}

Money CurrencyData::NormalizeStored(std::string_view text) {
    const std::string_view digits = significant(text);
    if (digits.empty()) return Money("0");
    if (digits.size() > kMoneyDigits) return capValue();
    char value[kMoneyDigits];
    for (std::size_t i = 0; i < digits.size(); ++i)
        value[i] = static_cast<char>('0' + digitOf(digits[i]));
    return Money(std::string_view(value, digits.size()));
}

} // namespace Currency
