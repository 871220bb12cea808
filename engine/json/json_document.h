#pragma once
// Text <-> document for everything the game reads as JSON: content files, sound
// definitions, scenario scripts, bot profiles, save exports and the plain
// records it keeps as strings in the SaveStore (upgrade tables, countdown end
// times). Every reader goes through readJson, so every one refuses the same
// texts the same way, with the place:
//   - malformed text;
//   - a number no double can hold (1e400, a 400-digit integer), which the
//     library would otherwise throw past the readers' error handling;
//   - arrays and objects nested deeper than kMaxJsonDepth, which would run the
//     stack out in whatever walks the document recursively later (printing,
//     copying, comparing).
//
// Written compact (no spaces or newlines), members in the order they were added.
// Numbers: integers as integers; floating-point values in their shortest form
// that reads back to the same double ("0.5", "1.0", "1e+20"). A C++ float goes in
// through jsonFloat() so it is written as the float's own shortest form ("0.1",
// not "0.10000000149011612"). NaN and infinities have no JSON form: written null.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Deepest nesting of arrays and objects a reader takes. Our own files stay
// under 20 levels; 256 leaves room for any hand-written document while keeping
// every recursive walk over a document a few hundred frames deep, far from the
// end of even a small thread stack.
inline constexpr int kMaxJsonDepth = 256;

// Where and why a text was refused.
struct JsonError {
    size_t byte = 0;   // characters read when the reader stopped; the last one is where it stopped
    size_t line = 1;   // of that character, from 1
    size_t column = 0; // of that character on its line, from 1
    std::string what;  // what is wrong, without the place
    std::string text;  // "parse error at line 3, column 5: " + what
};

enum class JsonComments { Refused, Allowed };

// The document, or nullopt with `error` filled.
std::optional<nlohmann::ordered_json> readJson(std::string_view text, JsonError& error,
                                               JsonComments comments = JsonComments::Refused);
std::optional<nlohmann::json> readUnorderedJson(std::string_view text, JsonError& error,
                                                JsonComments comments = JsonComments::Refused);

std::string toJsonText(const nlohmann::ordered_json& document);

// The document, or nullopt with error (when given) saying where and what is wrong.
std::optional<nlohmann::ordered_json> parseJsonDocument(std::string_view text, std::string* error = nullptr);

// The compact text of `value` for a message: whole when it has at most
// `maxChars` characters, else its first `maxChars` and "...". Never walks
// deeper than the characters it writes, so a huge or deep value costs no more
// than a short one.
std::string jsonExcerpt(const nlohmann::ordered_json& value, size_t maxChars = 60);
std::string jsonExcerpt(const nlohmann::json& value, size_t maxChars = 60);

// The JSON number for a float field: the double nearest to the float's shortest
// decimal form, so toJsonText writes that form.
nlohmann::ordered_json jsonFloat(float value);

} // namespace engine
