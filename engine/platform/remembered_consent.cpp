/*
 * Answers a consent request from the stored choice if there is a valid one, and otherwise from the
 * prompt, whose answer is stored before it is passed on. File trouble goes to the log and never
 * reaches the requester, who gets an error text only when there is no prompt.
 */
#include "engine/platform/remembered_consent.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/log.h"
#include "engine/json/json_document.h"

namespace engine {

// A missing file leaves `error` untouched while a damaged one fills it, so a caller that starts
// with an empty string can tell the two apart.
std::optional<ConsentAnswer> RememberedConsent::remembered(std::string* error) const {
    std::error_code ec;
    if (file_.empty() || !std::filesystem::exists(file_, ec)) return std::nullopt;
    const auto fail = [&](const std::string& why) -> std::optional<ConsentAnswer> {
        if (error) *error = file_.string() + ": " + why;
        return std::nullopt;
    };
    std::ifstream in(file_, std::ios::binary);
    if (!in) return fail("cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    JsonError parseError;
    const std::optional<nlohmann::ordered_json> doc = readJson(text.str(), parseError);
    if (!doc) return fail(parseError.text);
    // The lookup is made only on an object; the end iterator stands in otherwise, and it must not
    // be dereferenced before the checks below.
    const auto ads = doc->is_object() ? doc->find("ads") : doc->end();
    if (!doc->is_object() || ads == doc->end() || !ads->is_string())
        return fail("\"ads\" must be \"allowed\" or \"refused\", in an object like {\"ads\":\"allowed\"}");
    const std::string value = ads->get<std::string>();
    if (value == "allowed") return ConsentAnswer::Allowed;
    if (value == "refused") return ConsentAnswer::Refused;
    return fail("\"ads\" is \"" + value + "\"; it must be \"allowed\" or \"refused\"");
}

bool RememberedConsent::remember(ConsentAnswer answer, std::string& error) const {
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    // Any answer other than Allowed is stored as a refusal, Unknown included.
    doc["ads"] = answer == ConsentAnswer::Allowed ? "allowed" : "refused";
    std::error_code ec;
    // A failure here is not checked, because opening the temporary file then fails and is
    // reported.
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    // Written beside and renamed over, so a crash never leaves half a file.
    std::filesystem::path temporary = file_;
    temporary += ".new";
    {
        // The inner block closes the stream before the rename, which Windows may refuse for an
        // open file.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << toJsonText(doc) << "\n";
        // Flushing brings out buffered write errors, and a failed open is caught here too.
        if (!out.flush()) {
            error = temporary.string() + ": cannot be written";
            return false;
        }
    }
    std::filesystem::rename(temporary, file_, ec);
    if (ec) {
        error = file_.string() + ": cannot be written (" + ec.message() + ")";
        return false;
    }
    return true;
}

void RememberedConsent::request(bool underAgeOfConsent, Done done) {
    std::string error;
    if (std::optional<ConsentAnswer> choice = remembered(&error)) {
        if (done) done(*choice, {});
        return;
    }
    if (!error.empty()) logWarning("consent: " + error + "; the player is asked again");
    if (!prompt_) {
        if (done) done(ConsentAnswer::Unknown, "there is nobody to ask for consent");
        return;
    }
    // The callback holds `this`, so this object must outlive an open question.
    prompt_->ask(underAgeOfConsent, [this, done = std::move(done)](bool allowed) {
        const ConsentAnswer answer = allowed ? ConsentAnswer::Allowed : ConsentAnswer::Refused;
        std::string writeError;
        if (!file_.empty() && !remember(answer, writeError))
            logWarning("consent: " + writeError + "; the choice counts for this run only");
        if (done) done(answer, {});
    });
}

} // namespace engine
