#pragma once
// A store key formed at the moment of a call from literal names and numbers,
// in a fixed buffer so that forming keys in the frame loop does not allocate.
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
    // Decimal, no padding; digits written backwards into a small buffer (the
    // most negative int included: its magnitude is taken unsigned).
    KeyText& add(int number) {
        char digits[12];
        char* end = digits + sizeof digits;
        char* at = end;
        unsigned magnitude = number < 0 ? 0u - static_cast<unsigned>(number) : static_cast<unsigned>(number);
        do {
            *--at = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        if (number < 0) *--at = '-';
        return add(std::string_view(at, static_cast<size_t>(end - at)));
    }

    std::string_view view() const { return {buffer_, length_}; }
    operator std::string_view() const { return view(); }
    const char* c_str() const { return buffer_; }

private:
    char buffer_[Capacity + 1];
    size_t length_ = 0;
};
