#include "game_session.h"

#include <chrono>
#include <cmath>

#include "service_files.h"

#include "engine/core/log.h"
#include "engine/core/player_report.h"
#include "engine/save/memory_store.h"
#include "engine/save/save_backups.h"
#include "engine/save/sqlite_store.h"
#include "engine/scene/content_library.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/template.h"
#include "engine/setup/standard_world.h"
#include "game/core/SalonGame.h"
#include "game/register_all.h"

GameSession::GameSession() {
    registerAllTypes(components_, assets_);
}

GameSession::~GameSession() {
    stop();
}

bool GameSession::openStore(const std::filesystem::path& saveFile) {
    if (store_) return true;
    errors_.clear();
    if (saveFile.empty()) {
        store_ = std::make_unique<engine::MemoryStore>();
        return true;
    }
    std::string message;
    auto fileStore = engine::SqliteStore::open(saveFile, &message);
    if (!fileStore) {
        errors_.push_back(saveFile.string() + ": " + message);
        return false;
    }
    fileStore_ = fileStore.get();
    store_ = std::move(fileStore);
    // A file set aside is in the log already: the store says so where it happens.
    return true;
}

bool GameSession::start(const SessionOptions& options) {
    stop();
    options_ = options;
    if (!openStore(options.saveFile)) return false;
    errors_.clear();
    engine::HouseAdSettings adSettings;
    std::string adError;
    if (!options.adSettingsFile.empty() &&
        !engine::loadHouseAdSettings(options.adSettingsFile, adSettings, adError)) {
        errors_.push_back(adError);
        return false;
    }
    // A new game is a new process to the outside services: nothing pending
    // (the queue's clock back at 0, with the world's), nothing loaded.
    platform_.queue.reset();
    platform_.ads.reset();
    platform_.ads.setSettings(std::move(adSettings));
    platform_.ads.setDefaultOutcome(options.adOutcome);

    world_ = std::make_unique<engine::StandardWorld>(engine::WorldConfig{.seed = options.seed});
    engine::World& world = world_->world();
    engine::LogScope logScope(world.log()); // setting the world up logs to it
    if (options.logSink) world.log().setSink(options.logSink, options.logUser);
    world.log().setKeptOn(options.logKeptOn);
    world.setStore(store_.get());
    game_ = std::make_unique<SalonGame>();
    world.setService<SalonGame>(game_.get());
    services_ = platform_.services();
    if (options.devices.audio) services_.audio = options.devices.audio;
    if (options.devices.haptics) services_.haptics = options.devices.haptics;
    if (options.devices.appControl) services_.appControl = options.devices.appControl;
    if (options.devices.dependencyCheck) services_.dependencyCheck = options.devices.dependencyCheck;
    if (options.devices.connectivity) services_.connectivity = options.devices.connectivity;
    if (options.devices.urlOpener) services_.urlOpener = options.devices.urlOpener;
    if (options.devices.screenSleep) services_.screenSleep = options.devices.screenSleep;
    // Headless, the wall clock runs with the game: the same seed gives the
    // same game, and a ten-minute countdown ends after ten game minutes.
    platform_.wallClock.follow([&world] { return world.time().time; });
    services_.wallClock = options.devices.wallClock ? options.devices.wallClock : &platform_.wallClock;
    pump_ = std::make_unique<engine::ServicePump>(platform_.queue);
    world.addSystem(*pump_);
    if (options.consent)
        platform_.consent.answerWith(*options.consent, *options.consent == engine::ConsentAnswer::Unknown
                                                           ? "the consent platform failed (--consent error)"
                                                           : "");
    else if (options.devices.consent)
        services_.consent = options.devices.consent;
    if (options.devices.review) services_.review = options.devices.review;
    if (options.devices.notifications) services_.notifications = options.devices.notifications;
    setJoystickSource(options.devices.joystick);
    input_.setTap(options.devices.joystickTap);
    platform_.ads.setViewerTap(options.devices.adViewerTap);
    if (!options.analyticsDir.empty() || !options.configDir.empty() || !options.stateDir.empty()) {
        if (!serviceFiles_)
            serviceFiles_ = std::make_unique<ServiceFiles>(
                ServiceFilesOptions{options.analyticsDir, options.configDir, options.stateDir},
                platform_.queue);
        serviceFiles_->applyTo(services_);
    }
    world.setPlatform(&services_);
    world.addSystem(input_);

    library_ = std::make_unique<engine::ContentLibrary>(world, components_, assets_);
    if (!loadGameContent(*library_, options.contentDir, errors_)) {
        stop();
        return false;
    }
    scenes_ = std::make_unique<engine::SceneManager>(world, components_, *library_, options.contentDir);
    const bool flow = options.startScene == StartScene::Flow;
    if (!flow && !makeKeptServices()) {
        stop();
        return false;
    }
    if (!scenes_->loadScene(flow ? kSplashScene : "Gameplay")) {
        errors_ = scenes_->errors();
        stop();
        return false;
    }
    rebindJoysticks();
    backUp();
    nextBackupAt_ = world.time().time + kBackupEvery;
    nextSaveRetryAt_ = 0.0;
    return true;
}

