#include "terminal_text.h"

#include <cstdint>

namespace {

// The length of the valid UTF-8 sequence at `at` and its code point, or 0 when
// the bytes there are not one (overlong forms, surrogates and code points past
// U+10FFFF are not).
size_t utf8Sequence(std::string_view text, size_t at, char32_t& code) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    for (size_t i = 1; i < length; ++i) {
        const unsigned char b = byte(at + i);
        if (b < (i == 1 ? low : 0x80) || b > (i == 1 ? high : 0xBF)) return 0;
        code = (code << 6) | (b & 0x3F);
    }
    return length;
}

bool steersTerminal(char32_t code) {
    return (code >= 0x80 && code <= 0x9F) ||     // C1 controls, such as the one-byte CSI
           code == 0x2028 || code == 0x2029 ||   // line and paragraph separators
           (code >= 0x202A && code <= 0x202E) || // bidirectional embeddings and overrides
           (code >= 0x2066 && code <= 0x2069);   // bidirectional isolates
}

void appendHex(std::string& out, const char* prefix, uint32_t value, int digits) {
    static const char hex[] = "0123456789abcdef";
    out += prefix;
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        out += hex[(value >> shift) & 0xF];
}

} // namespace

std::string terminalText(std::string_view text, char quote) {
    std::string out;
    out.reserve(text.size() + (quote ? 2 : 0));
    if (quote) out += quote;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (c == '\\' || (quote && c == static_cast<unsigned char>(quote))) {
                out += '\\';
                out += static_cast<char>(c);
            } else if (c == '\n') {
                out += "\\n";
            } else if (c == '\t') {
                out += "\\t";
            } else if (c == '\r') {
                out += "\\r";
            } else if (c < 0x20 || c == 0x7F) {
                appendHex(out, "\\x", c, 2);
            } else {
                out += static_cast<char>(c);
            }
            ++i;
            continue;
        }
        char32_t code = 0;
        const size_t length = utf8Sequence(text, i, code);
        if (length == 0) {
            appendHex(out, "\\x", c, 2); // one stray byte; what follows is read afresh
            ++i;
        } else if (steersTerminal(code)) {
            appendHex(out, "\\u", static_cast<uint32_t>(code), 4);
            i += length;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    if (quote) out += quote;
    return out;
}
