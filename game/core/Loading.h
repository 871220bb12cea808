#pragma once
// Loads the game scene in the background a second after it is created, and
// lets it activate once it is almost loaded.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/routine/routine.h"

namespace engine {
class Image;
class SceneLoadOperation;
} // namespace engine

class Loading : public engine::Component {
public:
    std::string SceneToLoad = "Gameplay";
    engine::Image* FillBar = nullptr;
    bool FirstScene = false;
    std::shared_ptr<engine::SceneLoadOperation> asyncOperation;

    void visitFields(engine::FieldVisitor& v) override;
    void awake() override;

    void LoadGamePlayScene();

private:
    engine::Routine loadAfterASecond();
    engine::Routine progress();
};
