/*
 * Copies an object tree in two phases: copyObjects creates the objects and components and notes
 * which copy belongs to which source, then copyTree tapes the fields of each source component and
 * plays them into its copy. The split is needed because a field may refer to an object later in
 * the tree, whose copy must exist before the reference can be moved to it. Both refusals, an
 * unregistered component type and a parent inside the source, come before anything is created. The
 * phases share one CopyMap, which has to be sorted between them.
 */
#include "engine/scene/object_copy.h"

#include <algorithm>
#include <variant>
#include <vector>

#include "engine/core/world.h"
#include "engine/scene/asset.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/template.h"

namespace engine {

namespace {

using TapeValue =
    std::variant<bool, int, float, double, std::string, glm::vec2, glm::vec3, glm::vec4, glm::quat,
                 GameObject*, Transform*, Component*, DataAsset*, const Template*, size_t>;
using Tape = std::vector<TapeValue>;

// Source object -> its copy, sorted by source address for lookup.
struct CopyMap {
    // Filled in tree order by copyObjects; lookups are binary searches, so copyTree must sort it
    // before the first field is played.
    std::vector<std::pair<const GameObject*, GameObject*>> pairs;

    // Gives nullptr for an object that was not copied: one outside the tree, one left out through
    // skip, or null itself. Callers then keep the original pointer.
    GameObject* find(const GameObject* source) const {
        auto it = std::lower_bound(pairs.begin(), pairs.end(), source,
                                   [](const auto& p, const GameObject* s) { return p.first < s; });
        return it != pairs.end() && it->first == source ? it->second : nullptr;
    }
    // Matches components by position: copyObjects adds one component for each of the source's, in
    // the same order, so the owner's third component corresponds to the copy's third. A component
    // whose owner was not copied comes back unchanged.
    Component* find(Component* source) const {
        if (!source) return nullptr;
        const GameObject& owner = source->gameObject();
        GameObject* copy = find(&owner);
        if (!copy) return source;
        const auto& from = owner.components();
        for (size_t i = 0; i < from.size(); ++i)
            if (from[i].get() == source) return copy->components()[i].get();
        return source;
    }
};

// Reads fields without changing them, leaving one tape entry per value and one for the size of an
// array. Records leave no entry of their own. Field names are ignored, so order alone identifies
// an entry.
class TapeRecorder final : public FieldVisitor {
public:
    explicit TapeRecorder(Tape& tape) : tape_(tape) {}
    void visit(std::string_view, bool& v) override { tape_.emplace_back(v); }
    void visit(std::string_view, int& v) override { tape_.emplace_back(v); }
    void visit(std::string_view, float& v) override { tape_.emplace_back(v); }
    void visit(std::string_view, double& v) override { tape_.emplace_back(v); }
    void visit(std::string_view, std::string& v) override { tape_.emplace_back(v); }
    void visit(std::string_view, glm::vec2& v) override { tape_.emplace_back(v); }
    void visit(std::string_view, glm::vec3& v) override { tape_.emplace_back(v); }
    void visit(std::string_view, glm::vec4& v) override { tape_.emplace_back(v); }
    void visit(std::string_view, glm::quat& v) override { tape_.emplace_back(v); }
    void visit(std::string_view, GameObject*& v) override { tape_.emplace_back(v); }
    void visit(std::string_view, Transform*& v) override { tape_.emplace_back(v); }
    void visitComponentRef(std::string_view, const ComponentRefSlot& ref) override {
        tape_.emplace_back(ref.get(ref.slot));
    }
    void visitEnum(std::string_view, int& v, const char* const*, int) override { tape_.emplace_back(v); }
    void visitAssetRef(std::string_view, const AssetRefSlot& ref) override {
        tape_.emplace_back(ref.get(ref.slot));
    }
    void visit(std::string_view, TemplateRef& ref) override { tape_.emplace_back(ref.get()); }
    bool beginRecord(std::string_view) override { return true; }
    void endRecord() override {}
    // An int array holding 7 and 9 is taped as size 2, then 7, then 9. The size is a size_t entry,
    // distinct from int, and the player has to ask for it as that type.
    size_t beginArray(std::string_view, size_t size) override {
        tape_.emplace_back(size);
        return size;
    }
    void endArray() override {}
    using FieldVisitor::visit;

private:
    Tape& tape_;
};

// Must take each entry as the type the recorder stored, so a change to a visit in one class needs
// its twin in the other. Enums, for instance, travel as int in both.
class TapePlayer final : public FieldVisitor {
public:
    TapePlayer(const Tape& tape, const CopyMap& map) : tape_(tape), map_(map) {}
    void visit(std::string_view, bool& v) override { v = next<bool>(); }
    void visit(std::string_view, int& v) override { v = next<int>(); }
    void visit(std::string_view, float& v) override { v = next<float>(); }
    void visit(std::string_view, double& v) override { v = next<double>(); }
    void visit(std::string_view, std::string& v) override { v = next<std::string>(); }
    void visit(std::string_view, glm::vec2& v) override { v = next<glm::vec2>(); }
    void visit(std::string_view, glm::vec3& v) override { v = next<glm::vec3>(); }
    void visit(std::string_view, glm::vec4& v) override { v = next<glm::vec4>(); }
    void visit(std::string_view, glm::quat& v) override { v = next<glm::quat>(); }
    // A null reference is not in the map and so stays null.
    void visit(std::string_view, GameObject*& v) override {
        GameObject* source = next<GameObject*>();
        GameObject* copy = map_.find(source);
        v = copy ? copy : source;
    }
    void visit(std::string_view, Transform*& v) override {
        Transform* source = next<Transform*>();
        GameObject* copy = source ? map_.find(&source->gameObject()) : nullptr;
        v = copy ? &copy->transform() : source;
    }
    void visitComponentRef(std::string_view, const ComponentRefSlot& ref) override {
        ref.set(ref.slot, map_.find(next<Component*>()));
    }
    void visitEnum(std::string_view, int& v, const char* const*, int) override { v = next<int>(); }
    // The copy ends up sharing the asset with the source: assets are not in the map, so the
    // pointer is taken over as it is.
    void visitAssetRef(std::string_view, const AssetRefSlot& ref) override {
        ref.set(ref.slot, next<DataAsset*>());
    }
    void visit(std::string_view, TemplateRef& ref) override { ref = TemplateRef(next<const Template*>()); }
    bool beginRecord(std::string_view) override { return true; }
    void endRecord() override {}
    // Ignores the size of the copy's own array and answers with the taped one, since that many
    // elements follow on the tape.
    size_t beginArray(std::string_view, size_t) override { return next<size_t>(); }
    void endArray() override {}
    using FieldVisitor::visit;

private:
    // The source and the copy are of one type, so their visits come in one
    // order; std::get throws if a declaration visits differently each time.
    template <class T> const T& next() { return std::get<T>(tape_[at_++]); }

