#include "game/services/CustomAnaltyics.h"

#include "engine/core/field_visitor.h"

void CustomAnaltyics::visitFields(engine::FieldVisitor& v) {
    v.visit("showEventLogsForEditor", showEventLogsForEditor);
}
