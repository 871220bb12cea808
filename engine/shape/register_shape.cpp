/*
 * Registers Shape under the name "Shape"; a second call on one registry throws.
 */
#include "engine/shape/register_shape.h"

#include "engine/scene/component_registry.h"
#include "engine/shape/shape.h"

namespace engine {

void registerShapeComponents(ComponentRegistry& registry) {
    registry.add<Shape>("Shape");
}

} // namespace engine
