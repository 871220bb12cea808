#pragma once
// One seat of a chair: reserved while a customer heads for it or sits, used
// (trash on it) after service until someone cleans it.
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"
#include "game/core/ReferenceCheck.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine
class TrashPickupTrigger;

class Chair_Positions : public engine::Component {
public:
    // The chair object turns away while trash lies on the seat.
    bool canRotate_After_Use = true;
    bool isEquiped = false;
    bool isAssignedto_Employ_to_Clean = false;
    bool isUsed = false;
    std::vector<engine::GameObject*> Garbage;
    // Written by the trash zone for the first seat of its list; set in the scene for the others.
    TrashPickupTrigger* trashPickupTrigger = nullptr;
    engine::Transform* chairObj = nullptr;
    // chairObj's local rotation at start.
    glm::quat startChairRotation{1.0f, 0.0f, 0.0f, 0.0f};
    // Copied from the chair whenever it becomes active.
    bool Garbage_Throw = true;

    void visitFields(engine::FieldVisitor& v) override;
    void start() override;

    void Chair_Used();
    // includTutorial is not used.
    void Activate_Deactivate_Garbage(bool Activate, bool includTutorial);
    void SetChairStartRotation();
    void ACTIVATE_Garbage_Image(bool Activate);
    void ACTIVATE_Item_Image(bool Activate);

private:
    ReferenceCheck refs_;
};
