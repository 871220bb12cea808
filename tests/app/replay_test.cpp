// A session recorded with the window's kind of devices (a real clock, a
// worker-thread dependency check, a consent answered by a later click) and
// a stick the replay is never told about plays again to the same hashes; a
// changed sample or a damaged file is found and named.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "app/game_session.h"
#include "app/replay/recording_format.h"
#include "app/replay/replay_command.h"
#include "app/replay/session_recorder.h"
#include "app_test_support.h"
#include "engine/core/world.h"
#include "engine/save/sqlite_store.h"

namespace {

using apptest::Captured;
using apptest::readFile;
using apptest::TempDir;
using apptest::writeFile;

constexpr int kFrames = 700;

// A clock that moves on by an odd amount at every reading, as no game clock would.
class RunningClock final : public engine::WallClock {
public:
    engine::WallTime now() const override {
        t_ += std::chrono::microseconds(16'667 + 37 * (++reads_ % 11));
        return t_;
    }
    mutable int reads_ = 0;

private:
    mutable engine::WallTime t_{std::chrono::seconds(1'800'000'000)};
};

// The consent form: answered when the player clicks, frames after the question.
class LaterConsent final : public engine::Consent {
public:
    void request(bool, Done done) override { done_ = std::move(done); }
    bool answer() {
        if (!done_) return false;
        Done done = std::move(done_);
        done_ = nullptr;
        done(engine::ConsentAnswer::Allowed, "");
        return true;
    }

private:
    Done done_;
};

class FlakyConnectivity final : public engine::Connectivity {
public:
    bool isOnline() override { return (++asks_ % 2) == 1; }
    int asks_ = 0;
};

std::string hex(uint64_t v) {
    char s[17];
    std::snprintf(s, sizeof s, "%016llx", static_cast<unsigned long long>(v));
    return s;
}

struct Recorded {
    std::filesystem::path file;
    uint64_t finalHash = 0;
    int clockReads = 0;
};

// Plays kFrames on a save with money in it, walking the stick right then down,
// and records it.
Recorded record(const TempDir& dir) {
    Recorded r;
    r.file = dir / "session.rec";
    SessionOptions options;
    options.contentDir = SALON_CONTENT_DIR;
    options.seed = 7;
    options.saveFile = dir / "save.db";
    options.configDir = dir.path();
    options.stateDir = dir.path();
    {
        std::string message;
        auto store = engine::SqliteStore::open(options.saveFile, &message);
        EXPECT_TRUE(store) << message;
        store->setString("Currency", "500");
    }
    writeFile(dir / "remote_values.json", R"({"firebase": {"SDKTestMode": true}})");

    RunningClock clock;
    LaterConsent consent;
    FlakyConnectivity connectivity;
    engine::ThreadedDependencyCheck dependencies;
    options.devices.wallClock = &clock;
    options.devices.consent = &consent;
    options.devices.connectivity = &connectivity;
    options.devices.dependencyCheck = &dependencies;

    std::string error;
    auto recorder = replay::SessionRecorder::open(r.file, options, "", error);
    EXPECT_TRUE(recorder) << error;
    if (!recorder) return r;
    recorder->plugInto(options.devices);
    GameSession game;
    if (!game.start(options)) {
        for (const std::string& e : game.errors())
            ADD_FAILURE() << e;
        return r;
    }
    game.joystick().push(1.0f, 0.0f, 1.0);
    game.joystick().push(0.0f, -1.0f, 1.5);
    bool answered = false;
    for (int f = 0; f < kFrames; ++f) {
        EXPECT_TRUE(game.step()) << "frame " << f;
        if (f == 90) answered = consent.answer();
        // The worker's answer has time to come back in any case.
        if (f == 200) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(answered) << "the game never asked for consent";
    recorder->endWith(game);
    r.finalHash = game.world().stateHash();
    r.clockReads = clock.reads_;
    EXPECT_TRUE(recorder->finish(error)) << error;
    return r;
}

struct ReplayResult {
    int code;
    std::string out;
    std::string err;
};

ReplayResult replayFile(const std::filesystem::path& file) {
    Captured out, err;
    const int code = runReplay({file, SALON_CONTENT_DIR}, out.get(), err.get());
    return {code, out.text(), err.text()};
}

TEST(Replay, PlaysTheRecordedSessionToTheSameHashes) {
    TempDir dir;
    const Recorded r = record(dir);
    EXPECT_GT(r.clockReads, 0) << "the game never read the wall clock: the fixture shows nothing";
    const ReplayResult result = replayFile(r.file);
    EXPECT_EQ(result.code, 0) << result.err;
    EXPECT_NE(result.out.find("frame 600  state hash "), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("end at frame " + std::to_string(kFrames) + "  state hash " + hex(r.finalHash)),
              std::string::npos)
        << result.out;
    // Twice the same: the replay keeps nothing of its own between runs.
    EXPECT_EQ(replayFile(r.file).out, result.out);
}

// Where in the file a stick sample of (x, y) sits; npos when none does.
size_t findStick(const std::string& data, float x, float y, size_t from) {
    char record[9];
    record[0] = static_cast<char>(replay::Tag::Stick);
    std::memcpy(record + 1, &x, 4);
    std::memcpy(record + 5, &y, 4);
    return data.find(std::string(record, sizeof record), from);
}

TEST(Replay, AChangedStickSampleIsFoundAtTheNextHash) {
    TempDir dir;
    const Recorded r = record(dir);
    std::string data = readFile(r.file);
    // The walk to the right goes left from its 30th sample on.
    size_t at = 0;
    int samples = 0;
    const float left = -1.0f;
    while ((at = findStick(data, 1.0f, 0.0f, at)) != std::string::npos) {
        if (++samples >= 30) std::memcpy(data.data() + at + 1, &left, 4);
        ++at;
    }
    ASSERT_GE(samples, 30) << "the stick's walk to the right is not in the recording";
    writeFile(dir / "changed.rec", data);
    const ReplayResult result = replayFile(dir / "changed.rec");
    EXPECT_EQ(result.code, 1);
    EXPECT_NE(result.err.find("the state hash is"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("the replay went another way"), std::string::npos) << result.err;
}

TEST(Replay, ADifferentStartingSaveIsFoundAtTheEnd) {
    TempDir dir;
    const Recorded r = record(dir);
    std::string data = readFile(r.file);
    const std::string wallet = R"("key":"Currency","type":"string","value":"500")";
    const size_t at = data.find(wallet);
    ASSERT_NE(at, std::string::npos) << "the save's wallet is not in the recording";
    data[at + wallet.size() - 4] = '9'; // 900 coins: the same scene, other progress
    writeFile(dir / "richer.rec", data);
    const ReplayResult result = replayFile(dir / "richer.rec");
    EXPECT_EQ(result.code, 1);
    EXPECT_NE(result.err.find("the save differs from the recorded one"), std::string::npos) << result.err;
}

TEST(Replay, RefusesFilesItCannotPlayNamingTheFileAndTheFault) {
    TempDir dir;
    const Recorded r = record(dir);
    const std::string good = readFile(r.file);
    std::string otherFormat = good;
    const uint32_t format = replay::kFormatVersion + 1;
    std::memcpy(otherFormat.data() + 8, &format, 4);
    std::string otherGame = good;
    // The version text follows the format: its first character changed.
    otherGame[16] = otherGame[16] == '9' ? '8' : '9';
    // The last frame's end mark, just before the session's end (a tag, a byte and three numbers).
    std::string damaged = good;
    ASSERT_EQ(damaged[good.size() - 27], static_cast<char>(replay::Tag::FrameEnd));
    damaged[good.size() - 27] = '\x7f';

    struct Case {
        const char* name;
        std::string content;
        int code;
        const char* says;
    } cases[] = {
        {"empty", "", 2, "is not a salon recording"},
        {"text", "{\"format\":\"salon-save\"}\n", 2, "is not a salon recording"},
        {"format", otherFormat, 2, "is a recording of format"},
        {"game", otherGame, 2, "was recorded by salon"},
        {"header", good.substr(0, 40), 2, "is cut short in its header"},
        {"records", good.substr(0, good.size() - 40), 1, "is cut short"},
        {"damaged", damaged, 1, "holds no record (0x7f)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = dir / (std::string(c.name) + ".rec");
        writeFile(file, c.content);
        const ReplayResult result = replayFile(file);
        EXPECT_EQ(result.code, c.code) << result.err;
        EXPECT_NE(result.err.find(file.string()), std::string::npos) << result.err;
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
    }
    const ReplayResult missing = replayFile(dir / "none.rec");
    EXPECT_EQ(missing.code, 2);
    EXPECT_NE(missing.err.find("none.rec: no such file"), std::string::npos) << missing.err;
}

} // namespace
