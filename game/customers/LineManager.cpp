#include "game/customers/LineManager.h"

#include "engine/core/field_visitor.h"
#include "game/staff/EmployManager.h"

void LineManager::visitFields(engine::FieldVisitor& v) {
    v.visit("CustomerPaths", CustomerPaths);
    v.visit("LinePositions", LinePositions);
    v.visit("CustomerLimit", CustomerLimit);
    v.visit("CurrentCustomers", CurrentCustomers);
    v.visit("iggnoreCustomerLimit", iggnoreCustomerLimit);
    v.visit("CustomerList", CustomerList);
    v.visit("EmployManager", EmployManager);
}
