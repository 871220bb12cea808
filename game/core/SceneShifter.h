#pragma once
// A start scene's loader: wipes the store once per install, shows the loading
// view and loads the next scene, at once, after a delay, or (remote-value
// mode) once the remote values have arrived while the bar fills by time.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/routine/routine.h"

namespace engine {
class GameObject;
class Image;
class SceneLoadOperation;
} // namespace engine

class SceneShifter : public engine::Component {
public:
    std::string scenename;
    float delay_in_Shifting = 1.0f;
    bool Load_on_Start = false;
    bool AfterAds = false;
    engine::GameObject* Loading = nullptr;
    engine::Image* progressBar = nullptr;
    bool Done = false;

    void visitFields(engine::FieldVisitor& v) override;
    void awake() override;
    void start() override;
    void update() override;

    void Accept();
    void PrivacyPolicy();
    void Quit();
    void LoadSceneWithProgressBar();

    // The remote-value mode goes on without the values after this long (game
    // seconds since the component started): they never come when consent was
    // refused, remote values are off, the economy text is bad or a fetch failed.
    static constexpr double kRemoteValuesTimeout = 12.0;
    // The page PrivacyPolicy() opens, set when the game is built.
    static const char* privacyPolicyUrl();

private:
    engine::Routine delayedLoad();
    engine::Routine loadRoutine();
    void loadInBackground();

    std::shared_ptr<engine::SceneLoadOperation> load_;
    double startedAt_ = 0.0;
};
