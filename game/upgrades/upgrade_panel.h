#pragma once
// What the player and staff upgrade managers do alike: close their panels and
// hand every row its table.
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "game/core/ReferenceCheck.h"
#include "game/upgrades/Upgrades_Scriptables.h"
#include "game/upgrades/Upgrades_Ui_Button.h"

namespace upgrade_panel {

// Hides the panel and its insufficient-cash notice; either may be unset.
void close(engine::GameObject* panel, engine::GameObject* insufficientCash);

// Gives every row's button its table and shows it. A row without a button is skipped and
// warned about once under `field` (a literal).
template <class Row>
void showRows(std::vector<Row>& rows, ReferenceCheck& refs, const engine::Component& owner,
              std::string_view field, std::string_view effect) {
    for (Row& row : rows) {
        if (refs.missing(row.Upgrades_Ui_Button, owner, field, effect)) continue;
        row.Upgrades_Ui_Button->Upgrades_Scriptables = row.Upgrades_Scriptables.get();
        row.Upgrades_Ui_Button->assignValues();
    }
}

} // namespace upgrade_panel
