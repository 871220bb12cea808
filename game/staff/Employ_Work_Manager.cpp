#include "game/staff/Employ_Work_Manager.h"

#include "engine/core/field_visitor.h"
#include "game/customers/Chair_Positions.h"
#include "game/customers/Chair_System.h"
#include "game/staff/EmployManager.h"
#include "game/supplies/Storage_Racks.h"

void Employ_Work_Manager::visitFields(engine::FieldVisitor& v) {
    v.visit("Service_Needed", Service_Needed);
    v.visit("Chairs_To_Fill", Chairs_To_Fill);
    v.visit("racks", racks);
    v.visit("employManager", employManager);
    v.visit("sys", sys);
    v.visit("pos", pos);
    v.visit("Garbage_Chairs", Garbage_Chairs);
    v.visit("Garbage_Transform", Garbage_Transform);
}
