#pragma once
// The employee roster of a salon: the stored head count says how many of its
// entries, from the start, are hired. Also holds the seats whose trash waits.
#include <vector>

#include "engine/core/component.h"
#include "engine/routine/routine.h"
#include "game/core/ReferenceCheck.h"

namespace engine {
class Transform;
}
class EmployAi_Assigning_Work;
class Chair_Positions;

class EmployManager : public engine::Component {
public:
    // In hiring order.
    std::vector<EmployAi_Assigning_Work*> employAi_Assigning_Work;
    engine::Transform* EmploySpawnPoint = nullptr;
    engine::Transform* TrashBox = nullptr;
    // Seats with trash, in the order the trash appeared: the employees' trash queue.
    std::vector<Chair_Positions*> Trash_chairPositions;
    int TotalEmploy_On_Trash_Collect = 0;
    int MaximumEmploy_used_For_Trash_Collect = 0;
    int Current_Employ_used_For_Trash_Collect = 0;

    void visitFields(engine::FieldVisitor& v) override;
    // Every activation: claims the roster and, 0.5 s later, brings the hired
    // employees out with the stored capacity and speed.
    void onEnable() override;

    void ActiveEmploy();
    void CheckSpeed();
    void CheckCapacity();
    // The camera follows a random roster entry for 1 s.
    engine::Routine dikhady();
    void Show_Ups();
    void ResetData();

private:
    // The stored head count, bounded by the roster's length.
    int hiredCount();

    ReferenceCheck refs_;
};
