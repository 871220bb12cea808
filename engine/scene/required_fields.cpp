/*
 * Runs the declarations of a component or data asset through a visitor that ignores the values and
 * keeps what is reported through required() and refuse(). The tree walkers do this for the
 * components of an object, then for its children, and turn each finding into a ContentErrors entry
 * under that object's path. A finding clears a shared ok flag but does not stop the walk, so one
 * pass gathers the problems of the whole tree.
 */
#include "engine/scene/required_fields.h"

#include <algorithm>

#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/scene/asset.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/content_errors.h"

namespace engine {

namespace {

// Walks the declarations only to hear required() and refuse(); every value is left alone.
class RequiredCollector final : public FieldVisitor {
public:
    // Either list may be null, and findings of that kind are then dropped. This lets one visitor
    // serve both checks; the lists belong to the caller and must outlive the visitor.
    RequiredCollector(std::vector<std::string>* unset, std::vector<std::string>* refused)
        : unset_(unset), refused_(refused) {}

    void visit(std::string_view, bool&) override {}
    void visit(std::string_view, int&) override {}
    void visit(std::string_view, float&) override {}
    void visit(std::string_view, double&) override {}
    void visit(std::string_view, std::string&) override {}
    void visit(std::string_view, glm::vec2&) override {}
    void visit(std::string_view, glm::vec3&) override {}
    void visit(std::string_view, glm::vec4&) override {}
    void visit(std::string_view, glm::quat&) override {}
    void visit(std::string_view, GameObject*&) override {}
    void visit(std::string_view, Transform*&) override {}
    void visitComponentRef(std::string_view, const ComponentRefSlot&) override {}
    void visitEnum(std::string_view, int&, const char* const*, int) override {}
    void required(std::string_view name, bool set) override {
        if (!set && unset_) unset_->push_back(qualified(name));
    }
    void refuse(std::string_view name, std::string_view why) override {
        if (refused_) refused_->push_back(qualified(name) + ": " + std::string(why));
    }
    // Stores the full path, so a name inside the record needs just the innermost scope in front of
    // it. Each begin call must be matched by its end call, or later names get the wrong prefix.
    bool beginRecord(std::string_view name) override {
        scope_.push_back({qualified(name), 0, false});
        return true;
    }
    void endRecord() override { scope_.pop_back(); }
    // Hands back the size it was given, so the check asks for no change to the array's length.
    size_t beginArray(std::string_view name, size_t currentSize) override {
        scope_.push_back({qualified(name), 0, true});
        return currentSize;
    }
    void endArray() override { scope_.pop_back(); }
    using FieldVisitor::visit;

private:
    struct Scope {
        std::string path;
        size_t next; // arrays: index of the next element
        bool array;
    };

    // Records and elements of arrays have empty names; arrays name them by index.
    std::string qualified(std::string_view name) {
        // Example for an array of records: beginArray("Slots") pushes "Slots", and the third
        // beginRecord("") becomes "Slots[2]" and leaves next at 3. A field "Point" inside that
        // record then becomes "Slots[2].Point". At the top level the name is used as it is.
        if (scope_.empty()) return std::string(name);
        Scope& at = scope_.back();
        if (at.array) return at.path + "[" + std::to_string(at.next++) + "]";
        return at.path + "." + std::string(name);
    }

    std::vector<std::string>* unset_;
    std::vector<std::string>* refused_;
    std::vector<Scope> scope_;
};

// Visits an object before its children. ok is only ever set to false, so the caller must start it
// at true.
void checkTree(GameObject& object, const ComponentRegistry& registry,
               const std::vector<std::pair<const GameObject*, std::string>>& skip, ContentErrors& errors,
               bool& ok) {
    for (const auto& component : object.components()) {
        std::vector<std::string> unset = unsetRequiredFields(*component);
        if (unset.empty()) continue;
        // Looked up after the early continue, so components with nothing to report cost no name
        // lookup.
        std::string type = componentTypeName(registry, *component);
        for (const std::string& name : unset) {
            std::string field = type + "." + name;
            // The object and the whole "Type.field" text must both match. A skipped field leaves
            // ok alone, so the result can be true while that field is still unset; the message
            // that already names it has to fail the load.
            if (std::find(skip.begin(), skip.end(),
                          std::pair<const GameObject*, std::string>(&object, field)) != skip.end())
                continue;
            ok = false;
            errors.add(object.path(), field + " is required but not set", "");
        }
    }
    for (Transform* child : object.transform().children())
        checkTree(child->gameObject(), registry, skip, errors, ok);
}

void checkValuesInTree(GameObject& object, const ComponentRegistry& registry, ContentErrors& errors,
                       bool& ok) {
    for (const auto& component : object.components()) {
        std::vector<std::string> refused = refusedFieldValues(*component);
        if (refused.empty()) continue;
        ok = false;
        std::string type = componentTypeName(registry, *component);
        // The message already reads "field: why", so only the type goes in front: "Price: too low"
        // on a Shop becomes "Shop.Price: too low".
        for (const std::string& message : refused)
            errors.add(object.path(), type + "." + message, "");
    }
    for (Transform* child : object.transform().children())
        checkValuesInTree(child->gameObject(), registry, errors, ok);
}

} // namespace

// Takes a non-const component because visitFields hands out references to the fields; the
// collector writes to none of them.
std::vector<std::string> unsetRequiredFields(Component& component) {
    std::vector<std::string> unset;
    RequiredCollector collector(&unset, nullptr);
    component.visitFields(collector);
    return unset;
}

std::vector<std::string> refusedFieldValues(Component& component) {
    std::vector<std::string> refused;
    RequiredCollector collector(nullptr, &refused);
    component.visitFields(collector);
    return refused;
}

// An asset has no object tree to walk, so the caller gets the messages without a type or path in
// front.
std::vector<std::string> refusedFieldValues(DataAsset& asset) {
    std::vector<std::string> refused;
    RequiredCollector collector(nullptr, &refused);
    asset.visitFields(collector);
    return refused;
}

bool checkRequiredFields(const std::vector<GameObject*>& roots, const ComponentRegistry& registry,
                         const std::vector<std::pair<const GameObject*, std::string>>& skip,
                         ContentErrors& errors) {
    bool ok = true;
    // Goes on after a root with errors, so a single load reports the unset fields of all roots.
    for (GameObject* root : roots)
        checkTree(*root, registry, skip, errors, ok);
    return ok;
}

bool checkFieldValues(const std::vector<GameObject*>& roots, const ComponentRegistry& registry,
                      ContentErrors& errors) {
    bool ok = true;
    for (GameObject* root : roots)
        checkValuesInTree(*root, registry, errors, ok);
    return ok;
}

} // namespace engine
