#pragma once
// The lock areas of one salon in reveal order: shows what is bought, and after
// the tutorial reveals the next unbought area.
#include <vector>

#include "engine/core/component.h"
#include "engine/routine/routine.h"

class Lock_Area;
class Player_Prefs_Manager;

class AreasHandler : public engine::Component {
public:
    std::vector<Lock_Area*> lockAreas;

    void visitFields(engine::FieldVisitor& v) override;
    // Half a second after each activation: what is bought shows, and after
    // the tutorial the next area is revealed.
    void onEnable() override;

    void CheckAvailablity();
    void OnOff_Triggers();

private:
    engine::Routine checkAfterEntry();
};
