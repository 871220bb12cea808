#include "game_session.h"

#include "engine/core/log.h"
#include "engine/navigation/nav_system.h"
#include "engine/save/memory_store.h"
#include "engine/save/sqlite_store.h"
#include "engine/scene/content_library.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tween_engine.h"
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
    store_ = engine::SqliteStore::open(saveFile, &message);
    if (!store_) {
        errors_.push_back(saveFile.string() + ": " + message);
        return false;
    }
    if (!message.empty()) engine::logWarning(message);
    return true;
}

bool GameSession::start(const SessionOptions& options) {
    stop();
    options_ = options;
    if (!openStore(options.saveFile)) return false;
    errors_.clear();

    world_ = std::make_unique<engine::World>(engine::WorldConfig{.seed = options.seed});
    world_->setStore(store_.get());
    game_ = std::make_unique<SalonGame>();
    world_->setService<SalonGame>(game_.get());
    services_ = platform_.services();
    if (options.devices.audio) services_.audio = options.devices.audio;
    if (options.devices.haptics) services_.haptics = options.devices.haptics;
    if (options.devices.appControl) services_.appControl = options.devices.appControl;
    setJoystickSource(options.devices.joystick);
    if (!options.analyticsFile.empty()) {
        if (!fileAnalytics_) fileAnalytics_ = std::make_unique<engine::LocalAnalytics>(options.analyticsFile);
        services_.analytics = fileAnalytics_.get();
    }
    world_->setPlatform(&services_);
    world_->addSystem(input_);
    tweens_ = std::make_unique<engine::TweenEngine>(*world_);
    world_->addSystem(*tweens_);
    // Agents move after tweens.
    navigation_ = std::make_unique<engine::NavSystem>(*world_);
    world_->addSystem(*navigation_);

    library_ = std::make_unique<engine::ContentLibrary>(*world_, components_, assets_);
    if (!loadGameContent(*library_, options.contentDir, errors_)) {
        stop();
        return false;
    }
    scenes_ = std::make_unique<engine::SceneManager>(*world_, components_, *library_, options.contentDir);
    if (!scenes_->loadScene("Gameplay")) {
        errors_ = scenes_->errors();
        stop();
        return false;
    }
    rebindJoysticks();
    return true;
}

void GameSession::stop() {
    if (!world_) return;
    // The scene goes first, while the store and the systems it uses (tweens)
    // still exist: its components still run onDisable and onDestroy.
    scenes_.reset();
    world_->destroyAllObjects();
    library_.reset();
    navigation_.reset();
    tweens_.reset();
    world_->removeSystem(input_);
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

void GameSession::rebindJoysticks() {
    if (world_) input_.bindAll(*world_);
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

bool GameSession::frame(double realSeconds) {
    if (realSeconds > 0.0)
        world_->advance(realSeconds);
    else
        world_->step();
    if (scenes_->failed()) {
        errors_ = scenes_->errors();
        return false;
    }
    return true;
}