    const Tape& tape_;
    const CopyMap& map_;
    // Next entry to read. It is never reset, so a player serves the tape of one component.
    size_t at_ = 0;
};

struct ComponentCopy {
    Component* source;
    Component* copy;
};

// Copies one object and then recurses, so a parent's copy exists before those of its children.
// Component fields are not copied yet when it returns. Since skip is tested on children, the
// object passed in is copied even if it is listed there.
GameObject& copyObjects(const GameObject& source, GameObject& parent, const ComponentRegistry& registry,
                        const std::vector<const GameObject*>& skip, CopyMap& map,
                        std::vector<ComponentCopy>& components) {
    GameObject& copy = parent.world().createObject(source.name(), &parent);
    copy.setTag(source.tag());
    copy.setSurvivesLoad(source.survivesLoad());
    if (!source.activeSelf()) copy.setActive(false);
    const Transform& from = source.transform();
    copy.transform().setLocalPosition(from.localPosition());
    copy.transform().setLocalRotation(from.localRotation());
    copy.transform().setLocalScale(from.localScale());
    map.pairs.emplace_back(&source, &copy);
    for (const auto& c : source.components()) {
        // Types were checked before anything was created.
        Component& added = copy.addComponent(registry.findType(typeid(*c))->create());
        if (!c->enabled()) added.setEnabled(false);
        components.push_back({c.get(), &added});
    }
    for (const Transform* child : from.children())
        if (std::find(skip.begin(), skip.end(), &child->gameObject()) == skip.end())
            copyObjects(child->gameObject(), copy, registry, skip, map, components);
    return copy;
}

// Looks through subtrees listed in skip too, so an unregistered component there also stops the
// copy. A nullptr result is what lets copyObjects use findType's result unchecked.
const Component* firstUnregistered(const GameObject& object, const ComponentRegistry& registry) {
    for (const auto& c : object.components())
        if (!registry.findType(typeid(*c))) return c.get();
    for (const Transform* child : object.transform().children())
        if (const Component* c = firstUnregistered(child->gameObject(), registry)) return c;
    return nullptr;
}

} // namespace

// A root with two children, one of which has a child of its own, gives 1 + 2 + 1 = 4. Inactive
// objects count as well.
size_t countTree(const GameObject& root) {
    size_t n = 1;
    for (const Transform* child : root.transform().children())
        n += countTree(child->gameObject());
    return n;
}

GameObject* copyTree(const GameObject& source, GameObject& parent, const ComponentRegistry& registry,
                     std::string& error, const std::vector<const GameObject*>& skip) {
    if (const Component* c = firstUnregistered(source, registry)) {
        error = "cannot copy \"" + source.path() + "\": its component " + demangledTypeName(typeid(*c)) +
                " (on \"" + c->gameObject().path() + "\") is not registered";
        return nullptr;
    }
    // copyObjects walks the source's live child lists, so a parent below the source would gain a
    // child in the middle of that walk.
    if (parent.transform().isChildOf(source.transform())) {
        error = "cannot copy \"" + source.path() + "\" into itself";
        return nullptr;
    }
    CopyMap map;
    std::vector<ComponentCopy> components;
    GameObject& root = copyObjects(source, parent, registry, skip, map, components);
    std::sort(map.pairs.begin(), map.pairs.end());

    Tape tape;
    for (const ComponentCopy& c : components) {
        // The tape is reused to keep its storage, but must be emptied: each new player starts
        // reading at the first entry.
        tape.clear();
        TapeRecorder recorder(tape);
        c.source->visitFields(recorder);
        TapePlayer player(tape, map);
        c.copy->visitFields(player);
    }
    return &root;
}

} // namespace engine
