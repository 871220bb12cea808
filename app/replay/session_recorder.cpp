/*
 * Records a session by standing between the game and its devices: each wrapper passes a call on
 * and writes the answer to the one shared writer. open() gathers the starting state, plugInto()
 * swaps the wrappers in and writes the header, runFrame() drives the frames, and finish() writes
 * the end and closes the file. The records carry no numbering of their own, so the order in which
 * they are written is what ties an answer to its call and its frame. That is why a record is
 * written before the game's callback runs.
 */
#include "app/replay/session_recorder.h"

#include <fstream>
#include <sstream>

#include "app/replay/save_hash.h"
#include "app/save_transfer.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/platform/house_ad_settings.h"
#include "engine/platform/local_remote_config.h"
#include "engine/platform/remote_values_file.h"
#include "engine/save/sqlite_store.h"

namespace replay {

namespace {

// A call is answered during it (synchronously) or later; the replay must
// answer at the same moment.
class CallScope {
public:
    // The flag is true exactly while this object lives, so a callback that reads it can tell
    // whether the call that asked is still running.
    explicit CallScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~CallScope() { flag_ = false; }

private:
    bool& flag_;
};

// Written before the real service is called, so an answer given during the call comes after it in
// the file.
void writeCall(RecordingWriter& w, Service s) {
    w.tag(Tag::Call);
    w.u8(static_cast<uint8_t>(s));
}

// Writes just the head of an answer. The caller adds the fields of its service: a byte and a text
// for consent and review, one status byte for the dependency check.
void writeAnswer(RecordingWriter& w, Service s, bool duringCall) {
    w.tag(Tag::Answer);
    w.u8(static_cast<uint8_t>(s));
    w.u8(duringCall ? 1 : 0);
}

class RecordingWallClock final : public engine::WallClock {
public:
    RecordingWallClock(RecordingWriter& w, engine::WallClock& inner) : w_(w), inner_(inner) {}
    // Each reading gets a record of its own, since two readings within a frame may differ. The
    // time is kept as nanoseconds since the clock's epoch.
    engine::WallTime now() const override {
        const engine::WallTime t = inner_.now();
        w_.tag(Tag::Wall);
        w_.i64(std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count());
        return t;
    }

private:
    RecordingWriter& w_;
    engine::WallClock& inner_;
};

class RecordingConnectivity final : public engine::Connectivity {
public:
    RecordingConnectivity(RecordingWriter& w, engine::Connectivity& inner) : w_(w), inner_(inner) {}
    // Recorded at each question, even when the answer is the same as before.
    bool isOnline() override {
        const bool online = inner_.isOnline();
        w_.tag(Tag::Online);
        w_.u8(online ? 1 : 0);
        return online;
    }

private:
    RecordingWriter& w_;
    engine::Connectivity& inner_;
};

class RecordingConsent final : public engine::Consent {
public:
    RecordingConsent(RecordingWriter& w, engine::Consent& inner) : w_(w), inner_(inner) {}
    void request(bool underAge, Done done) override {
        writeCall(w_, Service::Consent);
        CallScope scope(inCall_);
        // The callback reads inCall_ when the answer arrives, not when it is made: true if
        // request() is still running, false if it has returned. It holds `this`, so the wrapper
        // must live until the answer has come.
        inner_.request(underAge, [this, done = std::move(done)](engine::ConsentAnswer a, std::string_view m) {
            writeAnswer(w_, Service::Consent, inCall_);
            w_.u8(static_cast<uint8_t>(a));
            w_.text(m);
            // Called after the record is complete, so whatever the game records in reply follows
            // the answer.
            if (done) done(a, m);
        });
    }

private:
    RecordingWriter& w_;
    engine::Consent& inner_;
    bool inCall_ = false;
};

class RecordingReview final : public engine::InAppReview {
public:
    RecordingReview(RecordingWriter& w, engine::InAppReview& inner) : w_(w), inner_(inner) {}
    void prepare(Done done) override {
        writeCall(w_, Service::ReviewPrepare);
        CallScope scope(inCall_);
        inner_.prepare(wrap(Service::ReviewPrepare, std::move(done)));
    }
    bool launch(Done done) override {
        writeCall(w_, Service::ReviewLaunch);
        bool launched = false;
        {
            // The inner block ends the scope before the result is written. The order in the file
            // is the call, an answer if one came during it, then the launch result.
            CallScope scope(inCall_);
            launched = inner_.launch(wrap(Service::ReviewLaunch, std::move(done)));
        }
        w_.tag(Tag::LaunchResult);
        w_.u8(launched ? 1 : 0);
        return launched;
    }

private:
    // The answer is recorded even when the game gave no callback.
    Done wrap(Service s, Done done) {
        return [this, s, done = std::move(done)](bool ok, std::string_view error) {
            writeAnswer(w_, s, inCall_);
            w_.u8(ok ? 1 : 0);
            w_.text(error);
            if (done) done(ok, error);
        };
    }
    RecordingWriter& w_;
    engine::InAppReview& inner_;
    bool inCall_ = false;
};

// The window's check answers from a worker thread, whenever it is done; the
// answer is held for the start of the next frame, so it lands at a frame the
// replay can name.
class RecordingDependencyCheck final : public engine::DependencyCheck {
public:
    RecordingDependencyCheck(SessionRecorder& r, engine::DependencyCheck& inner, std::atomic<bool>& answered,
                             std::atomic<int>& status, Done& held)
        : r_(r), inner_(inner), answered_(answered), status_(status), held_(held) {}
    void checkAndFixDependencies(Done done) override {
        writeCall(r_.writer(), Service::DependencyCheck);
        // Stored before the check starts, because the answer may come from another thread before
        // this method returns.
        held_ = std::move(done);
        inner_.checkAndFixDependencies([this](engine::DependencyStatus s) {
            // The status is stored before the flag: runFrame() reads the status only after it has
            // seen the flag, so it cannot pick up an old one. The game's callback is not run here
            // but in runFrame(), on the thread that drives the frames.
            status_.store(static_cast<int>(s));
            answered_.store(true);
        });
    }

private:
    SessionRecorder& r_;
    engine::DependencyCheck& inner_;
    std::atomic<bool>& answered_;
    std::atomic<int>& status_;
    Done& held_;
};

// What a device said to a request answered at once.
bool writeResult(RecordingWriter& w, bool ok, const std::string* error) {
    w.tag(Tag::Result);
    w.u8(ok ? 1 : 0);
    // The reason is kept only for a failure. Success writes an empty text, so the record has the
    // same fields either way.
    w.text(!ok && error ? std::string_view(*error) : std::string_view());
    return ok;
}

class RecordingNotifications final : public engine::Notifications {
public:
    RecordingNotifications(RecordingWriter& w, engine::Notifications& inner) : w_(w), inner_(inner) {}
    // This and registerChannel() give nothing back to the game, so there is nothing to record.
    void requestPermission() override { inner_.requestPermission(); }
    void registerChannel(const engine::NotificationChannel& channel) override {
        inner_.registerChannel(channel);
    }
    bool cancelAll(std::string* error) override {
        // A string of its own, so the reason reaches the recording even when the caller passed
        // null for `error`. The other devices that answer at once do the same.
        std::string why;
        const bool ok = inner_.cancelAll(&why);
        if (error) *error = why;
        return writeResult(w_, ok, &why);
    }
    bool schedule(const engine::Notification& n, std::string* error) override {
        std::string why;
        const bool ok = inner_.schedule(n, &why);
        if (error) *error = why;
        return writeResult(w_, ok, &why);
    }

private:
    RecordingWriter& w_;
    engine::Notifications& inner_;
};

class RecordingUrlOpener final : public engine::UrlOpener {
public:
    RecordingUrlOpener(RecordingWriter& w, engine::UrlOpener& inner) : w_(w), inner_(inner) {}
    // Only the outcome is recorded, not the url.
    bool open(std::string_view url, std::string* error) override {
        std::string why;
        const bool ok = inner_.open(url, &why);
        if (error) *error = why;
        return writeResult(w_, ok, &why);
    }

private:
    RecordingWriter& w_;
    engine::UrlOpener& inner_;
};

class RecordingHaptics final : public engine::Haptics {
public:
    RecordingHaptics(RecordingWriter& w, engine::Haptics& inner) : w_(w), inner_(inner) {}
    // As with the url, the pattern itself is not in the record.
    bool play(engine::HapticPattern pattern, std::string* error) override {
        std::string why;
        const bool ok = inner_.play(pattern, &why);
        if (error) *error = why;
        return writeResult(w_, ok, &why);
    }

private:
    RecordingWriter& w_;
    engine::Haptics& inner_;
};

bool readFile(const std::filesystem::path& file, std::string& content, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file.string() + " for the recording";
        return false;
    }
    std::ostringstream s;
    // An empty file sets the fail bit on `s`, but str() still gives an empty text, so it is kept
    // as an empty file and not as an error.
    s << in.rdbuf();
    content = s.str();
    return true;
}

} // namespace

