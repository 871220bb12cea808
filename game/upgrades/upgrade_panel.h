#pragma once
// What the player and staff upgrade managers do alike: close their panels,
// hand every row its table and reach the stored progress.
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "game/core/ReferenceCheck.h"
#include "game/upgrades/Upgrades_Scriptables.h"
#include "game/upgrades/Upgrades_Ui_Button.h"

class Player_Prefs_Manager;

namespace upgrade_panel {

// The session's progress store; null (logged, naming `caller`) when there is none.
Player_Prefs_Manager* prefsOrLog(std::string_view caller);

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
