#include "game/supplies/Storage_Racks.h"

#include "engine/core/field_visitor.h"
#include "game/supplies/Store_Keeper.h"

void Storage_Racks::visitFields(engine::FieldVisitor& v) {
    v.visit("id", id);
    v.visit("pos_to_Pick", pos_to_Pick);
    v.visit("StackValue_toAdd", StackValue_toAdd);
    v.visit("TotalProdutsAdded", TotalProdutsAdded);
    v.visit("Product_Parent", Product_Parent);
    v.visit("obj_Return", obj_Return);
    v.visit("RackObjs", RackObjs);
    v.visit("ObjPos", ObjPos);
    v.visit("itemSent", itemSent);
    v.visit("KEEPER", KEEPER);
}
