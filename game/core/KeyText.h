#pragma once
// A store key formed at the moment of a call from literal names and numbers,
// in a fixed buffer so that forming keys in the frame loop does not allocate.
#include <cstdio>
#include <cstring>
#include <string_view>

class KeyText {
public:
    static constexpr size_t Capacity = 160;

    KeyText() { buffer_[0] = '\0'; }
    explicit KeyText(std::string_view text) : KeyText() { add(text); }

    KeyText& add(std::string_view text) {
        size_t n = text.size() < Capacity - length_ ? text.size() : Capacity - length_;
        std::memcpy(buffer_ + length_, text.data(), n);
        length_ += n;
        buffer_[length_] = '\0';
        return *this;
    }
    // Decimal, no padding.
    KeyText& add(int number) {
        char digits[16];
        int n = std::snprintf(digits, sizeof digits, "%d", number);
        return add(std::string_view(digits, static_cast<size_t>(n)));
    }

    std::string_view view() const { return {buffer_, length_}; }
    operator std::string_view() const { return view(); }
    const char* c_str() const { return buffer_; }

private:
    char buffer_[Capacity + 1];
    size_t length_ = 0;
};
