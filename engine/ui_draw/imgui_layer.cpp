#include "engine/ui_draw/imgui_layer.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

namespace engine {

ImGuiLayer::~ImGuiLayer() {
    shutdown();
}

bool ImGuiLayer::init(SDL_Window* window, void* glContext, std::string& error) {
    (void)window;
    (void)glContext;
    (void)error;
    return true;
}

void ImGuiLayer::shutdown() {}
void ImGuiLayer::processEvent(const SDL_Event& event) {
    (void)event;
}
void ImGuiLayer::newFrame() {}
void ImGuiLayer::render() {}
void ImGuiLayer::setUiScale(float scale) {
    uiScale_ = scale;
}
bool ImGuiLayer::wantsMouse() const {
    return false;
}
bool ImGuiLayer::wantsKeyboard() const {
    return false;
}
void ImGuiLayer::loadFonts() {}

} // namespace engine
