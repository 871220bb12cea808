#pragma once
// A manual chair's supply store: takes every matching item handed to it and
// gives one up per completed service; keeps the work desk told when it is empty.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "game/core/ReferenceCheck.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine
class Chair_System;

class Chair_Storege_Collector : public engine::Component {
public:
    // Supply type accepted: 0 kit, 1 towel, 2 bottles.
    int id = 0;
    // Bottom first.
    std::vector<engine::GameObject*> items;
    int TotalProductsAdded = 0;
    engine::Transform* Product_parent = nullptr;
    // Local height of the next item.
    float StackValue = 0.0f;
    // Taken from the dropping character's stack on every drop.
    float StackValue_toAdd = 0.0f;
    // Local Euler angles of a landed item.
    glm::vec3 LandingRotation{0.0f};
    // Set by the chair whenever it becomes active.
    Chair_System* sys = nullptr;

    void visitFields(engine::FieldVisitor& v) override;

    void Recieve(engine::GameObject* gameObject, float stockvalue_add, bool isplayer);
    void Remove_it();
    void FTUE_();
    void FTUE_Towel();
    void FTUE_Bottles();

private:
    ReferenceCheck refs_;
};
