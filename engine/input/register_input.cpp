/*
 * Registers the stick component under the name "Joystick", through the registry passed in.
 */
#include "engine/input/register_input.h"

#include "engine/input/joystick.h"
#include "engine/scene/component_registry.h"

namespace engine {

void registerInputComponents(ComponentRegistry& registry) {
    registry.add<Joystick>("Joystick");
}

} // namespace engine
