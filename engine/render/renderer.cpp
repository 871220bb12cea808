#include "engine/render/renderer.h"

namespace engine {

Renderer::~Renderer() {
    shutdown();
}

bool Renderer::init(std::string& error) {
    ready_ = true;
    return true;
}

void Renderer::shutdown() {
    ready_ = false;
}

void Renderer::draw(World& world, const Camera& camera, glm::ivec2 viewportPixels) {
    stats_ = {};
}

void Renderer::gather(GameObject& object, const glm::mat4& parentWorld, const glm::mat4& view) {}
void Renderer::uploadInstances() {}
void Renderer::drawRun(int mesh, int firstInstance, int count) {}

} // namespace engine
