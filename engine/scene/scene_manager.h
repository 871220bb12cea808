#pragma once
// Loads scenes (content/scenes/<Name>.json) into the world by name.
//
// A load builds the whole new scene under the staging root first, with every
// field set and every reference resolved; only when that succeeded does it
// destroy the top objects of the old scene (all but those marked to survive
// loads) and move the new top objects into place, which runs their
// awake/onEnable depth first. Bad content leaves the world as it was: nothing
// of the new scene exists and the old one keeps running.
//
// When loads happen:
//   - loadScene called between frames (the app at start, tests) loads at once.
//   - loadScene called during a frame (from a component callback) is carried
//     out at the end of that frame, after lateUpdate, when no component code
//     is running. Loads requested while a load activates its scene (from awake
//     or onEnable) wait for the end of the next frame.
//   - loadSceneAsync builds a bounded number of objects at the end of each
//     frame; its operation reports progress 0..0.9 meanwhile and 0.9 when the
//     scene is ready. It activates at the end of the first frame at which it is
//     ready and allowSceneActivation is true; then isDone is true, progress 1.
//   - The newest request wins: it replaces a request that has not been carried
//     out and abandons an unfinished background load (its operation fails with
//     a message saying so).
// References in a scene file lead to objects of that file or to top objects
// kept from earlier scenes (marked to survive); never into the scene being
// replaced.
//
// Errors: loadScene returns false and errors() lists what was wrong. A
// deferred or background load that fails also logs its errors and sets
// failed(); the app checks it after each frame and exits.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/callback_list.h"
#include "engine/core/world.h"

namespace engine {

class ComponentRegistry;
class ContentLibrary;

struct SceneManagerConfig {
    // Objects a background load builds per frame (a template copy is never split).
    size_t objectsPerFrame = 64;
};

class SceneLoadOperation {
public:
    const std::string& sceneName() const { return scene_; }
    // 0..0.9 while building, 0.9 when ready and held back, 1 once active.
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool failed() const { return failed_; }
    const std::vector<std::string>& errors() const { return errors_; }

    // False holds a ready scene back (at progress 0.9) until it is set again.
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    std::string scene_;
    float progress_ = 0.0f;
    bool done_ = false;
    bool failed_ = false;
    std::vector<std::string> errors_;
};

class SceneManager final : public FrameSystem {
public:
    // Registers itself with the world's frame; the world, registry and library
    // must outlive it.
    SceneManager(World& world, const ComponentRegistry& registry, const ContentLibrary& library,
                 std::filesystem::path contentDir, SceneManagerConfig config = {});
    ~SceneManager() override;
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // At once between frames (false on bad content, see errors()); during a
    // frame at its end (returns true; see failed()).
    bool loadScene(std::string_view name);
    std::shared_ptr<SceneLoadOperation> loadSceneAsync(std::string_view name);

    // The scene last activated; empty before the first.
    const std::string& activeSceneName() const { return activeScene_; }
    // Raised after every scene activation (its objects awake and enabled),
    // with the scene's name. The world's scene manager is its service
    // world.service<SceneManager>() while it lives.
    CallbackList<const std::string&> sceneLoaded;
    // A load failed on bad content; errors() says why. Cleared by the next
    // successful load.
    bool failed() const { return failed_; }
    const std::vector<std::string>& errors() const { return errors_; }

    // Builds a scene aside and throws it away: its errors, or none. For
    // checking content without running it.
    std::vector<std::string> checkScene(std::string_view name);

    SystemOrder order() const override { return SystemOrder::Scenes; }
    void frameInput(World& world) override;
    void afterLateUpdate(World& world) override;

private:
    struct Load;

    std::unique_ptr<Load> begin(std::string_view name, std::shared_ptr<SceneLoadOperation> operation);
    bool runNow(std::string_view name);
    // Builds up to `budget` objects; true once built and resolved.
    bool advance(Load& load, size_t budget);
    bool finish(Load& load);
    void activate(Load& load);
    void fail(Load& load, bool report);
    void abandon(const std::string& byScene);
    void stepBackgroundLoad();

    World& world_;
    const ComponentRegistry& registry_;
    const ContentLibrary& library_;
    std::filesystem::path contentDir_;
    SceneManagerConfig config_;

    bool inFrame_ = false;
    bool busy_ = false;
    std::string requested_; // a loadScene waiting for the end of the frame
    bool hasRequest_ = false;
    std::unique_ptr<Load> background_;

    std::string activeScene_;
    bool failed_ = false;
    std::vector<std::string> errors_;
};

} // namespace engine