// Owns the wrappers, while SessionDevices gets plain pointers to them, so the recorder must
// outlive the game's use of its devices. A device the session did not have leaves its pointer
// empty. That this struct exists at all tells finish() that a header was written.
struct SessionRecorder::Wrappers {
    std::unique_ptr<RecordingWallClock> wallClock;
    std::unique_ptr<RecordingConnectivity> connectivity;
    std::unique_ptr<RecordingConsent> consent;
    std::unique_ptr<RecordingReview> review;
    std::unique_ptr<RecordingDependencyCheck> dependencyCheck;
    std::unique_ptr<RecordingNotifications> notifications;
    std::unique_ptr<RecordingUrlOpener> urlOpener;
    std::unique_ptr<RecordingHaptics> haptics;
};

// Everything is gathered before the writer opens the file, so a save or settings file that cannot
// be read leaves an earlier recording at that path as it was.
std::unique_ptr<SessionRecorder> SessionRecorder::open(const std::filesystem::path& file,
                                                       const SessionOptions& session,
                                                       const std::string& script, std::string& error) {
    RecordingStart start;
    start.gameVersion = SALON_VERSION;
    start.seed = session.seed;
    start.consent = session.consent ? static_cast<int>(*session.consent) : -1;
    start.adOutcome = std::string(engine::adOutcomeName(session.adOutcome));
    start.startFlow = session.startScene == StartScene::Flow;
    start.script = script;

    std::vector<saves::Entry> entries;
    std::error_code ec;
    // A save file that does not exist yet is no error: the entries stay empty and an empty save is
    // recorded.
    if (!session.saveFile.empty() && std::filesystem::exists(session.saveFile, ec)) {
        std::string message;
        auto store = engine::SqliteStore::open(session.saveFile, &message);
        if (!store) {
            error = session.saveFile.string() + ": " + message;
            return nullptr;
        }
        entries = store->entries();
    }
    std::optional<std::string> save = saves::exportText(entries, "", error);
    if (!save) {
        error = session.saveFile.string() + ": " + error;
        return nullptr;
    }
    start.save = std::move(*save);

    // The files the outside services start from.
    const std::pair<std::filesystem::path, std::string> files[] = {
        {session.adSettingsFile, "config/ads.json"},
        {session.configDir.empty() ? std::filesystem::path()
                                   : session.configDir / engine::kRemoteValuesFileName,
         "config/remote_values.json"},
        {session.stateDir.empty() ? std::filesystem::path()
                                  : session.stateDir / engine::LocalRemoteConfig::kCacheFileName,
         "state/remote_config_cache.json"},
    };
    for (const auto& [path, name] : files) {
        // A file that is not there is left out; one that is there but cannot be read fails the
        // whole open().
        if (path.empty() || !std::filesystem::is_regular_file(path, ec)) continue;
        RecordingStart::File f{name, {}};
        if (!readFile(path, f.content, error)) return nullptr;
        start.files.push_back(std::move(f));
    }

    // Either folder is enough. The replay makes a save file on disk only when this bit is set, and
    // without it accepts only an empty starting save.
    if (!session.configDir.empty() || !session.stateDir.empty()) start.devices |= kDeviceDataFolders;

    std::unique_ptr<SessionRecorder> recorder(new SessionRecorder());
    recorder->start_ = std::move(start);
    recorder->file_ = file;
    if (!recorder->writer_.open(file, error)) return nullptr;
    return recorder;
}

