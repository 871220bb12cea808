#pragma once
// Scrolls the machine's belt while the machine's animation lets it run.
#include <glm/vec2.hpp>

#include "engine/core/component.h"

namespace engine {
class GameObject;
}
class BeltMaterial;

class TableBeltRotator : public engine::Component {
public:
    // The belt's drawn object; its material is taken when this starts.
    engine::GameObject* belt = nullptr;
    // Texture units per second, in each axis.
    glm::vec2 offsetSpeed{0.1f, 0.1f};
    bool isBeltMooving = true;
    BeltMaterial* beltMat = nullptr;

    void visitFields(engine::FieldVisitor& v) override;
    void start() override;
    void update() override;
};
