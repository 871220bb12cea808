#pragma once
// The store keeper: walks its route past the racks whenever supplies are used,
// then goes back to its starting point.
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/routine/routine.h"
#include "game/core/ReferenceCheck.h"

namespace engine {
class Animator;
class NavAgent;
class Transform;
} // namespace engine

class Store_Keeper : public engine::Component {
public:
    // At least two points.
    std::vector<engine::Transform*> path;
    engine::Transform* startingPoint = nullptr;
    int CurrentPathIndex = 0;
    engine::NavAgent* agent = nullptr;
    // Bool parameter "Walk".
    engine::Animator* animator = nullptr;
    // The running walk routine.
    engine::RoutineHandle x;

    void visitFields(engine::FieldVisitor& v) override;
    // Active: hears Stock_Used, gets a short speed boost and sets out at once.
    void onEnable() override;
    void onDisable() override;

    // Restart the walk from the first route point.
    void Fill_It();
    // Start the walk, or turn back to the second point when already walking; hears Stock_Used.
    void Fill_Store();

private:
    engine::Routine speedBoost();
    engine::Routine walk();
    void headFor(engine::Transform* point, std::string_view field);
    void setWalking(bool walking);

    // The boost is on the agent's speed right now (taken back if the keeper
    // goes inactive before its routine ends).
    bool boosted_ = false;
    ReferenceCheck refs_;
};
