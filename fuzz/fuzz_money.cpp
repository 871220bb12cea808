// Money arithmetic on any text: the two operands are the input split at its
// first newline. Every result must be a money value (digits, no leading zero,
// at most 96 digits), and the operations must agree with each other.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/economy/CurrencyData.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

bool isMoney(std::string_view s) {
    if (s.empty() || s.size() > 96) return false;
    if (s.size() > 1 && s[0] == '0') return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Currency::CurrencyData;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t cut = input.find('\n');
    const std::string_view a = input.substr(0, cut);
    const std::string_view b = cut == std::string_view::npos ? std::string_view() : input.substr(cut + 1);

    const Currency::Money sum = CurrencyData::AddCurrency(a, b);
    const Currency::Money difference = CurrencyData::SubtractCurrency(a, b);
    check(isMoney(sum.view()));
    check(isMoney(difference.view()));
    const Currency::Money na = CurrencyData::NormalizeStored(a);
    const Currency::Money nb = CurrencyData::NormalizeStored(b);
    check(isMoney(na.view()) && isMoney(nb.view()));
    // On money values: a + b >= a, and (a + b) - b == a unless the sum was capped.
    const Currency::Money s = CurrencyData::AddCurrency(na.view(), nb.view());
    check(CurrencyData::GreateNumberCheck(s.view(), na.view()));
    if (s.view() != CurrencyData::capValue().view())
        check(CurrencyData::SubtractCurrency(s.view(), nb.view()).view() == na.view());
    (void)CurrencyData::ConvertedCurrency(a);
    (void)CurrencyData::multiply(a, b);
    (void)CurrencyData::DivideValue(a, static_cast<int64_t>(b.size()) - 3);
    (void)CurrencyData::RemoveUnnecessaryZero(a);
    return 0;
}