// After an explicit finish() of a started recording this adds nothing: the writer is closed, so
// end() and close() return at once.
SessionRecorder::~SessionRecorder() {
    std::string ignored;
    finish(ignored);
}

// Wraps only the devices that are there and sets a bit for each. It must run before the game
// starts, since a wrapper writes as soon as it is used and the header has to be first in the file.
void SessionRecorder::plugInto(SessionDevices& d) {
    wrappers_ = std::make_unique<Wrappers>();
    uint16_t devices = start_.devices;
    if (d.wallClock) {
        wrappers_->wallClock = std::make_unique<RecordingWallClock>(writer_, *d.wallClock);
        d.wallClock = wrappers_->wallClock.get();
        devices |= kDeviceWallClock;
    }
    if (d.connectivity) {
        wrappers_->connectivity = std::make_unique<RecordingConnectivity>(writer_, *d.connectivity);
        d.connectivity = wrappers_->connectivity.get();
        devices |= kDeviceConnectivity;
    }
    if (d.consent) {
        wrappers_->consent = std::make_unique<RecordingConsent>(writer_, *d.consent);
        d.consent = wrappers_->consent.get();
        devices |= kDeviceConsent;
    }
    if (d.review) {
        wrappers_->review = std::make_unique<RecordingReview>(writer_, *d.review);
        d.review = wrappers_->review.get();
        devices |= kDeviceReview;
    }
    if (d.dependencyCheck) {
        wrappers_->dependencyCheck = std::make_unique<RecordingDependencyCheck>(
            *this, *d.dependencyCheck, dependencyAnswered_, dependencyStatus_, dependencyDone_);
        d.dependencyCheck = wrappers_->dependencyCheck.get();
        devices |= kDeviceDependencyCheck;
    }
    if (d.notifications) {
        wrappers_->notifications = std::make_unique<RecordingNotifications>(writer_, *d.notifications);
        d.notifications = wrappers_->notifications.get();
        devices |= kDeviceNotifications;
    }
    if (d.urlOpener) {
        wrappers_->urlOpener = std::make_unique<RecordingUrlOpener>(writer_, *d.urlOpener);
        d.urlOpener = wrappers_->urlOpener.get();
        devices |= kDeviceUrlOpener;
    }
    if (d.haptics) {
        wrappers_->haptics = std::make_unique<RecordingHaptics>(writer_, *d.haptics);
        d.haptics = wrappers_->haptics.get();
        devices |= kDeviceHaptics;
    }
    // The driver that was there is kept, and runFrame() calls it; null means that the session had
    // none.
    inner_ = d.driver;
    d.driver = this;
    d.joystickTap = this;
    d.adViewerTap = this;
    // The header carries the device bits, so they are stored before it is written.
    start_.devices = devices;
    writer_.header(start_);
}

