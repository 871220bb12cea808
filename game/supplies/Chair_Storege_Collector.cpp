#include "game/supplies/Chair_Storege_Collector.h"

#include "engine/core/field_visitor.h"

void Chair_Storege_Collector::visitFields(engine::FieldVisitor& v) {
    v.visit("id", id);
    v.visit("items", items);
    v.visit("TotalProductsAdded", TotalProductsAdded);
    v.visit("Product_parent", Product_parent);
    v.visit("StackValue", StackValue);
    v.visit("StackValue_toAdd", StackValue_toAdd);
    v.visit("LandingRotation", LandingRotation);
}
