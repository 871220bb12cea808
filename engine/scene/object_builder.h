#pragma once
// Builds the object trees described in a scene or template file under the
// world's staging root, where nothing runs: objects with their transforms,
// components with their fields, copies of templates with their overrides.
//
// Two passes, so that every reference is valid once anything wakes up:
//   1. build(): create everything (spread over calls by an object budget, for
//      loads over several frames); references are only recorded.
//   2. resolveReferences(): point every recorded reference at its object or
//      component.
// The caller then moves the roots into place (which runs their lifecycle), or
// discards them. Errors go to the file's ContentErrors; the builder keeps going
// past them (skipping what it cannot build) to report all of them.
#include <cstddef>
#include <deque>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/content_errors.h"
#include "engine/scene/field_reader.h"
#include "engine/scene/template_instance.h"

namespace engine {

class ComponentRegistry;
class ContentLookup;
class GameObject;
class PathScope;
class World;

class ObjectTreeBuilder {
public:
    ObjectTreeBuilder(World& world, const ComponentRegistry& registry, const ContentLookup& content,
                      ContentErrors& errors);
    // Destroys whatever was built and not released.
    ~ObjectTreeBuilder();
    ObjectTreeBuilder(const ObjectTreeBuilder&) = delete;
    ObjectTreeBuilder& operator=(const ObjectTreeBuilder&) = delete;

    // Queues one top object of the file; `object` must outlive the builder.
    // `where` names it in messages when it has no usable name ("objects[2]").
    void addRoot(const nlohmann::ordered_json& object, std::string where);

    // Builds up to `budget` objects (a template copy counts all its objects and
    // is never split); returns true once everything queued is built.
    bool build(size_t budget = std::numeric_limits<size_t>::max());
    bool built() const { return stack_.empty() && nextRoot_ == queued_.size(); }
    size_t builtCount() const { return builtCount_; }
    // Objects the queued entries describe (an estimate until built).
    size_t totalCount() const { return totalCount_; }

    // Sets every recorded reference, then (unless told not to) checks that
    // every required field (visitRequired) is set; false when not. May be
    // called again (a held-back scene re-checks before it activates).
    bool resolveReferences(const PathScope& scope, bool checkRequired = true);

    // The top objects built so far, in file order.
    const std::vector<GameObject*>& roots() const { return roots_; }
    // Hands the built trees to the caller.
    std::vector<GameObject*> release();
    // Destroys everything built.
    void discard();

private:
    struct Work {
        const nlohmann::ordered_json* node;
        GameObject* parent;                   // null: a top object
        std::string path;                     // of the parent
        std::string where;                    // fallback name for messages
        const InstanceScope* scope = nullptr; // the instance the entry sits in, if any
    };
    // An instance whose copy left objects out: references into them are errors.
    struct Removal {
        GameObject* copy;
        const GameObject* prototype;
        std::string path;
    };

    void buildEntry(const Work& work);
    GameObject* buildInstance(const nlohmann::ordered_json& node, const Work& work, const std::string& path);
    void readRemovals(const nlohmann::ordered_json& list, const GameObject& prototype,
                      const std::string& path, std::vector<const GameObject*>& removed);
    void applyObjectKeys(GameObject& object, const nlohmann::ordered_json& node, const std::string& path);
    void addComponents(GameObject& object, const nlohmann::ordered_json& list, const std::string& path);
    void applyOverrides(GameObject& instance, const GameObject& prototype,
                        const std::vector<const GameObject*>& removed,
                        const nlohmann::ordered_json& overrides, const std::string& path);
    void applyObjectOverrides(GameObject& instance, const GameObject& prototype,
                              const std::vector<const GameObject*>& removed,
                              const nlohmann::ordered_json& overrides, const std::string& path);
    void pushAdditions(GameObject& instance, const GameObject& prototype,
                       const std::vector<const GameObject*>& removed, const nlohmann::ordered_json& additions,
                       const std::string& path, const InstanceScope* scope);
    // The object of the copy that `objectPath` names as in the template, or
    // nullptr with `error` set (also when the instance removed it).
    GameObject* instanceTarget(GameObject& instance, const GameObject& prototype,
                               const std::vector<const GameObject*>& removed, std::string_view objectPath,
                               std::string& error);
    void readComponentFields(Component& component, const std::string& typeName,
                             const nlohmann::ordered_json& fields, GameObject& holder,
                             const std::string& path);
    void pushChildren(const nlohmann::ordered_json& node, GameObject& object, const std::string& path,
                      const InstanceScope* scope);
    size_t estimate(const nlohmann::ordered_json& node) const;

    World& world_;
    const ComponentRegistry& registry_;
    const ContentLookup& content_;
    ContentErrors& errors_;

    std::vector<Work> queued_; // top objects
    size_t nextRoot_ = 0;
    std::vector<Work> stack_; // depth first: creation order is file order
    std::vector<GameObject*> roots_;
    std::vector<PendingReference> references_;
    // Per reference: the instance its path was written in (null: the file).
    std::vector<const InstanceScope*> referenceScopes_;
    std::deque<InstanceScope> scopes_; // stable addresses
    const InstanceScope* readingScope_ = nullptr;
    std::vector<Removal> removals_;
    size_t builtCount_ = 0;
    size_t totalCount_ = 0;
};

} // namespace engine
