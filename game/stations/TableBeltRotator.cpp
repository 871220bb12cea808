/*
 * Scrolls a belt's texture by shifting its material's offset each frame while isBeltMooving is
 * set.
 */
#include "game/stations/TableBeltRotator.h"

#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/stations/BeltMaterial.h"

void TableBeltRotator::visitFields(engine::FieldVisitor& v) {
    v.visitRequired("belt", belt);
    v.visit("offsetSpeed", offsetSpeed);
    v.visit("isBeltMooving", isBeltMooving);
}

void TableBeltRotator::start() {
    beltMat = belt ? belt->getComponent<BeltMaterial>() : nullptr;
}

void TableBeltRotator::update() {
    if (!beltMat || !isBeltMooving) return;
    // Frame time keeps the speed steady: 0.1 per second over a 0.02 s frame shifts 0.002.
    beltMat->mainTextureOffset += offsetSpeed * world().time().deltaTime;
}
