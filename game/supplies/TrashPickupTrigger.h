#pragma once
// A chair's trash pickup zone and the seats it cleans.
#include <vector>

#include "engine/core/component.h"
#include "game/core/ReferenceCheck.h"

class Chair_Positions;
class Chair_System;
class EmployManager;

class TrashPickupTrigger : public engine::Component {
public:
    std::vector<Chair_Positions*> trashPickupTriggers;
    // Trash lies on the zone's seats.
    bool isused = false;
    Chair_System* system = nullptr;

    void visitFields(engine::FieldVisitor& v) override;
    void awake() override;

    // employManager: the current salon's roster, whose trash queue loses these seats.
    void CleanChairs(EmployManager* employManager);

private:
    ReferenceCheck refs_;
};
