/*
 * Takes a scene through fixed stages: begin reads the file and queues its top objects, advance
 * builds them within a budget and resolves references, and finish either swaps the scene in
 * through activate or records the errors through fail. An immediate load runs the stages back to
 * back, while a background load gets one advance per frame from afterLateUpdate. inFrame_ and
 * busy_ decide whether loadScene runs at once or leaves a request for the end of a frame. Errors
 * gather in the Load and reach the manager only when the load fails.
 */
#include "engine/scene/scene_manager.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/core/log.h"
#include "engine/scene/content_errors.h"
#include "engine/scene/content_library.h"
#include "engine/scene/object_builder.h"
#include "engine/scene/references.h"

namespace engine {

using nlohmann::ordered_json;

// One load in progress. The builder reports into errors and points into document, so both are
// declared ahead of it and outlive it on destruction. It is held by unique_ptr, so handing the
// load on does not move these members.
struct SceneManager::Load {
    Load(std::string name, std::string file, std::shared_ptr<SceneLoadOperation> op)
        : scene(std::move(name)), operation(std::move(op)), errors(std::move(file)) {}

    std::string scene;
    std::shared_ptr<SceneLoadOperation> operation; // null for loadScene
    ContentErrors errors;
    ordered_json document; // before the builder: it points into this
    std::unique_ptr<ObjectTreeBuilder> builder;
    // Keeps a ready scene that is held back from resolving its references again each frame; finish
    // does it once more before activation.
    bool resolved = false;
};

SceneManager::SceneManager(World& world, const ComponentRegistry& registry, const ContentLibrary& library,
                           std::filesystem::path contentDir, SceneManagerConfig config)
    : world_(world), registry_(registry), library_(library), contentDir_(std::move(contentDir)),
      config_(config) {
    world_.addSystem(*this);
    world_.setService<SceneManager>(this);
}

SceneManager::~SceneManager() {
    background_.reset();
    world_.removeSystem(*this);
    // Cleared only if it is still this manager, so another one registered since then stays in
    // place.
    if (world_.service<SceneManager>() == this) world_.setService<SceneManager>(nullptr);
}

// Returns a Load even for a bad file, with the reason in its errors. The builder is created before
// the first early return because fail and checkScene call discard on it without a check.
std::unique_ptr<SceneManager::Load> SceneManager::begin(std::string_view name,
                                                        std::shared_ptr<SceneLoadOperation> operation) {
    std::filesystem::path file = contentDir_ / "scenes" / (std::string(name) + ".json");
    auto load = std::make_unique<Load>(std::string(name), contentDisplayPath(file), std::move(operation));
    load->builder = std::make_unique<ObjectTreeBuilder>(world_, registry_, library_, load->errors);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        load->errors.add("", "", "no scene \"" + std::string(name) + "\" (the file does not exist)");
        return load;
    }
    std::optional<ordered_json> document = readContentJson(file, load->errors);
    if (!document) return load;
    // Moved into the Load before the builder is given parts of it, since those must stay in place
    // until the build is over.
    load->document = std::move(*document);
    const ordered_json& doc = load->document;
    if (!doc.is_object()) {
        load->errors.add("", "", "a scene file is {\"objects\": [...]}, got " + describeJson(doc));
        return load;
    }
    // An unknown key is an error but does not end the reading, so problems in the objects are
    // reported along with it.
    for (const auto& [key, value] : doc.items())
        if (key != "objects")
            load->errors.add("", "", "unknown key \"" + key + "\"" + didYouMean(key, {"objects"}));
    auto objects = doc.find("objects");
    if (objects == doc.end() || !objects->is_array()) {
        load->errors.add("", "objects", "a scene file needs \"objects\": an array of its top objects");
        return load;
    }
    for (size_t i = 0; i < objects->size(); ++i)
        load->builder->addRoot((*objects)[i], "objects[" + std::to_string(i) + "]");
    return load;
}

bool SceneManager::advance(Load& load, size_t budget) {
    if (!load.document.is_object()) return true; // the file itself was bad
    if (!load.builder->build(budget)) {
        if (load.operation) {
            // At least 1, so a scene with no objects does not divide by zero.
            size_t total = std::max<size_t>(1, load.builder->totalCount());
            float share =
                static_cast<float>(std::min(load.builder->builtCount(), total)) / static_cast<float>(total);
            // With 32 of 64 objects built this gives 0.45. The cap at 0.89 keeps 0.9 for a scene
            // that is ready.
            load.operation->progress_ = std::min(0.9f * share, 0.89f);
        }
        return false;
    }
    // Resolve even after build errors: the references that were recorded lead
    // into objects that exist, and their errors belong in the same report.
    if (!load.resolved) load.builder->resolveReferences(FileScope(load.builder->roots(), &world_));
    load.resolved = true;
    if (load.operation) load.operation->progress_ = 0.9f;
    return true;
}

bool SceneManager::finish(Load& load) {
    // Re-resolve: a held-back scene may name a surviving object that went away meanwhile.
    if (load.errors.empty() && load.operation)
        load.builder->resolveReferences(FileScope(load.builder->roots(), &world_));
    if (!load.errors.empty()) {
        // Logs only for background loads. Without an operation the caller does the reporting:
        // loadScene returns false, and afterLateUpdate logs the errors of a deferred load.
        fail(load, load.operation != nullptr);
        return false;
    }
    activate(load);
    return true;
}

