#pragma once
// The work desk of a salon: hands a free employee one task from the trash,
// service and supply queues.
#include <vector>

#include "engine/core/component.h"

namespace engine {
class Transform;
}
class Chair_System;
class Chair_Positions;
class Storage_Racks;
class EmployManager;
class EmployAi_Assigning_Work;

class Employ_Work_Manager : public engine::Component {
public:
    // Chairs whose seated customer waits for service, in assignment order.
    std::vector<Chair_System*> Service_Needed;
    // Manual chairs out of supplies, in the order they ran out.
    std::vector<Chair_System*> Chairs_To_Fill;
    // Searched in order for the rack of a chair's supply type.
    std::vector<Storage_Racks*> racks;
    // Its Trash_chairPositions is the trash queue.
    EmployManager* employManager = nullptr;
    // The chair and seat last picked.
    Chair_System* sys = nullptr;
    Chair_Positions* pos = nullptr;
    std::vector<engine::Transform*> Garbage_Chairs;
    engine::Transform* Garbage_Transform = nullptr;

    void visitFields(engine::FieldVisitor& v) override;

    // Sends the employee on at most one walk.
    void Give_Me_Work(bool Can_Give_Service, bool Can_Fill_Chairs, bool Can_CollectGarbage,
                      EmployAi_Assigning_Work* employ);
    Chair_System* Give_Service_Needed();
    Chair_System* Give_Chair_To_Fill();
    Chair_Positions* Give_Garbage_Chairs();

private:
    // The first rack in list order whose supply type is the chair store's.
    Storage_Racks* rackFor(const Chair_System& chair) const;
    // Marks the chair and sends the employee to its rack; no rack, no walk.
    void sendForSupplies(Chair_System& chair, EmployAi_Assigning_Work& employ);
};
