#pragma once
// What went wrong in one content file, in the form designers can act on:
//     content/scenes/Gameplay.json: Env0/Chairs/Cut1: Chair_System.TimeOfCutting: expected a number, got
//     "fast"
// Loading collects every error of a file (up to a limit) instead of stopping
// at the first, so one run shows what to fix.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

inline constexpr size_t kMaxErrorsPerFile = 20;

class ContentErrors {
public:
    explicit ContentErrors(std::string file, size_t limit = kMaxErrorsPerFile)
        : file_(std::move(file)), limit_(limit) {}

    const std::string& file() const { return file_; }

    // "file: objectPath: field: message"; empty parts are left out.
    void add(std::string_view objectPath, std::string_view field, std::string_view message);
    // A message already in its final form.
    void addFormatted(std::string message);

    bool empty() const { return count_ == 0; }
    // All of them, also those past the limit that are not kept.
    size_t count() const { return count_; }

    // The messages kept, and a last line saying how many more there were.
    std::vector<std::string> messages() const;
    void appendTo(std::vector<std::string>& out) const;

private:
    std::string file_;
    size_t limit_;
    size_t count_ = 0;
    std::vector<std::string> kept_;
};

// A short form of a value for "got ..." in messages.
std::string describeJson(const nlohmann::ordered_json& value);

// " (did you mean \"X\"?)" when one of the candidates is a likely typo of
// `wrong`; empty otherwise.
std::string didYouMean(std::string_view wrong, const std::vector<std::string_view>& candidates);

// The path to show for a content file: relative to the working directory when
// it lies below it ("content/scenes/Gameplay.json"), else as given.
std::string contentDisplayPath(const std::filesystem::path& file);

// A JSON document (comments allowed); on bad syntax adds
// "file:line:column: malformed JSON: ..." and returns nullopt.
std::optional<nlohmann::ordered_json> parseContentJson(std::string_view text, ContentErrors& errors);
// Reads and parses a file; a missing or unreadable file is an error too.
std::optional<nlohmann::ordered_json> readContentJson(const std::filesystem::path& file,
                                                      ContentErrors& errors);

// A float as the JSON number of its shortest decimal form (0.1f -> 0.1).
nlohmann::ordered_json jsonNumber(float value);

} // namespace engine
