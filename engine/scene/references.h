#pragma once
// Object paths as content files and inspection write them.
//
//     "Env0/Chairs/Cut1"          from a top object of the file (or of the scene)
//     "./Seat", "../Spot", ".."    from the object that holds the field
//     "Env0/Counter#BoxCollider"   a component picked by type, for an object
//     "Env0/Audio#AudioSource[1]"  that holds several that fit the field
//
// A component field without "#..." takes the object's first component of the
// field's type (getComponent semantics). Names match the first child of that
// name.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/field_visitor.h"

namespace engine {

class ComponentRegistry;
class GameObject;
class World;
struct PendingReference;

// Where absolute paths start.
class PathScope {
public:
    virtual ~PathScope() = default;
    // The top object named `name`, or nullptr.
    virtual GameObject* findRoot(std::string_view name) const = 0;
};

// The top objects of one file; for scenes also the objects kept from earlier
// scenes (world roots marked to survive loads).
class FileScope final : public PathScope {
public:
    FileScope(const std::vector<GameObject*>& roots, const World* survivors)
        : roots_(roots), survivors_(survivors) {}
    GameObject* findRoot(std::string_view name) const override;

private:
    const std::vector<GameObject*>& roots_;
    const World* survivors_;
};

// Every top object of the running scene.
class WorldScope final : public PathScope {
public:
    explicit WorldScope(const World& world) : world_(world) {}
    GameObject* findRoot(std::string_view name) const override;

private:
    const World& world_;
};

// The object a path (without "#...") leads to, or nullptr with `error` set.
GameObject* findByPath(std::string_view path, const GameObject* holder, const PathScope& scope,
                       std::string& error);

// Sets the reference's field; returns what is wrong, or an empty string.
std::string resolveReference(const PendingReference& ref, const PathScope& scope,
                             const ComponentRegistry& registry);

// The component `selector` ("Type" or "Type[1]") names on `object`, or nullptr
// with `error` set.
Component* findComponentBySelector(const GameObject& object, std::string_view selector,
                                   const ComponentRegistry& registry, std::string& error);

// The path that leads back to `component` through a field of the slot's type:
// the object's path, with "#Type" or "#Type[i]" only when needed.
std::string componentReferencePath(const Component& component, const ComponentRefSlot& slot,
                                   const ComponentRegistry& registry);

} // namespace engine
