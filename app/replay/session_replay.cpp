#include "app/replay/session_replay.h"

#include "app/replay/save_hash.h"
#include "app/terminal_text.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/save/save_store.h"
#include "engine/ui/button.h"

namespace replay {

namespace {

// Sixteen digits padded with zeros and the terminator fill the 17 bytes, so 255 becomes
// 00000000000000ff.
std::string hex(uint64_t v) {
    char s[17];
    std::snprintf(s, sizeof s, "%016llx", static_cast<unsigned long long>(v));
    return s;
}

// Each now() uses up one Wall record, so the game has to read the clock as often as it did when
// recorded. When the record is not there, the last time read is given again, or the clock's zero
// time if none was read yet.
class ReplayWallClock final : public engine::WallClock {
public:
    explicit ReplayWallClock(SessionReplay& r) : r_(r) {}
    engine::WallTime now() const override {
        // The file holds nanoseconds; a clock with a coarser tick loses the remainder in the cast.
        if (r_.expect(Tag::Wall, "read the wall clock"))
            last_ = engine::WallTime(std::chrono::duration_cast<engine::WallTime::duration>(
                std::chrono::nanoseconds(r_.reader().i64())));
        return last_;
    }

private:
    SessionReplay& r_;
    mutable engine::WallTime last_{};
};

class ReplayConnectivity final : public engine::Connectivity {
public:
    explicit ReplayConnectivity(SessionReplay& r) : r_(r) {}
    bool isOnline() override {
        // Without a matching record the answer is "online", but by then expect() has set the error
        // and the replay is stopping.
        return r_.expect(Tag::Online, "asked whether it is online") ? r_.reader().u8() != 0 : true;
    }

private:
    SessionReplay& r_;
};

class ReplayConsent final : public engine::Consent {
public:
    explicit ReplayConsent(SessionReplay& r) : r_(r) {}
    void request(bool, Done done) override {
        // The answer's two fields are both read before the value is checked, in the order they are
        // stored. A value above Unknown is refused before the cast, so the game is not handed an
        // enum value it does not know.
        r_.call(Service::Consent, [done = std::move(done)](RecordingReader& in) {
            const uint8_t answer = in.u8();
            const std::string message = in.text();
            if (answer > static_cast<uint8_t>(engine::ConsentAnswer::Unknown)) return false;
            if (done) done(static_cast<engine::ConsentAnswer>(answer), message);
            return true;
        });
    }

private:
    SessionReplay& r_;
};

class ReplayReview final : public engine::InAppReview {
public:
    explicit ReplayReview(SessionReplay& r) : r_(r) {}
    void prepare(Done done) override { r_.call(Service::ReviewPrepare, answer(std::move(done))); }
    bool launch(Done done) override {
        // The order follows the recording: the call, then its answer if that came during the call,
        // then the launch's own result. So `done` may run before launch() returns, and swapping
        // these two steps would make expect() meet the wrong tag.
        r_.call(Service::ReviewLaunch, answer(std::move(done)));
        return r_.expect(Tag::LaunchResult, "launched the store review") && r_.reader().u8() != 0;
    }

private:
    static SessionReplay::Answer answer(Done done) {
        return [done = std::move(done)](RecordingReader& in) {
            const bool ok = in.u8() != 0;
            const std::string error = in.text();
            if (done) done(ok, error);
            return true;
        };
    }
    SessionReplay& r_;
};

class ReplayDependencyCheck final : public engine::DependencyCheck {
public:
    explicit ReplayDependencyCheck(SessionReplay& r) : r_(r) {}
    void checkAndFixDependencies(Done done) override {
        r_.call(Service::DependencyCheck, [done = std::move(done)](RecordingReader& in) {
            const uint8_t status = in.u8();
            // The status comes from a file, so it is checked against the enum's last value before
            // the cast; false makes answer() report a damaged file.
            if (status > static_cast<uint8_t>(engine::DependencyStatus::UnavailableOther)) return false;
            if (done) done(static_cast<engine::DependencyStatus>(status));
            return true;
        });
    }

private:
    SessionReplay& r_;
};

// A device's answer given at once: ok, or false with the error it said.
bool result(SessionReplay& r, const char* what, std::string* error) {
    // On a mismatch the game is told the action worked and `error` is left as it was; the replay
    // has already failed, so the value only lets the game get to the end of its step.
    if (!r.expect(Tag::Result, what)) return true;
    const bool ok = r.reader().u8() != 0;
    // Read even when the caller passes no `error`: the text is part of the record, and the next
    // record starts behind it.
    std::string why = r.reader().text();
    if (error) *error = std::move(why);
    return ok;
}

class ReplayNotifications final : public engine::Notifications {
public:
    explicit ReplayNotifications(SessionReplay& r) : r_(r) {}
    // This and registerChannel() take nothing from the recording. They give the game no answer, so
    // there is no record to expect here.
    void requestPermission() override {}
    void registerChannel(const engine::NotificationChannel&) override {}
    bool cancelAll(std::string* error) override { return result(r_, "cancelled its reminders", error); }
    bool schedule(const engine::Notification&, std::string* error) override {
        return result(r_, "scheduled a reminder", error);
    }

private:
    SessionReplay& r_;
};

class ReplayUrlOpener final : public engine::UrlOpener {
public:
    explicit ReplayUrlOpener(SessionReplay& r) : r_(r) {}
    bool open(std::string_view, std::string* error) override { return result(r_, "opened a page", error); }

private:
    SessionReplay& r_;
};

class ReplayHaptics final : public engine::Haptics {
public:
    explicit ReplayHaptics(SessionReplay& r) : r_(r) {}
    bool play(engine::HapticPattern, std::string* error) override { return result(r_, "rumbled", error); }

private:
    SessionReplay& r_;
};

// Takes a plain number because call() and answer() also name a service byte straight from the
// file, which may be none of the four.
const char* serviceName(int s) {
    switch (static_cast<Service>(s)) {
    case Service::Consent:
        return "the consent platform";
    case Service::ReviewPrepare:
        return "the store review's preparation";
    case Service::ReviewLaunch:
        return "the store review";
    case Service::DependencyCheck:
        return "the dependency check";
    }
    return "an unknown service";
}

} // namespace

struct SessionReplay::Services {
    explicit Services(SessionReplay& r)
        : wallClock(r), connectivity(r), consent(r), review(r), dependencyCheck(r), notifications(r),
          urlOpener(r), haptics(r) {}
    ReplayWallClock wallClock;
    ReplayConnectivity connectivity;
    ReplayConsent consent;
    ReplayReview review;
    ReplayDependencyCheck dependencyCheck;
    ReplayNotifications notifications;
    ReplayUrlOpener urlOpener;
    ReplayHaptics haptics;
};

SessionReplay::SessionReplay(RecordingReader& reader, std::FILE* out)
    : reader_(reader), out_(out), services_(std::make_unique<Services>(*this)) {}

// Defined here, where Services is complete, because the unique_ptr has to know how to delete it.
SessionReplay::~SessionReplay() = default;

void SessionReplay::plugInto(SessionDevices& d) {
    // One bit for each outside device the recorded session had. A device without its bit is left
    // as the caller set it, while the driver and the stick are replaced in any case.
    const uint16_t devices = reader_.start().devices;
    d.driver = this;
    d.joystick = this;
    if (devices & kDeviceWallClock) d.wallClock = &services_->wallClock;
    if (devices & kDeviceConnectivity) d.connectivity = &services_->connectivity;
    if (devices & kDeviceConsent) d.consent = &services_->consent;
    if (devices & kDeviceReview) d.review = &services_->review;
    if (devices & kDeviceDependencyCheck) d.dependencyCheck = &services_->dependencyCheck;
    if (devices & kDeviceNotifications) d.notifications = &services_->notifications;
    if (devices & kDeviceUrlOpener) d.urlOpener = &services_->urlOpener;
    if (devices & kDeviceHaptics) d.haptics = &services_->haptics;
}

void SessionReplay::fail(std::string why) {
    // The first reason is kept, since later failures tend to follow from it. Nothing is thrown:
    // runFrame() sees the text and leaves its loop.
    if (error_.empty()) error_ = std::move(why);
}

// Takes the tag only when it matches and leaves the record's fields to the caller, who must read
// them right away. After a failure it returns false without touching the reader, so the devices
// fall back to their default answers until the frame unwinds.
bool SessionReplay::expect(Tag tag, const char* what) {
    if (!error_.empty()) return false;
    if (reader_.atEnd()) {
        fail("the recording is cut short after window frame " + std::to_string(frames_) + ": the game " +
             what + " and the recording has nothing more");
        return false;
    }
    if (reader_.peek() != tag) {
        fail("after window frame " + std::to_string(frames_) + " the game " + what +
             " where the recording has " + tagName(reader_.peek()) + " (byte " +
             std::to_string(reader_.offset()) + "): the replay went another way");
        return false;
    }
    reader_.tag();
    return true;
}

void SessionReplay::call(Service service, Answer answer) {
    const int s = static_cast<int>(service);
    if (!expect(Tag::Call, serviceName(s))) return;
    const uint8_t recorded = reader_.u8();
    if (recorded != s) {
        fail("after window frame " + std::to_string(frames_) + " the game asked " + serviceName(s) +
             " where the recording has " + serviceName(recorded) + " asked");
        return;
    }
    // Stored before the look ahead, because answer() fetches it from this slot. There is one slot
    // per service, so a new call replaces a callback still waiting there.
    pending_[s] = std::move(answer);
    // Answered during the call in the recording: answered now.
    if (!reader_.atEnd() && reader_.peek() == Tag::Answer && reader_.peekByte(1) == s &&
        reader_.peekByte(2) == 1) {
        // Behind the tag come the service and the "during the call" flag, the two bytes peeked at
        // above. `this->` is needed because the parameter hides the method of the same name.
        reader_.tag();
        this->answer(true);
    }
}

bool SessionReplay::answer(bool duringCall) {
    const uint8_t s = reader_.u8();
    const bool recordedDuring = reader_.u8() != 0;
    // The range is tested first, since the byte then indexes pending_, where slot 0 stays unused.
    // The flag must also agree: an answer marked as given during the call has no place in
    // runFrame()'s loop.
    if (s < 1 || s > 4 || recordedDuring != duringCall || !pending_[s]) {
        fail("an answer of " + std::string(serviceName(s)) + " at byte " + std::to_string(reader_.offset()) +
             " comes when the game has not asked for it");
        return false;
    }
    // The slot is emptied before the callback runs, so a callback that asks the same service again
    // can store its new request without having it wiped afterwards.
    Answer give = std::move(pending_[s]);
    pending_[s] = nullptr;
    const size_t at = reader_.offset();
    // A refused answer counts as damage unless the file simply ran out; that case is left to the
    // cut-short check in runFrame().
    if (!give(reader_) && !reader_.cutShort()) {
        fail("the answer of " + std::string(serviceName(s)) + " at byte " + std::to_string(at) +
             " is none the service gives: the file is damaged");
        return false;
    }
    return true;
}

glm::vec2 SessionReplay::sample(const engine::Time& time) {
    // A script's stick still runs its segments, for the commands that wait on them.
    if (game_) game_->joystick().sample(time);
    // The script's own value is dropped: the game moves by the recorded one, and stands still if
    // the record is missing.
    if (!expect(Tag::Stick, "read the stick")) return glm::vec2(0.0f);
    const float x = reader_.f32();
    const float y = reader_.f32();
    return {x, y};
}

bool SessionReplay::click(GameSession& game) {
    const uint32_t depth = reader_.u32();
    // The depth counts the root too, so 0 names no object, and 64 is the size of the array filled
    // below.
    if (depth == 0 || depth > 64) {
        fail("a button click at byte " + std::to_string(reader_.offset()) + " has a depth of " +
             std::to_string(depth));
        return false;
    }
    uint32_t chain[64];
    for (uint32_t i = 0; i < depth; ++i)
        chain[i] = reader_.u32();
    const std::string path = reader_.text();
    engine::World& world = game.world();
    // The chain holds a root index and then child indexes: 2, 0, 5 means the third root, its first
    // child, and that one's sixth child. An index out of range gives null, which ends the walk.
    engine::GameObject* o = chain[0] < world.roots().size() ? world.roots()[chain[0]] : nullptr;
    for (uint32_t i = 1; o && i < depth; ++i) {
        const auto& children = o->transform().children();
        o = chain[i] < children.size() ? &children[chain[i]]->gameObject() : nullptr;
    }
    // The indexes find the object and the path confirms it, since another object may stand at the
    // same place if the replay has drifted.
    if (!o || o->path() != path) {
        fail("after window frame " + std::to_string(frames_) + " the recording clicks " +
             terminalText(path, '"') + ", which is not there in the replay (" +
             (o ? "\"" + o->path() + "\" is" : "nothing is") + " in its place): the replay went another way");
        return false;
    }
    auto* button = o->getComponent<engine::Button>();
    if (!button) {
        fail("after window frame " + std::to_string(frames_) + " the recording clicks " +
             terminalText(path, '"') + ", which has no Button in the replay");
        return false;
    }
    button->click();
    return true;
}

// Runs records up to the next FrameEnd and returns true there. False means the loop is over,
// through the End record or a failure; matched() tells which.
bool SessionReplay::runFrame(GameSession& game) {
    game_ = &game;
    lastStep_ = 0.0;
    while (error_.empty() && !ended_) {
        if (reader_.atEnd()) {
            fail("the recording is cut short after window frame " + std::to_string(frames_) +
                 " (the session's end is not in it); the replay stopped there");
            break;
        }
        // Taken before the tag is read, so that messages give the byte where the record starts.
        const size_t at = reader_.offset();
        const uint8_t raw = static_cast<uint8_t>(reader_.peek());
        // Checked before the cast value reaches the switch, which has no default: an unknown byte
        // would match no case.
        if (!knownTag(raw)) {
            char t[8];
            std::snprintf(t, sizeof t, "0x%02x", raw);
            fail("byte " + std::to_string(at) + " holds no record (" + t + "), after window frame " +
                 std::to_string(frames_) + ": the file is damaged");
            break;
        }
        const Tag tag = reader_.tag();
        switch (tag) {
        case Tag::Step:
            lastStep_ = reader_.f64();
            // The game reads the stick and its devices inside this call, so the reader has moved
            // past their records when it returns.
            if (!game.frame(lastStep_)) fail("window frame " + std::to_string(frames_) + " failed");
            break;
        case Tag::Pump:
            game.pumpServices();
            break;
        case Tag::Viewer:
            game.ads().setViewer(reader_.u8() != 0);
            break;
        case Tag::AdClick:
            game.ads().clickShown();
            break;
        case Tag::AdClose:
            game.ads().closeShown(reader_.u8() != 0);
            break;
        case Tag::Click:
            click(game);
            break;
        case Tag::StoreInt: {
            const std::string key = reader_.text();
            // The value is stored as 32 unsigned bits and the cast brings the sign back:
            // 0xffffffff becomes -1.
            game.store().setInt(key, static_cast<int>(reader_.u32()));
            break;
        }
        case Tag::Rebind:
            game.rebindJoysticks();
            break;
        case Tag::Answer:
            answer(false);
            break;
        case Tag::FrameEnd:
            // This break leaves the switch, not the loop; the check below the switch then turns
            // the short read into an error.
            if (reader_.cutShort()) break;
            ++frames_;
            return true;
        case Tag::Hash: {
            const uint64_t frame = reader_.u64();
            const uint64_t hash = reader_.u64();
            if (reader_.cutShort()) break;
            ++hashes_;
            const uint64_t ours = game.world().stateHash();
            const auto count = static_cast<uint64_t>(game.world().time().frameCount);
            if (count != frame || ours != hash) {
                fail("frame " + std::to_string(count) + ": the state hash is " + hex(ours) +
                     ", the recording has " + hex(hash) + " at frame " + std::to_string(frame) +
                     ": the replay went another way");
                break;
            }
            std::fprintf(out_, "frame %llu  state hash %s\n", static_cast<unsigned long long>(frame),
                         hex(hash).c_str());
            break;
        }
        case Tag::End: {
            const auto ending = static_cast<Ending>(reader_.u8());
            const uint64_t frame = reader_.u64();
            const uint64_t hash = reader_.u64();
            const uint64_t save = reader_.u64();
            if (reader_.cutShort()) break;
            // Set before the comparisons, as the recording is over whatever they find; matched()
            // also asks for an empty error.
            ended_ = true;
            finalHash_ = hash;
            if (game.hasStore() && saveHash(game.store()) != save) {
                fail("at the end the save differs from the recorded one (the wallet, what was bought): the "
                     "replay went another way");
                break;
            }
            // The recorded session ended without a game, so there is no world hash to compare. The
            // save was still checked above if the game has a store.
            if (ending == Ending::NoGame) break;
            const uint64_t ours = game.world().stateHash();
            const auto count = static_cast<uint64_t>(game.world().time().frameCount);
            if (count != frame || ours != hash) {
                fail("at the end, frame " + std::to_string(count) + ": the state hash is " + hex(ours) +
                     ", the recording has " + hex(hash) + " at frame " + std::to_string(frame));
                break;
            }
            ++hashes_;
            std::fprintf(out_, "end at frame %llu  state hash %s\n", static_cast<unsigned long long>(frame),
                         hex(hash).c_str());
            break;
        }
        // These records are taken by the devices while the game runs. Meeting one here means the
        // game asked for less than it did in the recording.
        case Tag::Stick:
        case Tag::Wall:
        case Tag::Online:
        case Tag::Call:
        case Tag::LaunchResult:
        case Tag::Result:
            fail("after window frame " + std::to_string(frames_) + " the recording has " + tagName(tag) +
                 " (byte " + std::to_string(at) +
                 ") where the game read nothing: the replay went another way");
            break;
        }
        if (reader_.cutShort())
            fail("the recording is cut short in the middle of " + std::string(tagName(tag)) +
                 " after window frame " + std::to_string(frames_) + "; the replay stopped there");
    }
    return false;
}

} // namespace replay
