/*
 * Makes live copies of an object tree, taken from a template's prototype or from an existing
 * object. The instantiate overloads and TemplateRef lead to copyAndPlace, which copies into
 * staging, sets a position if one is given, and then moves the copy to its parent. Failures are
 * logged and give nullptr, so callers must check the result.
 */
#include "engine/scene/template.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/object_copy.h"

namespace engine {

namespace {

// Copies under staging (no lifecycle), optionally places the copy, then moves
// it into place, which runs awake/onEnable of the copies.
GameObject* copyAndPlace(const GameObject& original, const ComponentRegistry& registry, GameObject* parent,
                         const glm::vec3* position, const glm::quat* rotation) {
    World& world = original.world();
    std::string error;
    GameObject* copy = copyTree(original, world.staging(), registry, error);
    if (!copy) {
        logError("instantiate: " + error);
        return nullptr;
    }
    // Without a parent the copy becomes a top object of the original's world.
    Transform* destination = parent ? &parent->transform() : nullptr;
    if (position) {
        // Staging sits at the origin, so local values are world values here.
        copy->transform().setLocalPosition(*position);
        // Read whenever position is set, so callers pass both pointers or neither.
        copy->transform().setLocalRotation(*rotation);
        // Keeps the world placement: position (5,0,0) under an unrotated, unscaled parent at
        // (2,0,0) ends up as local (3,0,0).
        copy->transform().setParent(destination, true);
    } else {
        // Keeps the local values, so the copy sits relative to its new parent as the original does
        // to its own.
        copy->transform().setParent(destination, false);
    }
    return copy;
}

const GameObject* prototypeOf(const Template& source) {
    if (!source.prototype())
        logError("instantiate: template \"" + source.name() + "\" did not load (its file has errors)");
    return source.prototype();
}

} // namespace

GameObject* instantiate(const Template& source, GameObject* parent) {
    const GameObject* prototype = prototypeOf(source);
    return prototype ? copyAndPlace(*prototype, source.registry(), parent, nullptr, nullptr) : nullptr;
}

GameObject* instantiate(const Template& source, glm::vec3 position, glm::quat rotation, GameObject* parent) {
    const GameObject* prototype = prototypeOf(source);
    return prototype ? copyAndPlace(*prototype, source.registry(), parent, &position, &rotation) : nullptr;
}

// A plain object has no template to supply the registry, so the caller passes it.
GameObject* instantiate(const GameObject& original, const ComponentRegistry& registry, GameObject* parent) {
    return copyAndPlace(original, registry, parent, nullptr, nullptr);
}

GameObject* TemplateRef::instantiate(GameObject* parent) const {
    if (!template_) {
        logError("instantiate: the template field is empty");
        return nullptr;
    }
    // The engine:: prefix is needed: inside this class, plain instantiate finds only the member
    // functions.
    return engine::instantiate(*template_, parent);
}

GameObject* TemplateRef::instantiate(glm::vec3 position, glm::quat rotation, GameObject* parent) const {
    if (!template_) {
        logError("instantiate: the template field is empty");
        return nullptr;
    }
    return engine::instantiate(*template_, position, rotation, parent);
}

} // namespace engine