void SessionRecorder::step(double realSeconds) {
    writer_.tag(Tag::Step);
    writer_.f64(realSeconds);
}

void SessionRecorder::pumped() {
    writer_.tag(Tag::Pump);
}

// Only a change is written: a second true in a row adds no record.
void SessionRecorder::viewer(bool present) {
    if (viewer_ == (present ? 1 : 0)) return;
    viewer_ = present ? 1 : 0;
    writer_.tag(Tag::Viewer);
    writer_.u8(present ? 1 : 0);
}

void SessionRecorder::storeInt(std::string_view key, int value) {
    writer_.tag(Tag::StoreInt);
    writer_.text(key);
    // A negative value keeps its bits through the cast: -1 is written as 4294967295.
    writer_.u32(static_cast<uint32_t>(value));
}

void SessionRecorder::rebound() {
    writer_.tag(Tag::Rebind);
}

// The recorder comes in as a void pointer, so it must be the SessionRecorder itself for the cast
// to hold.
void SessionRecorder::buttonClicked(void* recorder, engine::GameObject& button) {
    auto* self = static_cast<SessionRecorder*>(recorder);
    // Where the button sits, from its root down: names may repeat, places do not.
    uint32_t chain[64];
    uint32_t depth = 0;
    const engine::Transform* t = &button.transform();
    // Climbs from the button to its root, noting at each level the place among the siblings, or
    // among the world's roots at the top. The bound is the size of `chain`.
    while (t && depth < 64) {
        const engine::Transform* parent = t->parent();
        uint32_t index = 0;
        if (parent) {
            const auto& siblings = parent->children();
            while (index < siblings.size() && siblings[index] != t)
                ++index;
        } else {
            const auto& roots = button.world().roots();
            while (index < roots.size() && roots[index] != &t->gameObject())
                ++index;
        }
        chain[depth++] = index;
        t = parent;
    }
    RecordingWriter& w = self->writer_;
    w.tag(Tag::Click);
    w.u32(depth);
    // The chain was filled from the button up, so it is written backwards. For the third child of
    // the second root, chain is {2, 1} and the file gets depth 2, then 1, then 2.
    for (uint32_t i = depth; i-- > 0;)
        w.u32(chain[i]);
    w.text(button.path());
}

