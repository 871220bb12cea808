#pragma once
// One running game: the store, the world with its engine systems, the content,
// and the game scene. The window and the headless runners all drive one.
//
// The store and the game have separate lives: the store is opened once and
// outlives the game, so a game can be stopped and started again on the same
// store, as a restart of the program would find it (a memory store too).
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/joystick.h"
#include "engine/platform/platform_services.h"
#include "engine/scene/asset.h"
#include "engine/scene/component_registry.h"

namespace engine {
class AppControl;
class AudioOutput;
class ContentLibrary;
class Haptics;
class SaveStore;
class SceneManager;
class SqliteStore;
class StandardWorld;
} // namespace engine

class GameSession;
class SalonGame;

// How a frame runs when a window drives the game: it advances the world
// through GameSession::frame() (or holds it, paused) and draws around that.
class FrameDriver {
public:
    virtual ~FrameDriver() = default;
    // False ends the game (the player quit, the window closed, a frame failed).
    virtual bool runFrame(GameSession& game) = 0;
};

// What a window plugs into a game; headless runs leave every member null.
// They travel in the options, so a scenario runner's own session gets them
// too: a script run in the window draws every frame it steps.
struct SessionDevices {
    engine::JoystickSource* joystick = nullptr; // null: the scripted stick
    engine::AudioOutput* audio = nullptr;       // null: silent
    engine::Haptics* haptics = nullptr;         // null: the recording stand-in
    engine::AppControl* appControl = nullptr;   // null: quit requests only recorded
    FrameDriver* driver = nullptr;              // null: step() is one headless frame
    // The window's consent form, store review and reminders; null: the
    // headless ones (the consent answered as SessionOptions::consent says).
    engine::Consent* consent = nullptr;
    engine::InAppReview* review = nullptr;
    engine::Notifications* notifications = nullptr;
};

struct SessionOptions {
    std::filesystem::path contentDir;
    std::filesystem::path saveFile;      // empty: a memory store (nothing kept)
    std::filesystem::path analyticsFile; // empty: events kept in memory only
    uint64_t seed = 1;
    // The consent platform's answer, with no one asked (headless, or --consent
    // in the window); none: the window's consent, else allowed.
    std::optional<engine::ConsentAnswer> consent;
    SessionDevices devices;
};

class GameSession {
public:
    // Game seconds between two backups of a save file.
    static constexpr double kBackupEvery = 600.0;

    GameSession();
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Opens the store (when not open yet), reads the content and loads
    // "Gameplay". On failure errors() says what was wrong (file, object,
    // field) and no game runs; the store stays open.
    bool start(const SessionOptions& options);
    // Opens the store alone, for work on it before (or without) a game.
    bool openStore(const std::filesystem::path& saveFile);
    // Destroys the game; the store stays as the game left it.
    void stop();
    // stop(), then start() with the options of the last start and `seed`.
    bool restart(uint64_t seed);

    bool running() const { return world_ != nullptr; }
    bool hasStore() const { return store_ != nullptr; }
    const std::vector<std::string>& errors() const { return errors_; }
    const SessionOptions& options() const { return options_; }

    // Only while running.
    engine::World& world();
    engine::SceneManager& scenes() { return *scenes_; }
    const engine::ContentLibrary& content() const { return *library_; }
    // Once opened.
    engine::SaveStore& store() { return *store_; }

    const engine::ComponentRegistry& components() const { return components_; }

    // The stick headless runs hold. Every Joystick of the scene reads it once
    // a frame; rebindJoysticks() picks up ones created after the scene loaded.
    engine::ScriptedJoystick& joystick() { return script_; }
    void rebindJoysticks();
    // Which stick the scene's joysticks read: null puts the script back.
    void setJoystickSource(engine::JoystickSource* source);

    // One frame: the driver's when one is plugged in, else one headless frame.
    // False once a scene load has failed or the driver ended the game (see
    // errors()).
    bool step();
    // One frame of the world alone: exactly the headless 1/60 s when
    // `realSeconds` is 0, else that much of the real clock (clamped by the
    // world). False once a scene load has failed.
    bool frame(double realSeconds = 0.0);

private:
    engine::ComponentRegistry components_;
    engine::AssetRegistry assets_;
    SessionOptions options_;
    std::unique_ptr<engine::SaveStore> store_;
    // The same store when it is a file: backed up at each start and every
    // kBackupEvery game seconds, into "backups" beside it.
    engine::SqliteStore* fileStore_ = nullptr;
    double nextBackupAt_ = 0.0;
    void backUp();
    engine::ScriptedJoystick script_;
    engine::JoystickInput input_{&script_};
    // The headless device services; analytics go to a file when one is given.
    engine::LocalPlatform platform_;
    std::unique_ptr<engine::LocalAnalytics> fileAnalytics_;
    engine::PlatformServices services_;
    // The game's own per-world state; outlives the world's objects.
    std::unique_ptr<SalonGame> game_;
    std::unique_ptr<engine::StandardWorld> world_; // with its tweens and navigation
    std::unique_ptr<engine::ContentLibrary> library_;
    std::unique_ptr<engine::SceneManager> scenes_;
    std::vector<std::string> errors_;
};
