#pragma once

// Money values live in fixed buffers so that paying, collecting and showing the balance never touch
// the heap. A Money is a digit string first (most significant digit first, no leading zeros, at most
// 96 digits); all arithmetic on it is in CurrencyData.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>

namespace Currency {

// The largest money value has this many digits (all nines).
inline constexpr std::size_t kMoneyDigits = 96;

// Room beyond the 96 digits so text that is not yet a money value (a stored balance with leading
// zeros, padding or a sign) can be held as written until it is normalised.
inline constexpr std::size_t kMoneyCapacity = 128;

// Products of two money values need up to twice the digits.
inline constexpr std::size_t kWideMoneyDigits = 2 * kMoneyDigits;

// Text of at most Capacity characters, kept inline and NUL-terminated. Text longer than Capacity is
// cut to its first Capacity characters; Money replaces that rule with one that keeps the value.
template <std::size_t Capacity> class FixedText {
    static_assert(Capacity <= 255, "size is kept in one byte");

public:
    FixedText() = default;
    FixedText(std::string_view text) { assign(text.substr(0, Capacity)); }
    FixedText(const char* text) : FixedText(text ? std::string_view(text) : std::string_view()) {}

    static constexpr std::size_t capacity() { return Capacity; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    char operator[](std::size_t i) const { return data_[i]; }

    std::string_view view() const { return {data_, size_}; }
    operator std::string_view() const { return view(); }
    const char* c_str() const { return data_; }
    std::string str() const { return std::string(view()); }

    friend bool operator==(const FixedText& a, std::string_view b) { return a.view() == b; }
    friend std::ostream& operator<<(std::ostream& out, const FixedText& t) { return out << t.view(); }

protected:
    // text.size() <= Capacity
    void assign(std::string_view text) {
        for (std::size_t i = 0; i < text.size(); ++i)
            data_[i] = text[i];
        size_ = static_cast<std::uint8_t>(text.size());
        data_[size_] = '\0';
    }

private:
    // Zero-filled so equal values are equal byte for byte (state hashes read them raw).
    char data_[Capacity + 1] = {};
    std::uint8_t size_ = 0;
};

// Capacity rule: text that fits (up to kMoneyCapacity characters) is kept exactly as written. Longer
// text can only be a padded or over-long number, so it is kept as the money value it denotes
// (CurrencyData::NormalizeStored: non-digits read as 0, leading zeros dropped, at most 96 nines);
// it is never cut, which could turn a large balance into a small one.
class Money : public FixedText<kMoneyCapacity> {
public:
    Money() : FixedText("0") {}
    Money(std::string_view text);
    Money(const char* text) : Money(text ? std::string_view(text) : std::string_view()) {}
};

// Result of CurrencyData::multiply: up to 192 digits.
using WideMoney = FixedText<kWideMoneyDigits>;

// Display text of a money value, such as "999.9 ZZ".
using MoneyText = FixedText<15>;

} // namespace Currency
