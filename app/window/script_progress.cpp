#include "script_progress.h"

#include <nlohmann/json.hpp>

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
    if (muted_) {
        line_.clear();
        return;
    }
    out_ << line_ << '\n' << std::flush;
    if (done_ < commands_) {
        ++done_;
        const nlohmann::json result = nlohmann::json::parse(line_, nullptr, false);
        if (!result.is_object() || !result.value("ok", false)) failed_ = true;
    }
    line_.clear();
}
