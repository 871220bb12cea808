/*
 * Spreads the child slats evenly along local z and wraps them round at the end, so a steadily
 * changing offset looks like an endless belt.
 */
#include "game/stations/BeltMaterial.h"

#include <cmath>

#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

void BeltMaterial::visitFields(engine::FieldVisitor& v) {
    v.visit("mainTextureOffset", mainTextureOffset);
    v.visit("length", length);
}

void BeltMaterial::layOut() {
    engine::Transform& belt = transform();
    const size_t slats = belt.childCount();
    if (slats == 0 || length <= 0.0f) return;
    // Only the fraction counts: offsets 2.25 and -0.75 both give 0.25.
    const float shift = mainTextureOffset.y - std::floor(mainTextureOffset.y);
    for (size_t i = 0; i < slats; ++i) {
        float along = static_cast<float>(i) / static_cast<float>(slats) + shift;
        // With 4 slats and a shift of 0.5, slat 3 comes to 1.25 and wraps to 0.25; a length of 2
        // then puts it at z -0.5.
        along -= std::floor(along);
        engine::Transform* slat = belt.child(i);
        glm::vec3 p = slat->localPosition();
        p.z = (along - 0.5f) * length;
        slat->setLocalPosition(p);
    }
}
