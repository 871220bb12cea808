#pragma once
// A UI button: raises its click handlers when clicked while interactable.
// The window's input layer calls click() on the button under the pointer;
// scripts and tests call it directly.
#include "engine/core/callback_list.h"
#include "engine/core/component.h"
#include "engine/core/field_visitor.h"

namespace engine {

class Button : public Component {
public:
    bool interactable = true;
    CallbackList<> onClick;

    void visitFields(FieldVisitor& v) override { v.visit("interactable", interactable); }

    // Raises onClick when the button is interactable and its object is active
    // and enabled; returns whether it did.
    bool click() {
        if (!interactable || !isActiveAndEnabled()) return false;
        onClick.raise();
        return true;
    }
};

} // namespace engine
