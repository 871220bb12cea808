// How the consent a session's game meets is chosen: the --consent answer, the
// window's remembered consent, or the headless default that allows.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/game_session.h"

namespace {

using engine::ConsentAnswer;

// Answers one thing always, and counts.
struct FixedConsent final : engine::Consent {
    int asked = 0;
    void request(bool, Done done) override {
        ++asked;
        done(ConsentAnswer::Refused, {});
    }
};

// The answer stays empty when the session fails to start or the callback is never called, so
// neither case can pass for a real answer.
struct Asked {
    std::optional<ConsentAnswer> answer;
    std::string message;
};

// Starts a fresh session for each question, with a null window standing for headless. The window
// is only borrowed, so its count carries on across calls.
Asked ask(std::optional<ConsentAnswer> option, engine::Consent* window) {
    GameSession game;
    SessionOptions options;
    options.contentDir = SALON_CONTENT_DIR;
    options.consent = option;
    options.devices.consent = window;
    Asked asked;
    // ASSERT macros cannot be used in a function that returns a value, so the failure is recorded
    // by hand and the empty result returned.
    if (!game.start(options)) {
        ADD_FAILURE() << (game.errors().empty() ? "no start" : game.errors().front());
        return asked;
    }
    // The callback writes into a local by reference and nothing is pumped afterwards, so the
    // answer must arrive during this call. The message is copied because a string_view does not
    // own its text.
    engine::orNull(game.world().platform().consent).request(false, [&](ConsentAnswer a, std::string_view m) {
        asked.answer = a;
        asked.message = std::string(m);
    });
    return asked;
}

TEST(SessionConsent, TheOptionAnswersWithoutAskingTheWindowAndHeadlessAllowsByDefault) {
    FixedConsent window;
    EXPECT_EQ(ask(ConsentAnswer::Allowed, &window).answer, ConsentAnswer::Allowed);
    EXPECT_EQ(ask(ConsentAnswer::Refused, nullptr).answer, ConsentAnswer::Refused);
    const Asked error = ask(ConsentAnswer::Unknown, &window);
    EXPECT_EQ(error.answer, ConsentAnswer::Unknown);
    EXPECT_NE(error.message.find("--consent error"), std::string::npos) << error.message;
    // Two of the three calls above were given this window, so a count of 0 shows the option won
    // each time. The next call has no option and brings the count to 1, so these checks depend on
    // their order.
    EXPECT_EQ(window.asked, 0) << "--consent keeps the window's form shut";

    EXPECT_EQ(ask(std::nullopt, &window).answer, ConsentAnswer::Refused) << "the window's own";
    EXPECT_EQ(window.asked, 1);
    EXPECT_EQ(ask(std::nullopt, nullptr).answer, ConsentAnswer::Allowed) << "headless, nobody to ask";
}

} // namespace
