#pragma once
// The power-up pads' component types.
namespace engine {
class ComponentRegistry;
}

void registerPowerupComponents(engine::ComponentRegistry& registry);
