#pragma once
// One tutorial step.
#include <string>

#include "engine/core/field_visitor.h"

namespace engine {
class GameObject;
}

struct TutorialData {
    // Shown when the step begins and left shown.
    engine::GameObject* ObjToOn = nullptr;
    // Marker over the target; hidden at the step's checkpoint.
    engine::GameObject* Arrow = nullptr;
    std::string DialogueText;
    // Seconds after the previous checkpoint before this step shows.
    int dealyBetweenNextStep = 0;

    void visitFields(engine::FieldVisitor& v) {
        v.visit("ObjToOn", ObjToOn);
        v.visit("Arrow", Arrow);
        v.visit("DialogueText", DialogueText);
        v.visit("dealyBetweenNextStep", dealyBetweenNextStep);
    }
};
