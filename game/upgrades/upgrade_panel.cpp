/*
 * Deactivates the two objects independently, so a null one does not leave the other active.
 */
#include "game/upgrades/upgrade_panel.h"

#include "engine/core/game_object.h"

namespace upgrade_panel {

void close(engine::GameObject* panel, engine::GameObject* insufficientCash) {
    if (panel) panel->setActive(false);
    if (insufficientCash) insufficientCash->setActive(false);
}

} // namespace upgrade_panel
