#include "game/supplies/Player_Employ_Storage_Collecter.h"

#include "engine/core/field_visitor.h"
#include "game/supplies/Chair_Storage_Collider.h"
#include "game/supplies/Chair_Storege_Collector.h"
#include "game/supplies/RackTrigger.h"
#include "game/supplies/Storage_Racks.h"

void Player_Employ_Storage_Collecter::visitFields(engine::FieldVisitor& v) {
    v.visit("rack", rack);
    v.visit("trigger", trigger);
    v.visit("Chair_collider", Chair_collider);
    v.visit("chair_storege_collector", chair_storege_collector);
    v.visit("StackValue", StackValue);
    v.visit("Product_parent", Product_parent);
    v.visit("TotalProductsAdded", TotalProductsAdded);
    v.visit("ProductType", ProductType);
    v.visit("ChairProduct_ID", ChairProduct_ID);
    v.visit("obj_Return", obj_Return);
    v.visit("Products", Products);
    v.visit("stack_value_to_add", stack_value_to_add);
}
