#pragma once
// Reading and writing fields by name while the game runs, for the scenario
// runner ({"do":"get","path":"Env0/Chairs/Cut1","field":"Chair_System.isCustomer_Sitted"})
// and the debug inspector. Values are JSON in the form content files use;
// references appear as paths from the top of the scene.
//
// A field path is "Component.field", optionally going deeper into records and
// arrays: "Chair_System.Positions[1]", "Stack.Items[0].type". The component is
// the object's first of that registered type; "AudioSource[1].clip" picks the
// second. "Component" alone is all of its fields.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class Component;
class ComponentRegistry;
class ContentLookup;
class GameObject;
class World;

struct FieldValue {
    nlohmann::ordered_json value;
    std::string error; // empty when value is set
    bool ok() const { return error.empty(); }
};

class Inspector {
public:
    // `content` resolves asset and template names given to setField; without
    // it such fields cannot be set.
    Inspector(World& world, const ComponentRegistry& registry, const ContentLookup* content = nullptr)
        : world_(world), registry_(registry), content_(content) {}

    FieldValue getField(const GameObject& object, std::string_view fieldPath) const;
    // Sets the value; returns what was wrong (and changes nothing), or an
    // empty string. References are paths from the top of the scene, or
    // relative to `object` ("./Seat").
    std::string setField(GameObject& object, std::string_view fieldPath,
                         const nlohmann::ordered_json& value) const;

    // The object in the form of a scene file (name, tag, active, transform,
    // every component with all its fields; its children when asked), plus its
    // path and whether it is active in the hierarchy.
    nlohmann::ordered_json dump(const GameObject& object, bool withChildren = false) const;
    nlohmann::ordered_json dumpComponent(const Component& component) const;

private:
    World& world_;
    const ComponentRegistry& registry_;
    const ContentLookup* content_;
};

} // namespace engine
