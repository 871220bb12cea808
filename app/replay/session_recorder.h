#pragma once
// Records a played session (salon play --record): it plugs itself between the
// game and the window's devices, so every answer from outside, every sample
// of the stick and every click reaches the file in the order the game got it,
// and it drives the game's frames through the window's driver (or headless
// frames), marking each frame's end and a state hash now and then.
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "app/game_session.h"
#include "app/replay/recording_writer.h"

namespace engine {
class GameObject;
}

namespace replay {

class SessionRecorder final : public FrameDriver,
                              public engine::JoystickTap,
                              public engine::HouseAdNetwork::ViewerTap {
public:
    // Reads the store's content and the service files of the data folders
    // the game will start from (those of `session`), then writes the header.
    // Null with `error` (naming the file) when something could not be read or written.
    static std::unique_ptr<SessionRecorder> open(const std::filesystem::path& file,
                                                 const SessionOptions& session, const std::string& script,
                                                 std::string& error);
    ~SessionRecorder() override;

    // Puts the recording between the game and the devices given (the
    // window's; none given: headless frames) and writes the file's header.
    // The devices are fixed from here on: call once, before the game starts.
    void plugInto(SessionDevices& devices);

    // What the window does to the game outside its world's frame.
    void step(double realSeconds);
    void pumped();
    void viewer(bool present);
    void storeInt(std::string_view key, int value);
    void rebound();
    static void buttonClicked(void* recorder, engine::GameObject& button);

    bool runFrame(GameSession& game) override;
    void sampled(glm::vec2 value) override;
    void clickedShown() override;
    void closedShown(bool watchedToEnd) override;

    // The session ends with this game's state (a headless run that stops by itself).
    void endWith(GameSession& game);
    // Ends the file (once); false with `error` when it was not written in full.
    bool finish(std::string& error);

    // The services' wrappers write through these.
    RecordingWriter& writer() { return writer_; }

private:
    SessionRecorder() = default;
    void end(Ending ending, GameSession* game);

    RecordingStart start_;
    std::filesystem::path file_;
    RecordingWriter writer_;
    FrameDriver* inner_ = nullptr;
    bool ended_ = false;
    int viewer_ = -1;
    uint64_t lastHashed_ = 0;
    struct Wrappers;
    std::unique_ptr<Wrappers> wrappers_;
    // A worker thread's answer waits here for the next frame's start.
    std::atomic<bool> dependencyAnswered_{false};
    std::atomic<int> dependencyStatus_{0};
    engine::DependencyCheck::Done dependencyDone_;
};

} // namespace replay
