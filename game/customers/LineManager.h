#pragma once
// A waiting line: positions from the back to the counter, and the count of
// walkers sent into it and not yet gone. Customers and drive-thru cars use it.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "game/customers/LineCallbacks.h"

namespace engine {
class GameObject;
}
class EmployManager;

class LineManager : public engine::Component {
public:
    struct CustomerPath_ {
        std::vector<engine::GameObject*> paths;

        void visitFields(engine::FieldVisitor& v) { v.visit("paths", paths); }
    };

    // Only the first point of the first path is used: where a walker is put first.
    std::vector<CustomerPath_> CustomerPaths;
    // Back (0) to counter (last); a position's tag says free ("ReadyLine") or taken ("BusyLine").
    std::vector<engine::GameObject*> LinePositions;
    int CustomerLimit = 2;
    int CurrentCustomers = 0;
    bool iggnoreCustomerLimit = false;
    std::vector<engine::GameObject*> CustomerList;
    ::EmployManager* EmployManager = nullptr;

    void visitFields(engine::FieldVisitor& v) override;

    // Returns the walker, or nullptr when the line is full.
    engine::GameObject* SendCustomer(int StartingIndex, engine::GameObject* Customer, LineEndAction EndAction,
                                     engine::GameObject* ob1, engine::GameObject* ob2,
                                     LineAction MidPosition_Action, LineAction Active_Action);
    bool CanSend() const;
    void CustomerMovemennt(int StartingIndex, engine::GameObject* cus, std::vector<CustomerPath_>& path,
                           std::vector<engine::GameObject*>& lines, LineEndAction EndAction,
                           engine::GameObject* ob1, engine::GameObject* ob2, LineAction MidPosition_Action,
                           LineAction Active_Action);
};
