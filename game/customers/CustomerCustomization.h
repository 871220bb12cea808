#pragma once
// A customer's look: one random outfit, with messy hair until served.
#include <vector>

#include "engine/core/component.h"
#include "game/core/ReferenceCheck.h"

namespace engine {
class GameObject;
}

class CustomerCustomization : public engine::Component {
public:
    std::vector<engine::GameObject*> allSkins;
    int SelectedNum = 0;

    void visitFields(engine::FieldVisitor& v) override;
    // Draws the outfit of this visit.
    void onEnable() override;

    void Service_taken();

private:
    ReferenceCheck refs_;
};
