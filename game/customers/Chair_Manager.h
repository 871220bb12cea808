#pragma once
// The chair registry of a salon: draws the kind of service a customer asks for
// and finds a free seat of that kind in a bought chair.
#include <vector>

#include "engine/core/component.h"

namespace engine {
class Transform;
}
class Chair_System;
class Chair_Positions;

class Chair_Manager : public engine::Component {
public:
    // In search order.
    std::vector<Chair_System*> chairs_System;
    // The chair of the last successful lookup; kept when a lookup fails.
    Chair_System* Current_chairs_System = nullptr;
    // The seat of the last lookup, or nullptr.
    Chair_Positions* current_Transform = nullptr;
    // The exit point served customers walk to.
    engine::Transform* Final_Pos = nullptr;
    // One entry per chair activation: the pool customers draw kinds from.
    std::vector<int> UnlockIds;
    int Assigned = 0;

    void visitFields(engine::FieldVisitor& v) override;

    void AddList(int num);
    int give_ChairNo();
    void check_Available_Sit_Point(int id);
    void ResetData();
};
