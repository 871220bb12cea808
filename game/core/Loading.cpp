/*
 * Starts loading the scene after one second, then polls the load every frame to fill the bar and
 * release activation.
 */
#include "game/core/Loading.h"

#include "engine/core/field_visitor.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/image.h"

namespace {
// The scene is allowed in once its load is this far.
constexpr float kActivateAt = 0.9f;
} // namespace

void Loading::visitFields(engine::FieldVisitor& v) {
    v.visit("SceneToLoad", SceneToLoad);
    v.visit("FillBar", FillBar);
    v.visit("FirstScene", FirstScene);
}

void Loading::awake() {
    startRoutine(loadAfterASecond());
}

// Only follows a load that already exists; with none started, the routine ends at once.
void Loading::LoadGamePlayScene() {
    startRoutine(progress());
}

engine::Routine Loading::loadAfterASecond() {
    co_await engine::wait(1.0);
    if (auto* scenes = world().service<engine::SceneManager>()) {
        asyncOperation = scenes->loadSceneAsync(SceneToLoad);
        // Holds the scene back until progress() releases it at 0.9.
        asyncOperation->allowSceneActivation = false;
    }
    startRoutine(progress());
}

engine::Routine Loading::progress() {
    // This shared copy keeps the operation alive across frames, even if the member is replaced.
    std::shared_ptr<engine::SceneLoadOperation> load = asyncOperation;
    while (load && !load->isDone() && !load->failed()) {
        if (FillBar) FillBar->fillAmount = load->progress();
        if (load->progress() >= kActivateAt) load->allowSceneActivation = true;
        co_await engine::nextFrame();
    }
}
