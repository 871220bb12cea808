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
#include "engine/platform/service_pump.h"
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
class ServiceFiles;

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
    engine::JoystickSource* joystick = nullptr;   // null: the scripted stick
    engine::AudioOutput* audio = nullptr;         // null: silent
    engine::Haptics* haptics = nullptr;           // null: the recording stand-in
    engine::AppControl* appControl = nullptr;     // null: quit requests only recorded
    FrameDriver* driver = nullptr;                // null: step() is one headless frame
    engine::WallClock* wallClock = nullptr;       // null: a clock following the game's time
    engine::Connectivity* connectivity = nullptr; // null: always online
    engine::UrlOpener* urlOpener = nullptr;       // null: pages only recorded
    engine::ScreenSleep* screenSleep = nullptr;   // null: the setting only kept
    // null: the dependency check answers through the service queue
    engine::DependencyCheck* dependencyCheck = nullptr;
    // The window's consent form, store review and reminders; null: the
    // headless ones (the consent answered as SessionOptions::consent says).
    engine::Consent* consent = nullptr;
    engine::InAppReview* review = nullptr;
    engine::Notifications* notifications = nullptr;
    // Listen to the stick's samples and to the viewer's taps on ads (a
    // session being recorded); null: nobody listens.
    engine::JoystickTap* joystickTap = nullptr;
    engine::HouseAdNetwork::ViewerTap* adViewerTap = nullptr;
};

// The scene a game begins in.
enum class StartScene {
    // "Gameplay", with the kept service objects made first (from the content's
    // template "services/Services", when it has one): the design events go
    // out and the log goes quiet as in a game that came through the splash.
    Gameplay,
    // The whole start flow: the splash with the services, consent, the main
    // menu with the privacy notice, the loading bar, then "Gameplay".
    Flow,
};

struct SessionOptions {
    std::filesystem::path contentDir;
    std::filesystem::path saveFile; // empty: a memory store (nothing kept)
    // The analytics event files go in analyticsDir; the remote values come
    // from configDir and their cache is kept in stateDir. Each empty: memory only.
    std::filesystem::path analyticsDir;
    std::filesystem::path configDir;
    std::filesystem::path stateDir;
    uint64_t seed = 1;
    StartScene startScene = StartScene::Gameplay;
    // The consent platform's answer, with no one asked (headless, or --consent
    // in the window); none: the window's consent, else allowed.
    std::optional<engine::ConsentAnswer> consent;
    SessionDevices devices;
    // The house-ad network: its settings (none: the defaults), and how
    // requests end unless a script says otherwise.
    std::filesystem::path adSettingsFile;
    engine::AdOutcome adOutcome = engine::AdOutcome::Watched;
    // Where the game's log goes (a simulation's log file, or nowhere); null: the process's log.
    // Kept on, it goes on writing after the game switches its log off.
    engine::LogSink logSink = nullptr;
    void* logUser = nullptr;
    bool logKeptOn = false;
};

class GameSession {
public:
    // Game seconds between two backups of a save file.
    static constexpr double kBackupEvery = 600.0;

    GameSession();
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // The template of the service objects every game keeps across its loads.
    static constexpr const char* kKeptServices = "services/Services";
    // The first scene of the start flow.
    static constexpr const char* kSplashScene = "Splash";

    // Opens the store (when not open yet), reads the content and loads the
    // start scene (see StartScene). On failure errors() says what was wrong (file, object,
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
    // The same store when it is a file; null on a memory store.
    engine::SqliteStore* fileStore() { return fileStore_; }
    // The app session's ad network; it outlives each game.
    engine::HouseAdNetwork& ads() { return platform_.ads; }

    const engine::ComponentRegistry& components() const { return components_; }
    // The headless services the game is given (tests answer for them).
    engine::LocalPlatform& localPlatform() { return platform_; }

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
    // The outside services' answers due by the world's time, without a frame
    // (the window holds the world while an ad is shown).
    void pumpServices();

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
    // Changes a full disk refused are tried again this often (game seconds)
    // while nothing else is written, so they go out once there is room.
    static constexpr double kSaveRetryEvery = 1.0;
    double nextSaveRetryAt_ = 0.0;
    void retryFailedSaves();
    engine::ScriptedJoystick script_;
    engine::JoystickInput input_{&script_};
    bool makeKeptServices();
    // The headless device services; those that keep files use the data folders when given.
    // Their answers come through its queue, pumped at the start of each frame.
    engine::LocalPlatform platform_;
    std::unique_ptr<ServiceFiles> serviceFiles_;
    std::unique_ptr<engine::ServicePump> pump_;
    engine::PlatformServices services_;
    // The game's own per-world state; outlives the world's objects.
    std::unique_ptr<SalonGame> game_;
    std::unique_ptr<engine::StandardWorld> world_; // with its tweens and navigation
    std::unique_ptr<engine::ContentLibrary> library_;
    std::unique_ptr<engine::SceneManager> scenes_;
    std::vector<std::string> errors_;
};
