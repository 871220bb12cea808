#pragma once
// A character's trash hands: picks up a used seat's trash with empty hands and
// dumps it in the trash box. The player's carried supplies go into the box too
// when the player stops there, so hands that nothing else takes can always be
// emptied, while walking past the box costs nothing.
#include <vector>

#include "engine/core/component.h"
#include "engine/routine/routine.h"
#include "game/core/ReferenceCheck.h"

namespace engine {
class AudioSource;
class GameObject;
} // namespace engine
namespace Character::Scripts {
class CharacterMovement;
}
class IKControl;
class PizzaCollector;
class EmployAi_Assigning_Work;
class Box_Collector_Ch;
class Player_Employ_Storage_Collecter;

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
    // The player's walking state; none on employees.
    Character::Scripts::CharacterMovement* characterMovement = nullptr;
    engine::AudioSource* TrashAudio = nullptr;
    // A pickup was done in the trash zone the character is in.
    bool collecting = false;
    // A dump (of trash or of supplies) runs or was done in the trash box zone
    // the character is in.
    bool Disposing = false;

    void visitFields(engine::FieldVisitor& v) override;
    void awake() override;
    void start() override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    void CollectGarbage();

private:
    // Supplies, goods or boxes in hand rule out taking trash.
    bool holdsOtherThings() const;
    void pickupAt(engine::GameObject& zone);
    void dumpAt();
    // The player's supply stack when it holds items; employees keep theirs.
    Player_Employ_Storage_Collecter* playerSupplies() const;
    bool playerWalks();
    engine::Routine pickup();
    engine::Routine dump();
    engine::Routine dumpSupplies();

    // Leaving the box mid-dump clears Disposing; coming back must not start a
    // second dump beside the running one.
    engine::RoutineHandle supplyRun_;
    ReferenceCheck refs_;
};
