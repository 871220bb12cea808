#include "game/upgrades/upgrade_panel.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/core/GameManager.h"
#include "game/core/Player_Prefs_Manager.h"

namespace upgrade_panel {

Player_Prefs_Manager* prefsOrLog(std::string_view caller) {
    GameManager* gm = GameManager::Instance;
    if (gm && gm->Player_Prefs_Manager) return gm->Player_Prefs_Manager;
    engine::logError(std::string(caller) +
                     ": no GameManager.Player_Prefs_Manager; the upgrade was not stored");
    return nullptr;
}

void close(engine::GameObject* panel, engine::GameObject* insufficientCash) {
    if (panel) panel->setActive(false);
    if (insufficientCash) insufficientCash->setActive(false);
}

} // namespace upgrade_panel
