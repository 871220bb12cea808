#include "game_session.h"

#include "engine/core/log.h"
#include "engine/save/memory_store.h"
#include "engine/save/sqlite_store.h"
#include "engine/scene/content_library.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tween_engine.h"
#include "game/register_all.h"

GameSession::GameSession() { registerAllTypes(components_, assets_); }

GameSession::~GameSession() {
    // The scene goes first, while the store and the systems it uses (tweens)
    // still exist: its components still run onDisable and onDestroy.
    scenes_.reset();
    if (world_) world_->destroyAllObjects();
    library_.reset();
    tweens_.reset();
    world_.reset();
}

bool GameSession::start(const SessionOptions& options) {
    if (options.saveFile.empty()) {
        store_ = std::make_unique<engine::MemoryStore>();
    } else {
        std::string message;
        store_ = engine::SqliteStore::open(options.saveFile, &message);
        if (!store_) {
            errors_.push_back(options.saveFile.string() + ": " + message);
            return false;
        }
        if (!message.empty()) engine::logWarning(message);
    }

    world_ = std::make_unique<engine::World>(engine::WorldConfig{.seed = options.seed});
    world_->setStore(store_.get());
    tweens_ = std::make_unique<engine::TweenEngine>(*world_);
    world_->addSystem(*tweens_);

    library_ = std::make_unique<engine::ContentLibrary>(*world_, components_, assets_);
    if (!library_->load(options.contentDir)) {
        errors_ = library_->errors();
        return false;
    }
    scenes_ = std::make_unique<engine::SceneManager>(*world_, components_, *library_, options.contentDir);
    if (!scenes_->loadScene("Gameplay")) {
        errors_ = scenes_->errors();
        return false;
    }
    return true;
}

bool GameSession::step() {
    world_->step();
    if (scenes_->failed()) {
        errors_ = scenes_->errors();
        return false;
    }
    return true;
}
