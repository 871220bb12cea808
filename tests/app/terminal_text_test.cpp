/*
 * Checks that text from outside can be printed without steering the terminal. A table pairs raw
 * strings with their expected showing: printable UTF-8 stays as it is, control characters and
 * malformed bytes become escapes, and so do valid code points that reorder or break a line.
 * Separate tests cover the quoted form and sweep over byte pairs, where showing a text a second
 * time reveals anything left unescaped.
 */
#include "app/terminal_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Shown {
    const char* name;
    std::string text;
    const char* shown;
};

std::vector<Shown> shownCases() {
    using namespace std::string_literals;
    // The s suffix keeps the bytes after an embedded NUL, where a plain literal would end. Some
    // literals are split because a hex escape takes in every hex digit that follows: "\x9b"
    // directly before "2J" would read the 2 as part of the number.
    return {
        {"PlainAscii", "0Remaining_PriceCuttingChairs2", "0Remaining_PriceCuttingChairs2"},
        {"PrintableUtf8", "Ünïcødé ✂ 剪 😀", "Ünïcødé ✂ 剪 😀"},
        {"TitleSequence", "\x1b]0;owned\x07", "\\x1b]0;owned\\x07"},
        {"ColourSequence", "\x1b[31mred\x1b[0m", "\\x1b[31mred\\x1b[0m"},
        {"FakeRow", "a\nCurrency  string  \"999999\"", "a\\nCurrency  string  \"999999\""},
        {"TabAndReturn", "a\tb\rc", "a\\tb\\rc"},
        {"NulAndDel", "a\0b\x7f"s, "a\\x00b\\x7f"},
        {"EveryOtherLowByte", "\x01\x08\x0b\x0c\x1f", "\\x01\\x08\\x0b\\x0c\\x1f"},
        {"Backslash", "C:\\x1b", "C:\\\\x1b"},
        {"StrayBytes", "\xff\xfe", "\\xff\\xfe"},
        {"CutSequence", "ab\xe2\x9c", "ab\\xe2\\x9c"},
        {"LoneContinuation", "\x80z", "\\x80z"},
        {"Overlong", "\xc0\xaf", "\\xc0\\xaf"},
        {"Surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"PastTheLastCodePoint", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
        {"OneByteCsi",
         "\xc2\x9b"
         "2J",
         "\\u009b2J"},
        {"RightToLeftOverride",
         "price \xe2\x80\xae"
         "01",
         "price \\u202e01"},
        {"LineSeparator",
         "a\xe2\x80\xa8"
         "b",
         "a\\u2028b"},
        {"Isolate", "\xe2\x81\xa6x\xe2\x81\xa9", "\\u2066x\\u2069"},
    };
}

class TerminalText : public ::testing::TestWithParam<Shown> {};

TEST_P(TerminalText, ShowsControlsAndBrokenBytesEscaped) {
    EXPECT_EQ(terminalText(GetParam().text), GetParam().shown);
}

// The case name becomes part of the test's name, so it must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Texts, TerminalText, ::testing::ValuesIn(shownCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TerminalTextQuoted, WrapsInTheQuoteAndEscapesIt) {
    EXPECT_EQ(terminalText("say \"hi\"\n", '"'), "\"say \\\"hi\\\"\\n\"");
    EXPECT_EQ(terminalText("", '"'), "\"\"");
    EXPECT_EQ(terminalText("it's", '"'), "\"it's\"") << "only the given quote is escaped";
}

TEST(TerminalTextAnyBytes, NothingPrintedCanSteerTheTerminal) {
    // Every byte value, alone and before others: shown once more, only the
    // backslashes change, so the first showing held nothing left to escape.
    for (int a = 0; a < 256; ++a)
        for (int b : {0x41, 0x80, 0x9b, 0xbf}) {
            const std::string text{static_cast<char>(a), static_cast<char>(b)};
            const std::string shown = terminalText(text);
            // For the bytes 0x01 and 0x41 the first showing is \x01A, and showing that again may
            // only double its backslash.
            std::string backslashesDoubled;
            for (char c : shown)
                backslashesDoubled += c == '\\' ? std::string("\\\\") : std::string(1, c);
            ASSERT_EQ(terminalText(shown), backslashesDoubled) << "bytes " << a << ", " << b;
        }
}

} // namespace
