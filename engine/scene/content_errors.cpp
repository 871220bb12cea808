/*
 * Gathers the problems of one content file and supplies the helpers that word them. Callers make a
 * ContentErrors for a file, pass it through reading and checking, and at the end append its lines
 * to a wider list. Parsing reports into the same object, so a null result from the JSON readers
 * comes with a message already added.
 */
#include "engine/scene/content_errors.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/json/json_document.h"

namespace engine {

void ContentErrors::add(std::string_view objectPath, std::string_view field, std::string_view message) {
    std::string line;
    for (std::string_view part : {std::string_view(file_), objectPath, field, message}) {
        if (part.empty()) continue;
        if (!line.empty()) line += ": ";
        line += part;
    }
    addFormatted(std::move(line));
}

void ContentErrors::addFormatted(std::string message) {
    // Counted even when not kept: with a limit of 20 and 23 errors, 20 lines stay and appendTo()
    // ends with "3 more errors not shown".
    ++count_;
    if (kept_.size() < limit_) kept_.push_back(std::move(message));
}

std::vector<std::string> ContentErrors::messages() const {
    std::vector<std::string> out;
    appendTo(out);
    return out;
}

void ContentErrors::appendTo(std::vector<std::string>& out) const {
    out.insert(out.end(), kept_.begin(), kept_.end());
    if (count_ > kept_.size())
        out.push_back(file_ + ": " + std::to_string(count_ - kept_.size()) + " more errors not shown");
}

std::string describeJson(const nlohmann::ordered_json& value) {
    if (value.is_object()) return value.empty() ? "an empty object" : "an object";
    std::string text = jsonExcerpt(value, 40);
    // A long array is told by its size; other long values are cut to 37 bytes plus "...", 40 in
    // all.
    if (value.is_array() && text.size() > 40) return "an array of " + std::to_string(value.size());
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

namespace {

// Levenshtein distance ignoring case, kept in a single row: before step i, row[j] is the distance
// from the first i-1 characters of `a` to the first j of `b`. `diagonal` holds the old row[j-1],
// which the loop has already overwritten. "sped" against "Speed" gives 1, one insertion.
size_t editDistance(std::string_view a, std::string_view b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t up = row[j];
            bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                        std::tolower(static_cast<unsigned char>(b[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[b.size()];
}

} // namespace

std::string didYouMean(std::string_view wrong, const std::vector<std::string_view>& candidates) {
    std::string_view best;
    // One more than the largest distance accepted: a 5-letter word allows 2 edits, a 12-letter
    // word 4. The strict comparison below lets the earlier candidate win a tie.
    size_t bestDistance = std::max<size_t>(2, wrong.size() / 3) + 1;
    for (std::string_view c : candidates) {
        size_t d = editDistance(wrong, c);
        if (d < bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    return best.empty() ? std::string{} : " (did you mean \"" + std::string(best) + "\"?)";
}

std::string contentDisplayPath(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::path cwd = std::filesystem::current_path(ec);
    if (!ec && file.is_absolute()) {
        std::filesystem::path rel = file.lexically_normal().lexically_relative(cwd);
        // A relative path that starts with ".." lies outside the working directory, so the full
        // path is shown instead.
        if (!rel.empty() && *rel.begin() != "..") return rel.generic_string();
    }
    return file.lexically_normal().generic_string();
}

std::optional<nlohmann::ordered_json> parseContentJson(std::string_view text, ContentErrors& errors) {
    JsonError error;
    std::optional<nlohmann::ordered_json> document = readJson(text, error, JsonComments::Allowed);
    if (!document)
        errors.addFormatted(errors.file() + ":" + std::to_string(error.line) + ":" +
                            std::to_string(error.column) + ": malformed JSON: " + error.what);
    return document;
}

std::optional<nlohmann::ordered_json> readContentJson(const std::filesystem::path& file,
                                                      ContentErrors& errors) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        errors.addFormatted(errors.file() + ": cannot be read (missing or not readable)");
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parseContentJson(text.str(), errors);
}

nlohmann::ordered_json jsonNumber(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return static_cast<double>(value);
    *end = '\0';
    // Going through text gives the double nearest to the short decimal: 0.1f prints as "0.1" and
    // is stored as 0.1, where a plain cast would store 0.10000000149. to_chars writes no
    // terminator, so one is set for strtod.
    return std::strtod(buffer, nullptr);
}

} // namespace engine
