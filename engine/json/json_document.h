#pragma once
// Text <-> document for the plain records the game keeps as strings in the
// SaveStore (upgrade tables, countdown end times).
//
// Written compact (no spaces or newlines), members in the order they were added.
// Numbers: integers as integers; floating-point values in their shortest form
// that reads back to the same double ("0.5", "1.0", "1e+20"). A C++ float goes in
// through jsonFloat() so it is written as the float's own shortest form ("0.1",
// not "0.10000000149011612"). NaN and infinities have no JSON form: written null.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace engine {

std::string toJsonText(const nlohmann::ordered_json& document);

// The document, or nullopt with error (when given) saying where and what is wrong.
std::optional<nlohmann::ordered_json> parseJsonDocument(std::string_view text, std::string* error = nullptr);

// The JSON number for a float field: the double nearest to the float's shortest
// decimal form, so toJsonText writes that form.
nlohmann::ordered_json jsonFloat(float value);

} // namespace engine
