#pragma once
// Draws every active Canvas tree of the world with ImGui (screen canvases laid
// out by UiRect, world canvases and WorldLabels projected through the camera)
// and clicks Buttons under a mouse click, a touch or a gamepad/keyboard press.
// Call between ImGuiLayer::newFrame and render.
#include <glm/vec2.hpp>

namespace engine {

class Camera;
class World;

class UiDrawer {
public:
    void draw(World& world, const Camera& camera, glm::vec2 viewportPixels, float uiScale);
    // A Button or a panel was under the pointer this frame.
    bool pointerOverUi() const { return pointerOverUi_; }

private:
    bool pointerOverUi_ = false;
};

// The on-screen stick while the mouse or a touch drags: ring at `origin`, knob
// at `knob` (pixels, y down).
void drawTouchStick(glm::vec2 origin, glm::vec2 knob, float radius);

} // namespace engine
