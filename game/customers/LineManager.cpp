/*
 * Admits walkers to a waiting line and starts their walk. SendCustomer checks the limit, lets
 * CustomerMovemennt set up the walker, then records it in CustomerList and CurrentCustomers. The
 * two tallies part later: LineMovement takes a customer off the list when it heads for a seat, but
 * lowers the count when it reaches the exit. Admission looks at the list, so seated customers do
 * not hold up the line.
 */
#include "game/customers/LineManager.h"

#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "game/customers/LineMovement.h"
#include "game/staff/EmployManager.h"
#include "game/stations/Car_Line_Movement.h"

void LineManager::visitFields(engine::FieldVisitor& v) {
    v.visit("CustomerPaths", CustomerPaths);
    v.visit("LinePositions", LinePositions);
    v.visit("CustomerLimit", CustomerLimit);
    v.visit("CurrentCustomers", CurrentCustomers);
    v.visit("iggnoreCustomerLimit", iggnoreCustomerLimit);
    v.visit("CustomerList", CustomerList);
    v.visit("EmployManager", EmployManager);
}

engine::GameObject* LineManager::SendCustomer(int StartingIndex, engine::GameObject* Customer,
                                              LineEndAction EndAction, engine::GameObject* ob1,
                                              engine::GameObject* ob2, LineAction MidPosition_Action,
                                              LineAction Active_Action) {
    if (!Customer) return nullptr;
    // With CustomerLimit 2 and two walkers listed, a third is refused here, before its position or
    // fields are touched.
    if (!iggnoreCustomerLimit && static_cast<int>(CustomerList.size()) >= CustomerLimit) return nullptr;
    CustomerMovemennt(StartingIndex, Customer, CustomerPaths, LinePositions, EndAction, ob1, ob2,
                      MidPosition_Action, Active_Action);
    CustomerList.push_back(Customer);
    CurrentCustomers += 1;
    return Customer;
}

bool LineManager::CanSend() const {
    return iggnoreCustomerLimit || static_cast<int>(CustomerList.size()) < CustomerLimit;
}

// Drive-thru cars (Car_Line_Movement) take the same road: the same fields, then its Move.
void LineManager::CustomerMovemennt(int StartingIndex, engine::GameObject* cus,
                                    std::vector<CustomerPath_>& path, std::vector<engine::GameObject*>& lines,
                                    LineEndAction EndAction, engine::GameObject* ob1, engine::GameObject* ob2,
                                    LineAction MidPosition_Action, LineAction Active_Action) {
    if (!cus) return;
    if (auto* walker = cus->getComponent<LineMovement>()) {
        // The static empty list gives the reference something that outlives the call when there is
        // no path, and neither case copies a list.
        static const std::vector<engine::GameObject*> noPath;
        const std::vector<engine::GameObject*>& entry = path.empty() ? noPath : path[0].paths;
        if (!entry.empty() && entry[0]) cus->transform().setPosition(entry[0]->transform().position());
        // The fields are set before Move because the walk reads LinePath and lineManager. The
        // walker gets its own copies of both lists, so later changes to the manager's lists do not
        // reach a walk under way.
        walker->lineManager = this;
        walker->path = entry;
        walker->LinePath = lines;
        walker->Move(StartingIndex, walker->path, EndAction, ob1, ob2, MidPosition_Action, Active_Action);
    } else if (auto* car = cus->getComponent<Car_Line_Movement>()) {
        static const std::vector<engine::GameObject*> noPath;
        const std::vector<engine::GameObject*>& entry = path.empty() ? noPath : path[0].paths;
        if (!entry.empty() && entry[0]) cus->transform().setPosition(entry[0]->transform().position());
        car->lineManager = this;
        car->path = entry;
        car->LinePath = lines;
        car->Move(StartingIndex, car->path, EndAction, ob1, ob2, MidPosition_Action, Active_Action);
    }
}