bool SessionRecorder::runFrame(GameSession& game) {
    if (ended_) return false;
    // exchange() takes the answer and clears the flag in one step, so one answer is delivered
    // once. It is marked as not given during the call, since it was held until now.
    if (dependencyAnswered_.exchange(false)) {
        const auto status = static_cast<engine::DependencyStatus>(dependencyStatus_.load());
        writeAnswer(writer_, Service::DependencyCheck, false);
        writer_.u8(static_cast<uint8_t>(status));
        // Moved out before it is called, so that a check started inside the callback can store its
        // own in dependencyDone_.
        if (engine::DependencyCheck::Done done = std::move(dependencyDone_)) done(status);
    }
    bool more = true;
    // With a driver, no step is written here; without one, this method writes a step of 0.0 and
    // runs the frame itself.
    if (inner_) {
        more = inner_->runFrame(game);
    } else {
        step(0.0);
        more = game.frame();
    }
    if (!more) {
        // Errors in the game decide between the two endings; end() replaces either with NoGame
        // when the game is not running.
        end(game.errors().empty() ? Ending::Ended : Ending::Failed, &game);
        return false;
    }
    writer_.tag(Tag::FrameEnd);
    const uint64_t frames = static_cast<uint64_t>(game.world().time().frameCount);
    // lastHashed_ prevents a second hash of the same frame when a call leaves frameCount where it
    // was.
    if (frames % kHashEvery == 0 && frames != lastHashed_) {
        lastHashed_ = frames;
        writer_.tag(Tag::Hash);
        writer_.u64(frames);
        writer_.u64(game.world().stateHash());
        // A session that crashes keeps all but its last seconds.
        writer_.sync();
    }
    return true;
}

// For a caller that ends the session itself. Afterwards runFrame() returns false, and finish()
// adds no second end record.
void SessionRecorder::endWith(GameSession& game) {
    end(Ending::Ended, &game);
}

// Writes the end record at most once, whichever of runFrame(), endWith() and finish() gets here
// first. Its fields are written in every case, with zeros for what is not known, so its size is
// fixed: 1 + 1 + 8 + 8 + 8 = 26 bytes. The save's hash depends on the store and not on `running`,
// so a game that has stopped can still give it.
void SessionRecorder::end(Ending ending, GameSession* game) {
    if (ended_ || !writer_.isOpen()) return;
    ended_ = true;
    const bool running = game && game->running();
    writer_.tag(Tag::End);
    writer_.u8(static_cast<uint8_t>(running ? ending : Ending::NoGame));
    writer_.u64(running ? static_cast<uint64_t>(game->world().time().frameCount) : 0);
    writer_.u64(running ? game->world().stateHash() : 0);
    writer_.u64(game && game->hasStore() ? saveHash(game->store()) : 0);
}

// Both floats go out bit for bit, with no rounding.
void SessionRecorder::sampled(glm::vec2 value) {
    writer_.tag(Tag::Stick);
    writer_.f32(value.x);
    writer_.f32(value.y);
}

void SessionRecorder::clickedShown() {
    writer_.tag(Tag::AdClick);
}

void SessionRecorder::closedShown(bool watchedToEnd) {
    writer_.tag(Tag::AdClose);
    writer_.u8(watchedToEnd ? 1 : 0);
}

bool SessionRecorder::finish(std::string& error) {
    if (!wrappers_) {
        // No game was ever given the recording (the window did not open): no file rather than a header alone.
        std::string ignored;
        // Closed before it is removed; open() had already created it.
        writer_.close(ignored);
        std::error_code ec;
        std::filesystem::remove(file_, ec);
        return true;
    }
    // Does nothing if the end is already written. Otherwise the recording ends as NoGame with zero
    // hashes, since no game is passed in.
    end(Ending::NoGame, nullptr);
    return writer_.close(error);
}

} // namespace replay
