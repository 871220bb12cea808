#include "engine/ui_draw/ui_drawer.h"

#include <imgui.h>

#include "engine/camera/camera.h"
#include "engine/core/world.h"

namespace engine {

void UiDrawer::draw(World& world, const Camera& camera, glm::vec2 viewportPixels, float uiScale) {
    (void)world;
    (void)camera;
    (void)viewportPixels;
    (void)uiScale;
    pointerOverUi_ = false;
}

void drawTouchStick(glm::vec2 origin, glm::vec2 knob, float radius) {
    (void)origin;
    (void)knob;
    (void)radius;
}

} // namespace engine
