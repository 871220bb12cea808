#pragma once
// The device's consent platform, asked once per process before any outside
// service starts: it updates the consent information, shows its form when one
// is required, and answers whether ads (and the services with them) may run.
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

enum class ConsentAnswer {
    Allowed, // ads may be requested
    Refused, // no outside service may start in this process
    Unknown, // the platform could not tell (an error, or no platform): the
             // services start as if consent had been given
};

class Consent {
public:
    // `message` says what went wrong when the answer is Unknown; empty otherwise.
    using Done = std::function<void(ConsentAnswer answer, std::string_view message)>;

    virtual ~Consent() = default;
    // `underAgeOfConsent` tags the request for a child-directed game. `done`
    // runs once, on the main thread, when the form (if any) was dismissed.
    virtual void request(bool underAgeOfConsent, Done done) = 0;
};

// No consent platform: the answer is Unknown at once, so the services start
// with their defaults.
class NullConsent final : public Consent {
public:
    void request(bool, Done done) override {
        if (done) done(ConsentAnswer::Unknown, "there is no consent platform on this device");
    }
};

// Tests and headless runs: answers what it is told, at once, and remembers
// how it was asked.
class LocalConsent final : public Consent {
public:
    explicit LocalConsent(ConsentAnswer answer = ConsentAnswer::Allowed) : answer_(answer) {}
    void answerWith(ConsentAnswer answer, std::string message = {}) {
        answer_ = answer;
        message_ = std::move(message);
    }
    void request(bool underAgeOfConsent, Done done) override {
        ++requests_;
        lastUnderAge_ = underAgeOfConsent;
        if (done) done(answer_, message_);
    }
    int requests() const { return requests_; }
    bool lastUnderAge() const { return lastUnderAge_; }

private:
    ConsentAnswer answer_;
    std::string message_;
    int requests_ = 0;
    bool lastUnderAge_ = false;
};

} // namespace engine