bool GameSession::makeKeptServices() {
    // A content folder without the services (a test's small one) runs the game scene alone.
    const engine::Template* kept = library_->findTemplate(kKeptServices);
    if (!kept) return true;
    engine::GameObject* made = engine::instantiate(*kept);
    if (!made) {
        errors_.push_back(std::string("the template \"") + kKeptServices + "\" did not load");
        return false;
    }
    made->setSurvivesLoad(true);
    return true;
}

void GameSession::backUp() {
    if (!fileStore_) return;
    std::string error;
    // A failed backup is told but never stops the game: the save itself is fine.
    if (!engine::makeBackup(*fileStore_, fileStore_->path().parent_path() / "backups", engine::utcNow(),
                            error))
        engine::reportToPlayer(engine::LogLevel::Warning, "save backup: " + error);
}

void GameSession::retryFailedSaves() {
    if (store_->pendingCount() == 0) return;
    const double now = world_->world().time().time;
    if (now < nextSaveRetryAt_) return;
    store_->retryPending();
    nextSaveRetryAt_ = now + kSaveRetryEvery;
}

void GameSession::stop() {
    if (!world_) return;
    // The scene goes first, while the store and the systems it uses (tweens)
    // still exist: its components still run onDisable and onDestroy.
    scenes_.reset();
    world_->world().destroyAllObjects();
    library_.reset();
    world_->world().removeSystem(input_);
    // The clock goes on from where this game left it, as time does between two runs.
    platform_.wallClock.advance(std::chrono::seconds(std::llround(world_->world().time().time)));
    platform_.wallClock.follow({});
    world_->world().removeSystem(*pump_);
    pump_.reset();
    platform_.queue.reset();
    world_.reset();
    game_.reset();
    // A restarted game starts with the stick at rest, as a new process would.
    script_.clearSegments();
    script_.set(0.0f, 0.0f);
}

bool GameSession::restart(uint64_t seed) {
    SessionOptions options = options_;
    options.seed = seed;
    return start(options);
}

engine::World& GameSession::world() {
    return world_->world();
}

void GameSession::rebindJoysticks() {
    if (world_) input_.bindAll(world_->world());
}

void GameSession::setJoystickSource(engine::JoystickSource* source) {
    input_.setSource(source ? source : &script_);
}

bool GameSession::step() {
    if (FrameDriver* driver = options_.devices.driver) {
        if (driver->runFrame(*this)) return true;
        if (errors_.empty()) errors_.push_back("the game was ended in the window");
        return false;
    }
    return frame();
}

void GameSession::pumpServices() {
    if (world_) platform_.queue.pump(world_->world().time().time);
}

bool GameSession::frame(double realSeconds) {
    if (realSeconds > 0.0)
        world_->world().advance(realSeconds);
    else
        world_->world().step();
    if (scenes_->failed()) {
        errors_ = scenes_->errors();
        return false;
    }
    retryFailedSaves();
    if (fileStore_ && world_->world().time().time >= nextBackupAt_) {
        backUp();
        nextBackupAt_ += kBackupEvery;
    }
    return true;
}
