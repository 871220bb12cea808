#pragma once
// The player's consent, asked once and remembered by the platform layer in a
// small file of the config directory ({"ads":"allowed"} or {"ads":"refused"}).
// A start with a remembered choice answers at once; the first start (or one
// whose file is gone or damaged) asks through the prompt, the window's
// dialog, and writes the answer down before passing it on.
//
// A file that cannot be read is named in the log and the player is asked
// again; one that cannot be written is named too, and the answer still
// counts for this run.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/platform/consent.h"

namespace engine {

class ConsentPrompt {
public:
    // `answered(allowed)` runs once, on the main thread.
    using Answered = std::function<void(bool allowed)>;

    virtual ~ConsentPrompt() = default;
    virtual void ask(bool underAgeOfConsent, Answered answered) = 0;
};

class RememberedConsent final : public Consent {
public:
    // Null `prompt`: nobody to ask, so an unremembered choice is Unknown. An
    // empty `file` remembers nothing: the player is asked at every start.
    RememberedConsent(std::filesystem::path file, ConsentPrompt* prompt)
        : file_(std::move(file)), prompt_(prompt) {}

    void request(bool underAgeOfConsent, Done done) override;

    // The remembered choice: Allowed or Refused, or nothing (none yet, or an
    // unreadable file, in which case `error` says what is wrong with it).
    std::optional<ConsentAnswer> remembered(std::string* error = nullptr) const;
    // False with `error` when the file could not be written.
    bool remember(ConsentAnswer answer, std::string& error) const;

    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    ConsentPrompt* prompt_;
};

} // namespace engine
