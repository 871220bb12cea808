#pragma once
// Coins that fly one after another to the money display, then 10 into the
// wallet; runs each time its object is shown.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/routine/routine.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine
class ImageMoveTowardTargetScript;

class CoinsAnimationForStore : public engine::Component {
public:
    engine::Transform* FinalPos = nullptr;
    std::vector<engine::GameObject*> coinsImage;
    std::vector<engine::Transform*> coinsImageTransform;
    std::vector<glm::vec3> initialPos;
    std::vector<ImageMoveTowardTargetScript*> tempimagemove;

    void visitFields(engine::FieldVisitor& v) override;
    // Runs the coin show each time the object is shown.
    void onEnable() override;

    void UpdateUI();
    void SetInitialPosition();

private:
    engine::Routine coinShow();
};
