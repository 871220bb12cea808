#include "game/core/EnvironmentSwitcher.h"

#include "engine/core/field_visitor.h"
#include "engine/ui/button.h"

void EnvironmentSwitcher::visitFields(engine::FieldVisitor& v) {
    v.visit("env_Btn", env_Btn);
    v.visit("env_Switcher_panel", env_Switcher_panel);
}
