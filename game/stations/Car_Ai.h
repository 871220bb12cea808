#pragma once
// A drive-thru car's order: how many boxes it wants (one during the
// tutorial), the sign over it, the hand-over of boxes at the window one at a
// time while someone sells there, and the horn while it waits.
#include <vector>

#include "engine/core/component.h"
#include "engine/routine/routine.h"
#include "game/core/ReferenceCheck.h"

namespace engine {
class AudioSource;
class GameObject;
class Text;
class Transform;
} // namespace engine
namespace CustomCollider {
class Generic_Trigger_Stay;
}
class Car_Reception_Table_Pizza_reciver;

class Car_Ai : public engine::Component {
public:
    int demand = 0;
    std::vector<engine::GameObject*> Box_List;
    engine::Transform* Customer_pizzaParentTransform = nullptr;
    // The car's own zone.
    CustomCollider::Generic_Trigger_Stay* trigger_Stay = nullptr;
    // Found at the window.
    Car_Reception_Table_Pizza_reciver* table_Counter = nullptr;
    // Standing at the window, waiting for boxes.
    bool Stop = false;
    // The order is complete.
    bool canGoNow = false;
    bool isDelivering = false;
    bool IsActive = false;
    engine::Text* DeemandText = nullptr;
    engine::GameObject* DeemandCanvcas = nullptr;
    engine::AudioSource* CarHornAudio = nullptr;
    // Counts down 1/60 a frame: a honk every 600 frames while the car waits.
    float timetoHorn = 10.0f;

    void visitFields(engine::FieldVisitor& v) override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    void TriggerStay(engine::GameObject& other);
    void UpdateTEXT(int num);
    void MoveToChair();

private:
    engine::Routine handOver();
    void setGivingPizza(bool value);
    ReferenceCheck refs_;
};
