/*
 * Resolves the paths written in a template instance and reports the fields of a copy that still
 * lead into another tree. ChainedScope and findInTemplateTree turn names into objects;
 * instanceObjectPath builds the matching name for messages. findReferencesInto walks the copy
 * depth first and gives each component a new ReferenceFinder, which rebuilds every field's path on
 * a stack of frames while it only reads the values.
 */
#include "engine/scene/template_instance.h"

#include "engine/core/world.h"
#include "engine/scene/component_registry.h"

namespace engine {

GameObject* ChainedScope::findRoot(std::string_view name) const {
    // The innermost scope wins when nested instances share a root name. A matching scope answers
    // even if its instance is null; outer scopes and the file are then not asked.
    for (const InstanceScope* s = inner_; s; s = s->outer)
        if (s->rootName == name) return s->instance;
    return file_.findRoot(name);
}

GameObject* findInTemplateTree(const GameObject& root, std::string_view rootName, std::string_view path,
                               std::string& error) {
    std::string_view first = path.substr(0, path.find('/'));
    if (first != rootName) {
        error = "the template has no object \"" + std::string(path) + "\" (its root is \"" +
                std::string(rootName) + "\")";
        return nullptr;
    }
    // "Env/Areas/Cut1" leaves "Areas/Cut1" to search below the root. "Env" and "Env/" both leave
    // nothing, which means the root itself.
    std::string_view inner = first.size() < path.size() ? path.substr(first.size() + 1) : "";
    const Transform* found = inner.empty() ? &root.transform() : root.transform().find(inner);
    if (!found) {
        error = "the template has no object \"" + std::string(path) + "\"";
        return nullptr;
    }
    // The search is const, but the caller gets an object it can write to: given a prototype's
    // root, this hands out the prototype's own objects.
    return const_cast<GameObject*>(&found->gameObject());
}

std::string instanceObjectPath(std::string_view instancePath, std::string_view path) {
    // The first part of `path` is dropped unchecked, so the caller must know that it names the
    // root.
    size_t slash = path.find('/');
    return slash == std::string_view::npos ? std::string(instancePath)
                                           : std::string(instancePath) + std::string(path.substr(slash));
}

namespace {

// Walks every reference field of a component, naming it as content files do.
class ReferenceFinder final : public FieldVisitor {
public:
    ReferenceFinder(const Transform& prototype, std::string owner, std::string objectPath,
                    std::vector<ReferenceInto>& out)
        : prototype_(prototype), objectPath_(std::move(objectPath)), out_(out) {
        // The bottom frame holds the component's type name. Begin and end calls must balance, or
        // step would find no frame.
        frames_.push_back({std::move(owner), false, 0});
    }

    // Plain values cannot refer to an object, but they still take a step so that array indexes
    // keep counting.
    void visit(std::string_view name, bool&) override { step(name); }
    void visit(std::string_view name, int&) override { step(name); }
    void visit(std::string_view name, float&) override { step(name); }
    void visit(std::string_view name, double&) override { step(name); }
    void visit(std::string_view name, std::string&) override { step(name); }
    void visit(std::string_view name, glm::vec2&) override { step(name); }
    void visit(std::string_view name, glm::vec3&) override { step(name); }
    void visit(std::string_view name, glm::vec4&) override { step(name); }
    void visit(std::string_view name, glm::quat&) override { step(name); }
    void visit(std::string_view name, GameObject*& ref) override {
        // The step comes before the null test because an empty element uses up its index too:
        // otherwise the target after one null would be reported as [0] instead of [1].
        std::string field = step(name);
        if (ref) check(*ref, field);
    }
    void visit(std::string_view name, Transform*& ref) override {
        std::string field = step(name);
        if (ref) check(ref->gameObject(), field);
    }
    void visitComponentRef(std::string_view name, const ComponentRefSlot& ref) override {
        std::string field = step(name);
        if (Component* c = ref.get(ref.slot)) check(c->gameObject(), field);
    }
    void visitEnum(std::string_view name, int&, const char* const*, int) override { step(name); }
    void visitAssetRef(std::string_view name, const AssetRefSlot&) override { step(name); }
    void visit(std::string_view name, TemplateRef&) override { step(name); }
    bool beginRecord(std::string_view name) override {
        frames_.push_back({step(name), false, 0});
        return true;
    }
    void endRecord() override { frames_.pop_back(); }
    size_t beginArray(std::string_view name, size_t currentSize) override {
        frames_.push_back({step(name), true, 0});
        return currentSize;
    }
    void endArray() override { frames_.pop_back(); }
    using FieldVisitor::visit;

private:
    struct Frame {
        std::string path;
        bool array;
        size_t next;
    };

    // The path of the field being visited.
    std::string step(std::string_view name) {
        Frame& f = frames_.back();
        // Elements are named by position and their given name is ignored:
        // "Chair_Manager.chairs_System" yields "[0]", then "[1]".
        if (f.array) return f.path + "[" + std::to_string(f.next++) + "]";
        return f.path + "." + std::string(name);
    }
    void check(const GameObject& target, const std::string& field) {
        if (target.transform().isChildOf(prototype_)) out_.push_back({objectPath_, field, target.path()});
    }

    const Transform& prototype_;
    std::string objectPath_;
    std::vector<ReferenceInto>& out_;
    std::vector<Frame> frames_;
};

void scan(GameObject& object, const GameObject& prototype, const std::string& path,
          const ComponentRegistry& registry, std::vector<ReferenceInto>& out) {
    for (const auto& c : object.components()) {
        ReferenceFinder finder(prototype.transform(), componentTypeName(registry, *c), path, out);
        c->visitFields(finder);
    }
    for (Transform* child : object.transform().children())
        scan(child->gameObject(), prototype, path + "/" + child->gameObject().name(), registry, out);
}

} // namespace

std::vector<ReferenceInto> findReferencesInto(GameObject& copy, const GameObject& prototype,
                                              std::string_view copyPath, const ComponentRegistry& registry) {
    std::vector<ReferenceInto> out;
    scan(copy, prototype, std::string(copyPath), registry, out);
    return out;
}

} // namespace engine
