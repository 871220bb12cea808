#pragma once
// A character's trash hands: picks up a used seat's trash with empty hands and
// dumps it in the trash box.
#include <vector>

#include "engine/core/component.h"
#include "engine/routine/routine.h"
#include "game/core/ReferenceCheck.h"

namespace engine {
class AudioSource;
class GameObject;
} // namespace engine
class IKControl;
class PizzaCollector;
class EmployAi_Assigning_Work;
class Box_Collector_Ch;

class GarbageCollector_Dump : public engine::Component {
public:
    // Pieces shown in order; the last one is never shown.
    std::vector<engine::GameObject*> Garbage;
    // Carrying trash while above 0.
    int TotalActivated_Garbage = 0;
    // Found on this object when the component is created.
    IKControl* iKControl = nullptr;
    PizzaCollector* pizzaCollector = nullptr;
    EmployAi_Assigning_Work* employAi_Assigning_Work = nullptr;
    Box_Collector_Ch* boxcollector = nullptr;
    engine::AudioSource* TrashAudio = nullptr;
    // A pickup was done in the trash zone the character is in.
    bool collecting = false;
    // A dump runs or was done in the trash box zone the character is in.
    bool Disposing = false;

    void visitFields(engine::FieldVisitor& v) override;
    void awake() override;
    void start() override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    void CollectGarbage();

private:
    // Supplies or goods in hand rule out taking trash.
    bool holdsOtherThings() const;
    void pickupAt(engine::GameObject& zone);
    void dumpAt();
    engine::Routine pickup();
    engine::Routine dump();

    ReferenceCheck refs_;
};
