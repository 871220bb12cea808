#include "game/customers/Serving_to_Customer.h"

#include "engine/core/field_visitor.h"
#include "game/customers/Cutting_Col.h"

void Serving_to_Customer::visitFields(engine::FieldVisitor& v) {
    v.visit("service_Point", service_Point);
    v.visit("requiredStayTime", requiredStayTime);
    v.visit("isTriggered", isTriggered);
    v.visit("stayTimer", stayTimer);
    v.visit("IsGreen", IsGreen);
}
