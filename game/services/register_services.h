#pragma once
// The services' component types and the start scenes' loaders.
namespace engine {
class ComponentRegistry;
}

void registerServiceComponents(engine::ComponentRegistry& registry);
