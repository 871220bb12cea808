#pragma once
// A character's carrying state and capacity (player or employee); also the
// goods the packing tables hand over.
#include "engine/core/component.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
} // namespace engine
namespace Character::Scripts {
class CharacterMovement;
}
class Player_Employ_Storage_Collecter;
class Box_Collector_Ch;
class IKControl;
class GarbageCollector_Dump;

class PizzaCollector : public engine::Component {
public:
    bool isPlayer = false;
    // Most supply items the stack may hold; from the store, plus power-up bonuses.
    int Maximum_CapacityTo_Hold_Pizza = 0;
    // Goods held for the packing tables; non-zero blocks trash pickup.
    int Current_Holding_Pizza = 0;
    Player_Employ_Storage_Collecter* stock_Collector = nullptr;
    Box_Collector_Ch* Box_Collector = nullptr;
    engine::Transform* pizzaParentTransform = nullptr;
    engine::GameObject* Pizza_StackPositions = nullptr;
    float Pizza_StackValue = 0.0f;
    // Carries the service flag "IsServing".
    engine::Animator* PlayerAnimator = nullptr;
    IKControl* IkControl = nullptr;
    // Full-stack indicator.
    engine::GameObject* Max_Canvas = nullptr;
    // Written by the trash carrier when it is created.
    GarbageCollector_Dump* garbage_collector = nullptr;
    Character::Scripts::CharacterMovement* cont = nullptr;
    // The player's visible model, turned towards the chair while serving.
    engine::GameObject* cha = nullptr;

    void visitFields(engine::FieldVisitor& v) override;
    void start() override;

    // The stored capacity of the player or of every employee; replaces any
    // power-up bonus.
    void CheckCapacity();
};
