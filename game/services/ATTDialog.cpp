#include "game/services/ATTDialog.h"

#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "game/services/service_log.h"

void ATTDialog::visitFields(engine::FieldVisitor& v) {
    v.visit("portrait", portrait);
    v.visit("landscape", landscape);
}

void ATTDialog::start() {
    // A desktop window is wider than tall: the landscape layout.
    if (landscape) landscape->setActive(true);
}

void ATTDialog::OKClicked() {
    serviceLog(world(), "Showing ATT Dialog.");
}
