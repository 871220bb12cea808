/*
 * Registers the Camera component type under the name "Camera" for content files.
 */
#include "engine/camera/register_camera.h"

#include "engine/camera/camera.h"
#include "engine/scene/component_registry.h"

namespace engine {

void registerCameraComponents(ComponentRegistry& registry) {
    registry.add<Camera>("Camera");
}

} // namespace engine
