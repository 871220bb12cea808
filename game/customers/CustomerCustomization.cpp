/*
 * Shows one random outfit per activation and passes the end of the service on to that outfit's
 * hair. SelectedNum links the two steps, so it must still name the shown outfit when Service_taken
 * runs.
 */
#include "game/customers/CustomerCustomization.h"

#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/customers/CustomerHair_Activator.h"

void CustomerCustomization::visitFields(engine::FieldVisitor& v) {
    v.visit("allSkins", allSkins);
    v.visit("SelectedNum", SelectedNum);
}

void CustomerCustomization::onEnable() {
    for (engine::GameObject* skin : allSkins)
        if (skin) skin->setActive(false);
    if (allSkins.empty()) {
        refs_.once(*this, "CustomerCustomization.allSkins",
                   "CustomerCustomization.allSkins is empty; the customer shows no outfit");
        return;
    }
    // The upper end is exclusive: 3 outfits give 0, 1 or 2.
    SelectedNum = world().random().range(0, static_cast<int>(allSkins.size()));
    if (engine::GameObject* skin = allSkins[static_cast<size_t>(SelectedNum)]) skin->setActive(true);
}

void CustomerCustomization::Service_taken() {
    // With no outfits onEnable leaves SelectedNum as it was, and even 0 would then lie past the
    // end.
    if (SelectedNum < 0 || SelectedNum >= static_cast<int>(allSkins.size())) return;
    engine::GameObject* skin = allSkins[static_cast<size_t>(SelectedNum)];
    if (!skin) return;
    if (auto* hair = skin->getComponent<CustomerHair_Activator>()) hair->Cleaned();
}
