#include "game/services/CustomATT.h"

#include "engine/core/field_visitor.h"

// Skeleton: the rate-us services fill this in.

void CustomATT::visitFields(engine::FieldVisitor& v) {
    v.visit("portait", portait);
}
void CustomATT::start() {}
