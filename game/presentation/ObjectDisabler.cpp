#include "game/presentation/ObjectDisabler.h"

#include "engine/core/game_object.h"
#include "engine/routine/routine.h"

void ObjectDisabler::onEnable() {
    startRoutine(disableLater());
}

// Hiding the object stops this routine, so each showing counts afresh.
engine::Routine ObjectDisabler::disableLater() {
    co_await engine::wait(Time);
    gameObject().setActive(false);
}
