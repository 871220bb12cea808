/*
 * Exercises the consent question across starts of the program: the first request opens the form,
 * the answer goes to a file, and later objects on the same file answer from it without asking.
 * HeldPrompt stands in for the form and keeps the callback until the test answers, so the time
 * while the form is open can be examined. Outcome collects what the requester is told. The
 * remaining tests cover a damaged file, no prompt at all, a file that cannot be written, and the
 * local backend with preset answers.
 */
#include "engine/platform/remembered_consent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using engine::ConsentAnswer;

// The window's form as a test sees it: holds the question until answered.
struct HeldPrompt final : engine::ConsentPrompt {
    int asked = 0;
    bool lastUnderAge = false;
    // Holds one question at a time; a second ask replaces the first callback. It must be set
    // before answer is called, which does not check it.
    Answered pending;
    void ask(bool underAge, Answered answered) override {
        ++asked;
        lastUnderAge = underAge;
        pending = std::move(answered);
    }
    void answer(bool allowed) {
        // The callback is taken out and the member cleared before the call, so a question asked
        // from inside the callback is kept instead of being wiped afterwards. The explicit nullptr
        // is needed because a moved-from function is left in an unspecified state.
        Answered a = std::move(pending);
        pending = nullptr;
        a(allowed);
    }
};

struct Outcome {
    int calls = 0;
    // Empty means that no answer has come yet, which is different from an answer of Unknown.
    std::optional<ConsentAnswer> answer;
    std::string message;
    // The callback points back at this object, so an Outcome has to stay in place and alive until
    // the answer has arrived.
    engine::Consent::Done done() {
        return [this](ConsentAnswer a, std::string_view m) {
            ++calls;
            answer = a;
            // Copied, because the view is only sure to be valid during the call.
            message = std::string(m);
        };
    }
};

struct RememberedConsentTest : ::testing::Test {
    fs::path dir;
    HeldPrompt prompt;
    void SetUp() override {
        // Process id and test name together keep parallel runs apart. The folder is cleared first
        // in case an earlier run with the same id left one behind.
        dir = fs::temp_directory_path() / ("salon-consent-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path file() const { return dir / "consent.json"; }
    void write(const std::string& text) { std::ofstream(file()) << text; }
};

TEST_F(RememberedConsentTest, TheFirstStartAsksAndLaterStartsAnswerWithTheRememberedChoice) {
    for (const bool allowed : {true, false}) {
        SCOPED_TRACE(allowed ? "allowed" : "refused");
        // Without the file the second round is a first start again, so the refusal is tested as a
        // fresh choice and not read from the first round's answer.
        fs::remove(file());
        prompt.asked = 0;
        {
            // The first object is gone before the next one is created, so the later answer can
            // only come from the file.
            engine::RememberedConsent consent(file(), &prompt);
            Outcome first;
            consent.request(true, first.done());
            EXPECT_EQ(prompt.asked, 1);
            EXPECT_TRUE(prompt.lastUnderAge);
            EXPECT_EQ(first.calls, 0) << "nothing starts while the form is open";
            prompt.answer(allowed);
            EXPECT_EQ(first.calls, 1);
            EXPECT_EQ(first.answer, allowed ? ConsentAnswer::Allowed : ConsentAnswer::Refused);
        }
        // The next start of the program.
        engine::RememberedConsent again(file(), &prompt);
        Outcome next;
        // Asked with the other age flag this time; the remembered choice is still used and the
        // form stays closed.
        again.request(false, next.done());
        EXPECT_EQ(prompt.asked, 1) << "asked once";
        EXPECT_EQ(next.calls, 1);
        EXPECT_EQ(next.answer, allowed ? ConsentAnswer::Allowed : ConsentAnswer::Refused);
    }
}

TEST_F(RememberedConsentTest, AnUnreadableChoiceIsNamedAndThePlayerAskedAgain) {
    // Among the damaged contents are a word that is no known choice, a bool where text belongs, an
    // array instead of an object, and JSON that breaks off.
    const char* bad[] = {"{\"ads\":\"maybe\"}", "{\"ads\":true}", "[]", "{\"ads\":", ""};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        write(text);
        engine::RememberedConsent consent(file(), &prompt);
        std::string error;
        EXPECT_FALSE(consent.remembered(&error).has_value());
        EXPECT_NE(error.find(file().string()), std::string::npos) << error;
        Outcome outcome;
        // The prompt is shared by all rounds of the loop, so the count is compared with its value
        // just before the request.
        const int before = prompt.asked;
        consent.request(false, outcome.done());
        EXPECT_EQ(prompt.asked, before + 1);
        prompt.answer(false);
        EXPECT_EQ(outcome.answer, ConsentAnswer::Refused);
        EXPECT_EQ(consent.remembered(), ConsentAnswer::Refused) << "the new answer replaces the damaged file";
    }
}

TEST_F(RememberedConsentTest, WithNobodyToAskTheAnswerIsUnknownSoTheServicesStartAsIfAllowed) {
    engine::RememberedConsent consent(file(), nullptr);
    Outcome outcome;
    consent.request(false, outcome.done());
    EXPECT_EQ(outcome.answer, ConsentAnswer::Unknown);
    EXPECT_FALSE(outcome.message.empty());
    // Unknown is not written down, so a later start that does have a form will still ask.
    EXPECT_FALSE(fs::exists(file()));
}

TEST_F(RememberedConsentTest, AChoiceThatCannotBeWrittenStillCountsForThisRun) {
    // The folder makes every write to that path fail. The request nevertheless passes the player's
    // answer on, and a direct call to remember shows the failure with the file's name.
    fs::create_directories(file()); // a folder where the file should be
    engine::RememberedConsent consent(file(), &prompt);
    Outcome outcome;
    consent.request(false, outcome.done());
    prompt.answer(true);
    EXPECT_EQ(outcome.answer, ConsentAnswer::Allowed);
    std::string error;
    EXPECT_FALSE(consent.remember(ConsentAnswer::Allowed, error));
    EXPECT_NE(error.find("consent.json"), std::string::npos) << error;
}

TEST(LocalConsent, TheHeadlessOptionsAnswersReachTheRequest) {
    const std::pair<ConsentAnswer, const char*> answers[] = {
        {ConsentAnswer::Allowed, ""}, {ConsentAnswer::Refused, ""}, {ConsentAnswer::Unknown, "failed"}};
    for (const auto& [answer, message] : answers) {
        engine::LocalConsent consent;
        // The message is handed over together with the answer, so a failed consent can be
        // simulated complete with its reason.
        consent.answerWith(answer, message);
        Outcome outcome;
        consent.request(true, outcome.done());
        EXPECT_EQ(outcome.answer, answer);
        EXPECT_EQ(outcome.message, message);
    }
}

} // namespace
