#pragma once
// What a template instance in a content file may change about its copy, and
// where the paths written in it lead.
//
// Paths inside an instance are written as in the template's own file, from
// its root's name: "Env/Chairs/Cut1" in an instance of a template whose root
// is "Env" is that instance's Cut1, whatever the instance is called. So two
// instances of one template never point at each other.
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/references.h"

namespace engine {

class ComponentRegistry;
class GameObject;

// One instance being built: references written in its overrides and in the
// children it adds start at `instance` when they start with `rootName`.
// Instances inside added children chain to the one around them.
struct InstanceScope {
    std::string rootName; // the template root's name
    GameObject* instance = nullptr;
    const InstanceScope* outer = nullptr;
};

// The instance scopes from the innermost out, then the file's top objects.
class ChainedScope final : public PathScope {
public:
    ChainedScope(const InstanceScope* inner, const PathScope& file) : inner_(inner), file_(file) {}
    GameObject* findRoot(std::string_view name) const override;

private:
    const InstanceScope* inner_;
    const PathScope& file_;
};

// The object `path` ("Env/Areas/Cut1", "Env" for the root) names below
// `root`, where `rootName` stands for `root` itself; nullptr with `error` set.
GameObject* findInTemplateTree(const GameObject& root, std::string_view rootName, std::string_view path,
                               std::string& error);
// `path` with the template root's name replaced by `instancePath`:
// "Env/Areas/Cut1" in the instance "Env1" is "Env1/Areas/Cut1".
std::string instanceObjectPath(std::string_view instancePath, std::string_view path);

// A field that leads into another tree: after an instance's copy, one that
// still points into the template's prototype, at an object the instance removed.
struct ReferenceInto {
    std::string objectPath; // of the holder
    std::string field;      // "Chair_Manager.chairs_System[3]"
    std::string target;     // the target's path ("Env/Chairs/Cut2" in a prototype)
};

// The references below `copy` whose target lies in `prototype`'s tree (any
// other tree will do); `copyPath` names `copy` in messages.
std::vector<ReferenceInto> findReferencesInto(GameObject& copy, const GameObject& prototype,
                                              std::string_view copyPath, const ComponentRegistry& registry);

} // namespace engine