void SceneManager::activate(Load& load) {
    // Teardown and awake callbacks may call loadScene. Between frames inFrame_ is false, so this
    // flag is what turns such a call into a request instead of a second load inside this one.
    busy_ = true;
    // The old scene goes first, as when a scene is replaced; objects its
    // teardown creates at the top are left alone.
    std::vector<uint32_t> old;
    // Ids are kept instead of pointers because the callbacks below may destroy top objects
    // themselves; an id that is gone then simply matches nothing.
    for (GameObject* root : world_.roots())
        if (!root->survivesLoad()) old.push_back(root->id());
    // All of it goes inactive before any of it is freed: an onDisable (an
    // environment's reset) may still reach objects under other top objects.
    for (uint32_t id : old)
        for (GameObject* root : world_.roots())
            if (root->id() == id) {
                // setActive can run callbacks that change the list of roots, so the loop is left
                // at once and the next id searches afresh.
                root->setActive(false);
                break;
            }
    // Searches from the start after each removal, since destroying a root changes the list and may
    // take others with it. It ends when no old id is left.
    for (;;) {
        const auto& roots = world_.roots();
        auto it = std::find_if(roots.begin(), roots.end(), [&](GameObject* r) {
            return std::find(old.begin(), old.end(), r->id()) != old.end();
        });
        if (it == roots.end()) break;
        world_.destroyImmediate(**it);
    }
    // Set before the new objects wake, so their awake already sees the new scene's name and no
    // leftover errors.
    activeScene_ = load.scene;
    failed_ = false;
    errors_.clear();
    for (GameObject* root : load.builder->release())
        root->transform().setParent(nullptr, false);
    if (load.operation) {
        load.operation->progress_ = 1.0f;
        load.operation->done_ = true;
    }
    busy_ = false;
    sceneLoaded.raise(activeScene_);
}

// Throws away the staged objects and publishes the errors. The running scene and activeScene_ stay
// as they were.
void SceneManager::fail(Load& load, bool report) {
    load.builder->discard();
    errors_ = load.errors.messages();
    failed_ = true;
    if (report)
        for (const std::string& e : errors_)
            logError(e);
    if (load.operation) {
        load.operation->failed_ = true;
        load.operation->errors_ = errors_;
    }
}

// Drops both a waiting request and a background load. Only the operation is marked failed, not the
// manager, because a replaced load is not bad content.
void SceneManager::abandon(const std::string& byScene) {
    hasRequest_ = false;
    if (!background_) return;
    background_->builder->discard();
    if (auto& op = background_->operation) {
        op->failed_ = true;
        op->errors_ = {"the load of \"" + background_->scene + "\" was replaced by a load of \"" + byScene +
                       "\""};
    }
    background_.reset();
}

bool SceneManager::runNow(std::string_view name) {
    LogScope logScope(world_.log()); // loading is setting the world up
    std::unique_ptr<Load> load = begin(name, nullptr);
    // The largest budget means the build finishes in this one call, so the result is not looked
    // at.
    advance(*load, std::numeric_limits<size_t>::max());
    return finish(*load);
}

bool SceneManager::loadScene(std::string_view name) {
    // Happens before the new file is read, so even a name that does not exist cancels the earlier
    // load.
    abandon(std::string(name));
    if (inFrame_ || busy_) {
        requested_ = name;
        hasRequest_ = true;
        return true;
    }
    return runNow(name);
}

std::shared_ptr<SceneLoadOperation> SceneManager::loadSceneAsync(std::string_view name) {
    LogScope logScope(world_.log());
    abandon(std::string(name));
    auto operation = std::make_shared<SceneLoadOperation>();
    operation->scene_ = name;
    background_ = begin(name, operation);
    // A bad file fails right here: the caller still gets an operation, with failed() already true.
    if (!background_->errors.empty()) {
        fail(*background_, true);
        background_.reset();
    }
    return operation;
}

// Leaves errors_, failed_ and any background load alone. References are resolved too, so broken
// paths are among the messages.
std::vector<std::string> SceneManager::checkScene(std::string_view name) {
    LogScope logScope(world_.log());
    std::unique_ptr<Load> load = begin(name, nullptr);
    advance(*load, std::numeric_limits<size_t>::max());
    load->builder->discard();
    return load->errors.messages();
}

void SceneManager::frameInput(World&) {
    inFrame_ = true;
}

void SceneManager::stepBackgroundLoad() {
    Load& load = *background_;
    bool ready = advance(load, config_.objectsPerFrame);
    // An error ends the load after the current batch, without building the rest.
    if (!load.errors.empty()) {
        fail(load, true);
        background_.reset();
        return;
    }
    if (!ready || !load.operation->allowSceneActivation) return;
    // Taken out of background_ first, so a callback during activation that starts another load
    // does not abandon the one being activated.
    std::unique_ptr<Load> done = std::move(background_);
    finish(*done);
}

void SceneManager::afterLateUpdate(World&) {
    // The end of the frame: no component code runs, so the old scene may go.
    if (hasRequest_) {
        // The request is cleared and its name moved out before the load runs, because activation
        // may leave a new request, which must survive until the next frame.
        hasRequest_ = false;
        std::string name = std::move(requested_);
        if (!runNow(name))
            for (const std::string& e : errors_)
                logError(e);
    } else if (background_) {
        // loadScene and loadSceneAsync each cancel what the other left waiting, so a request and a
        // background load are not pending together.
        stepBackgroundLoad();
    }
    // Cleared last: loads asked for by callbacks during the activation above still count as inside
    // the frame and are queued.
    inFrame_ = false;
}

} // namespace engine
