#pragma once
// The salon every component reaches its managers through;
// none while no session is running (tests without one, or at shutdown).
#include "game/core/GameManager.h"

class Environment_Manager;

inline Environment_Manager* CurrentEnvironment() {
    GameManager* gm = GameManager::Instance;
    return gm ? gm->current_Environment_Manager : nullptr;
}
