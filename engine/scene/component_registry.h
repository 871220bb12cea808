#pragma once
// The component types scene and template files may name. No global instance:
// the app builds one, registers the engine's and the game's components into it
// and hands it to the content library and the scene manager.
//
//     registry.add<BoxCollider>("BoxCollider");
//     std::unique_ptr<Component> c = registry.create("BoxCollider");
#include "engine/core/component.h"
#include "engine/scene/type_registry.h"

namespace engine {

class ComponentRegistry : public TypeRegistry<Component> {
public:
    ComponentRegistry() : TypeRegistry("ComponentRegistry") {}
};

// The name to show for a component in messages and dumps: its registered name,
// else its C++ type name.
std::string componentTypeName(const ComponentRegistry& registry, const Component& component);
// The same for a type that may be a base class (a field's declared type).
std::string componentTypeName(const ComponentRegistry& registry, const std::type_info& type);

// A readable C++ type name ("Chair_System", "engine::BoxCollider").
std::string demangledTypeName(const std::type_info& type);

} // namespace engine
