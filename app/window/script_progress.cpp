/*
 * Gathers the characters written to it into lines, passes them on and, until the expected count is
 * reached, reads each line as one command's JSON result. No put area is set, so each character
 * goes through overflow().
 */
#include "script_progress.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/json/json_document.h"

ScriptProgress::int_type ScriptProgress::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char ch = traits_type::to_char_type(c);
    if (ch == '\n')
        endLine();
    else
        line_.push_back(ch);
    return c;
}

void ScriptProgress::endLine() {
    // A muted line is dropped uncounted, so done() stands still from then on.
    if (muted_) {
        line_.clear();
        return;
    }
    out_ << line_ << '\n' << std::flush;
    if (done_ < commands_) {
        ++done_;
        const std::optional<nlohmann::ordered_json> result = engine::parseJsonDocument(line_);
        // A line that is not a JSON object, lacks "ok" or holds anything but true there counts as
        // a failed command.
        const bool ok = result && result->is_object() && result->contains("ok") && (*result)["ok"] == true;
        if (!ok) failed_ = true;
    }
    line_.clear();
}
