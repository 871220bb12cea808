#pragma once
// Plays a recording again: it stands in for the window as the game's frame
// driver, its stick and its outside services, and gives the game each
// answer, sample and click the recording holds, at the moment it was given.
// At every state hash of the recording it compares the game's own, prints
// it, and stops at the first difference.
#include <cstdio>
#include <memory>
#include <string>

#include "app/game_session.h"
#include "app/replay/recording_reader.h"

namespace replay {

class SessionReplay final : public FrameDriver, public engine::JoystickSource {
public:
    // Hash lines ("frame N  state hash H") go to `out`.
    SessionReplay(RecordingReader& reader, std::FILE* out);
    ~SessionReplay() override;

    // The devices the recorded session had, played from the recording.
    void plugInto(SessionDevices& devices);

    bool runFrame(GameSession& game) override;
    glm::vec2 sample(const engine::Time& time) override;

    // The recording's end was reached with every hash the same.
    bool matched() const { return ended_ && error_.empty(); }
    // What went wrong: a hash that differs, the game going another way than
    // recorded, the recording cut short. Empty while all is well.
    const std::string& error() const { return error_; }
    uint64_t hashesCompared() const { return hashes_; }
    uint64_t frames() const { return frames_; }
    uint64_t finalHash() const { return finalHash_; }
    // The real seconds the last window frame's world step was given (0: a counted 1/60 s, or held).
    double lastFrameSeconds() const { return lastStep_; }

    // Used by the replayed services: the next record must be `tag`; false
    // (the replay stopped, error() set) when it is something else.
    bool expect(Tag tag, const char* what);
    // A call to a later-answering service; its answer is given now when it
    // was given during the call, else kept for when the recording gives it.
    // Reads the answer's fields and gives it; false when they hold no answer the service gives.
    using Answer = std::function<bool(RecordingReader&)>;
    void call(Service service, Answer answer);
    RecordingReader& reader() { return reader_; }

private:
    void fail(std::string why);
    bool answer(bool duringCall);
    bool click(GameSession& game);

    RecordingReader& reader_;
    std::FILE* out_;
    GameSession* game_ = nullptr;
    bool ended_ = false;
    std::string error_;
    uint64_t hashes_ = 0;
    uint64_t frames_ = 0;
    uint64_t finalHash_ = 0;
    double lastStep_ = 0.0;
    struct Services;
    std::unique_ptr<Services> services_;
    Answer pending_[5]; // by Service
};

} // namespace replay
