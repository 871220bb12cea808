#include "game/economy/FreeBriefcase.h"

#include "engine/core/field_visitor.h"
#include "game/economy/MoneyField.h"

void FreeBriefcase::visitFields(engine::FieldVisitor& v) {
    v.visit("Particles", Particles);
    v.visit("UpperCase", UpperCase);
    v.visit("rotationtodo", rotationtodo);
    Currency::visitMoney(v, "Cash", Cash);
    v.visit("CamTransform", CamTransform);
}
