#pragma once
// Text from a save or a script, made safe to print on a terminal. A stored key
// is anybody's bytes: printed raw, an escape sequence in it can retitle the
// terminal or move the cursor, and a line break can fake rows of a table.
//
// Printable UTF-8 is kept as it is. Shown escaped instead, so every escape
// reads back as the bytes it stands for:
//   \n \t \r             line feed, tab, carriage return
//   \xNN                 any other byte below 0x20, 0x7f, and each byte that is
//                        not part of valid UTF-8
//   \uNNNN               characters that steer a terminal or the text's
//                        direction: C1 controls, line and paragraph separators,
//                        bidirectional embeddings, overrides and isolates
//   \\                   a backslash itself
//   \"                   the quote, when one is given (it wraps the text)
#include <string>
#include <string_view>

std::string terminalText(std::string_view text, char quote = '\0');
