/*
 * Gives each listed pad its pointer back to this manager and passes one countdown call on to them,
 * skipping null entries.
 */
#include "game/powerups/PowerupManager.h"

#include "engine/core/field_visitor.h"
#include "game/powerups/PowerUp.h"

void PowerupManager::visitFields(engine::FieldVisitor& v) {
    v.visit("Powerups", Powerups);
}

void PowerupManager::start() {
    for (PowerUp* pad : Powerups)
        if (pad) pad->powerupManager = this;
}

void PowerupManager::StartCountdown() {
    for (PowerUp* pad : Powerups)
        if (pad) pad->StartCountdown();
}
