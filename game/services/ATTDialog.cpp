#include "game/services/ATTDialog.h"

#include "engine/core/field_visitor.h"

// Skeleton: the rate-us services fill this in.

void ATTDialog::visitFields(engine::FieldVisitor& v) {
    v.visit("portrait", portrait);
    v.visit("landscape", landscape);
}
void ATTDialog::start() {}
void ATTDialog::OKClicked() {}
