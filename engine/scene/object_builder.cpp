/*
 * Builds game objects from the JSON entries of a content file, under the world's staging object,
 * in slices that a caller can spread over time. addRoot queues entries, and build takes work from
 * a stack, creating a plain object or a template copy for each entry and pushing its children as
 * further work. Object references met on the way are only recorded; resolveReferences sets them
 * once the tree is complete, and release then hands the roots over. Problems go to the shared
 * error list and building carries on where it can, so one run reports many of them. Roots not
 * released are destroyed by discard.
 */
#include "engine/scene/object_builder.h"

#include <algorithm>
#include <array>

#include "engine/core/world.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/content_lookup.h"
#include "engine/scene/object_copy.h"
#include "engine/scene/references.h"
#include "engine/scene/required_fields.h"
#include "engine/scene/template.h"

namespace engine {

using nlohmann::ordered_json;

namespace {

// Includes the keys that only instances take, so on a plain object they get the more exact message
// in buildEntry rather than "unknown key".
constexpr std::array<std::string_view, 14> kObjectKeys = {
    "name",       "tag",      "active",   "position",  "rotation",        "scale",  "survivesLoad",
    "components", "children", "template", "overrides", "objectOverrides", "remove", "add"};
// What only a template instance takes.
constexpr std::array<std::string_view, 4> kInstanceKeys = {"overrides", "objectOverrides", "remove", "add"};
// What an instance may change on the objects of its copy.
constexpr std::array<std::string_view, 6> kObjectOverrideKeys = {"name",     "tag",      "active",
                                                                 "position", "rotation", "scale"};
constexpr std::array<std::string_view, 3> kComponentKeys = {"type", "enabled", "fields"};

std::vector<std::string_view> asList(const auto& keys) {
    return {keys.begin(), keys.end()};
}

// Leaves out untouched unless the value is an array of exactly three numbers; integers are
// accepted and converted to float.
bool readVec3(const ordered_json& v, glm::vec3& out) {
    if (!v.is_array() || v.size() != 3) return false;
    for (const auto& e : v)
        if (!e.is_number()) return false;
    out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    return true;
}

std::string joinPath(const std::string& parent, std::string_view name) {
    return parent.empty() ? std::string(name) : parent + "/" + std::string(name);
}

} // namespace

ObjectTreeBuilder::ObjectTreeBuilder(World& world, const ComponentRegistry& registry,
                                     const ContentLookup& content, ContentErrors& errors)
    : world_(world), registry_(registry), content_(content), errors_(errors) {}

ObjectTreeBuilder::~ObjectTreeBuilder() {
    // After release there are no roots left here, so this destroys only objects that were not
    // handed over.
    discard();
}

void ObjectTreeBuilder::addRoot(const ordered_json& object, std::string where) {
    // Only a pointer to the JSON is kept, so the document must stay alive and unchanged until the
    // entry and everything below it have been built.
    queued_.push_back(Work{&object, nullptr, {}, std::move(where)});
    totalCount_ += estimate(object);
}

// Foretells how many objects an entry will create. An instance of a 5-object template with one
// plain child and two plain additions counts 5 + 1 + 2 = 8. Removals are not subtracted, so the
// real number can be lower.
size_t ObjectTreeBuilder::estimate(const ordered_json& node) const {
    if (!node.is_object()) return 0;
    size_t n = 1;
    // An unknown template still counts as one; the error for it comes later, from buildInstance.
    if (auto t = node.find("template"); t != node.end() && t->is_string())
        if (const Template* source = content_.findTemplate(t->get_ref<const std::string&>()))
            n = std::max<size_t>(1, source->objectCount());
    if (auto c = node.find("children"); c != node.end() && c->is_array())
        for (const auto& child : *c)
            n += estimate(child);
    if (auto a = node.find("add"); a != node.end() && a->is_object())
        for (const auto& [key, list] : a->items())
            if (list.is_array())
                for (const auto& child : list)
                    n += estimate(child);
    return n;
}

// The budget is counted in objects, but an entry is not split: with a budget of 10, an instance of
// 50 objects is copied in one go and the loop then stops. A budget of 0 builds nothing.
bool ObjectTreeBuilder::build(size_t budget) {
    size_t spent = 0;
    while (spent < budget) {
        // The next root is taken only when the stack is empty, so each root's tree is finished
        // before another begins and roots are built in the order they were added.
        if (stack_.empty()) {
            if (nextRoot_ == queued_.size()) break;
            stack_.push_back(queued_[nextRoot_++]);
        }
        // Taken off the stack before it is built, since buildEntry pushes onto stack_ and could
        // move its elements.
        Work work = std::move(stack_.back());
        stack_.pop_back();
        size_t before = builtCount_;
        buildEntry(work);
        // An entry that failed and created nothing still costs 1, so a file full of bad entries
        // also uses up the budget.
        spent += std::max<size_t>(1, builtCount_ - before);
    }
    return built();
}

// Handles one entry: checks its keys, creates the object or the template copy, applies the
// object's own keys and queues its children. A missing or bad name is reported but does not stop
// this, so the rest of the entry is checked in the same run.
void ObjectTreeBuilder::buildEntry(const Work& work) {
    const ordered_json& node = *work.node;
    // Used in messages until the name is known, for example "Env0/children[2]".
    std::string fallback = joinPath(work.path, work.where);
    if (!node.is_object()) {
        errors_.add(fallback, "", "expected an object entry {\"name\": ...}, got " + describeJson(node));
        return;
    }
    bool isInstance = node.contains("template");
    std::string name;
    if (auto n = node.find("name"); n != node.end()) {
        if (n->is_string() && !n->get_ref<const std::string&>().empty())
            name = n->get<std::string>();
        else
            errors_.add(fallback, "name", "expected a non-empty string, got " + describeJson(*n));
    } else if (!isInstance) {
        errors_.add(fallback, "", "an object needs a \"name\"");
    }
    std::string path = joinPath(work.path, name.empty() ? work.where : name);

    for (const auto& [key, value] : node.items()) {
        auto known = asList(kObjectKeys);
        if (std::find(known.begin(), known.end(), key) == known.end())
            errors_.add(path, "", "unknown key \"" + key + "\"" + didYouMean(key, known));
    }

    GameObject* object = nullptr;
    // Children of an instance sit in its scope; other objects in their parent's.
    const InstanceScope* scope = work.scope;
    // Components read for this entry record their references under this scope. buildInstance
    // switches it for a while and then puts it back.
    readingScope_ = work.scope;
    if (isInstance) {
        object = buildInstance(node, work, path);
        // Returning here also skips the entry's children, since there is no object to put them
        // under.
        if (!object) return;
        if (name.empty()) path = joinPath(work.path, object->name());
        // The scope buildInstance has just added. Its address is kept in queued work and in
        // referenceScopes_, so scopes_ must not move its elements when it grows.
        scope = &scopes_.back();
    } else {
        for (std::string_view key : kInstanceKeys)
            if (node.contains(key))
                errors_.add(path, key, "only a template instance takes " + std::string(key));
        // Roots have no parent of their own and go under staging, where components can be added
        // without starting to run.
        GameObject& parent = work.parent ? *work.parent : world_.staging();
        object = &world_.createObject(name.empty() ? work.where : name, &parent);
        ++builtCount_;
        if (auto c = node.find("components"); c != node.end()) addComponents(*object, *c, path);
    }
    // Only roots are recorded, since their children can be reached through them.
    if (!work.parent) roots_.push_back(object);
    // Runs after buildInstance has applied "objectOverrides", so a position given on the instance
    // entry itself wins over one given there for the root.
    applyObjectKeys(*object, node, path);
    // Pushed after any additions buildInstance queued, so the children are on top of the stack and
    // are built first.
    pushChildren(node, *object, path, scope);
}

// Copies a template and applies what the instance changes, in a fixed order: removals, the root's
// name, field overrides, additions, object overrides. Returns null, with the error reported, if
// there is nothing to copy or the copy fails.
GameObject* ObjectTreeBuilder::buildInstance(const ordered_json& node, const Work& work,
                                             const std::string& path) {
    const ordered_json& ref = node.at("template");
    if (!ref.is_string()) {
        errors_.add(path, "template", "expected a template name, got " + describeJson(ref));
        return nullptr;
    }
    // Reported, but the copy is still made, so mistakes in the overrides show up as well.
    if (node.contains("components"))
        errors_.add(path, "components",
                    "a template instance takes no components; change its fields with \"overrides\"");
    std::string error;
    const Template* source = content_.templateForInstance(ref.get_ref<const std::string&>(), error);
    if (!source) {
        errors_.add(path, "template", error);
        return nullptr;
    }
    const GameObject& prototype = *source->prototype();
    // Removed objects are never created, so what stays is built exactly as
    // in an instance that had none.
    std::vector<const GameObject*> removed;
    if (auto r = node.find("remove"); r != node.end()) readRemovals(*r, prototype, path, removed);
    GameObject& parent = work.parent ? *work.parent : world_.staging();
    GameObject* copy = copyTree(prototype, parent, registry_, error, removed);
    if (!copy) {
        errors_.add(path, "template", error);
        return nullptr;
    }
    // Counts the copy rather than the template, so removed objects are not included.
    builtCount_ += countTree(*copy);
    // The root can be renamed this early because lookups in the copy are given the template's root
    // name: overrides still start with "Chair" when the instance is called "Chair7".
    if (auto n = node.find("name");
        n != node.end() && n->is_string() && !n->get_ref<const std::string&>().empty())
        copy->setName(n->get_ref<const std::string&>());
    std::string at = joinPath(work.path, copy->name());
    // Links to the scope of the entry it stands in, so instances inside instances form a chain
    // that leads outwards.
    const InstanceScope& scope = scopes_.emplace_back(InstanceScope{prototype.name(), copy, work.scope});
    // Kept so that resolveReferences can find fields still pointing at what was removed, once the
    // overrides have been applied.
    if (!removed.empty()) removals_.push_back(Removal{copy, &prototype, at});

    // Every key names objects as the template does, so targets are found
    // before anything is renamed.
    readingScope_ = &scope;
    if (auto o = node.find("overrides"); o != node.end()) applyOverrides(*copy, prototype, removed, *o, at);
    // Additions are only queued here; each is given the instance's scope in its Work entry, and
    // buildEntry sets readingScope_ from that.
    readingScope_ = work.scope;
    if (auto a = node.find("add"); a != node.end()) pushAdditions(*copy, prototype, removed, *a, at, &scope);
    if (auto o = node.find("objectOverrides"); o != node.end())
        applyObjectOverrides(*copy, prototype, removed, *o, at);
    return copy;
}

// Turns the "remove" paths into objects of the template, not of a copy, because the copy is made
// afterwards without them. A bad entry is reported and skipped, and the others still count.
void ObjectTreeBuilder::readRemovals(const ordered_json& list, const GameObject& prototype,
                                     const std::string& path, std::vector<const GameObject*>& removed) {
    if (!list.is_array()) {
        errors_.add(path, "remove",
                    "expected an array of object paths [\"" + prototype.name() + "/Child\", ...], got " +
                        describeJson(list));
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const ordered_json& entry = list[i];
        std::string where = "remove[" + std::to_string(i) + "]";
        if (!entry.is_string()) {
            errors_.add(path, where, "expected an object path, got " + describeJson(entry));
            continue;
        }
        const std::string& key = entry.get_ref<const std::string&>();
        std::string error;
        const GameObject* target = findInTemplateTree(prototype, prototype.name(), key, error);
        if (target == &prototype) error = "an instance cannot remove its own root \"" + key + "\"";
        // Refuses nested removals in either order: once "Chair/Seat" is listed,
        // "Chair/Seat/Cushion" is an error, and the other way round.
        for (const GameObject* other : removed)
            if (target && (target->transform().isChildOf(other->transform()) ||
                           other->transform().isChildOf(target->transform())))
                error = "\"" + key + "\" overlaps \"" + other->path() + "\", which is removed already";
        if (!error.empty()) {
            errors_.add(path, where, error);
            continue;
        }
        removed.push_back(target);
    }
}

// Finds the object in the copy that a template path names. The path is looked up in the template
// first, so that an object this instance removed gets its own message instead of seeming never to
// have existed.
GameObject* ObjectTreeBuilder::instanceTarget(GameObject& instance, const GameObject& prototype,
                                              const std::vector<const GameObject*>& removed,
                                              std::string_view objectPath, std::string& error) {
    const GameObject* original = findInTemplateTree(prototype, prototype.name(), objectPath, error);
    if (!original) return nullptr;
    for (const GameObject* gone : removed)
        if (original->transform().isChildOf(gone->transform())) {
            error = "\"" + std::string(objectPath) + "\" is removed by this instance";
            return nullptr;
        }
    // The same path is followed in the copy, so its objects must still have their template names;
    // only the root may have been renamed.
    return findInTemplateTree(instance, prototype.name(), objectPath, error);
}

// Serves plain objects, instance roots and the targets of "objectOverrides". A key that is absent
// or has a bad value leaves the object as it was, and a bad value is also reported.
void ObjectTreeBuilder::applyObjectKeys(GameObject& object, const ordered_json& node,
                                        const std::string& path) {
    auto boolKey = [&](const char* key, auto&& apply) {
        auto it = node.find(key);
        if (it == node.end()) return;
        if (it->is_boolean())
            apply(it->template get<bool>());
        else
            errors_.add(path, key, "expected true or false, got " + describeJson(*it));
    };
    auto vecKey = [&](const char* key, const char* what, auto&& apply) {
        auto it = node.find(key);
        if (it == node.end()) return;
        glm::vec3 v;
        if (readVec3(*it, v))
            apply(v);
        else
            errors_.add(path, key, std::string("expected ") + what + ", got " + describeJson(*it));
    };
    if (auto it = node.find("tag"); it != node.end()) {
        if (it->is_string())
            object.setTag(it->get_ref<const std::string&>());
        else
            errors_.add(path, "tag", "expected a string, got " + describeJson(*it));
    }
    vecKey("position", "[x, y, z] (3 numbers)", [&](glm::vec3 v) { object.transform().setLocalPosition(v); });
    vecKey("rotation", "Euler angles [x, y, z] in degrees",
           [&](glm::vec3 v) { object.transform().setLocalEulerAngles(v); });
    vecKey("scale", "[x, y, z] (3 numbers)", [&](glm::vec3 v) { object.transform().setLocalScale(v); });
    boolKey("survivesLoad", [&](bool b) { object.setSurvivesLoad(b); });
    // Under staging nothing runs, so this only sets the flag.
    boolKey("active", [&](bool b) { object.setActive(b); });
}

// Adds the components in list order. An entry with no usable type is skipped and the loop goes on,
// so later entries keep their own index in messages.
void ObjectTreeBuilder::addComponents(GameObject& object, const ordered_json& list, const std::string& path) {
    if (!list.is_array()) {
        errors_.add(path, "components",
                    "expected an array of {\"type\": ..., \"fields\": {...}}, got " + describeJson(list));
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const ordered_json& entry = list[i];
        std::string where = "components[" + std::to_string(i) + "]";
        if (!entry.is_object()) {
            errors_.add(path, where,
                        "expected {\"type\": ..., \"fields\": {...}}, got " + describeJson(entry));
            continue;
        }
        // An unknown key is only reported; the component is still created and its fields are read.
        for (const auto& [key, value] : entry.items()) {
            auto known = asList(kComponentKeys);
            if (std::find(known.begin(), known.end(), key) == known.end())
                errors_.add(path, where, "unknown key \"" + key + "\"" + didYouMean(key, known));
        }
        auto type = entry.find("type");
        if (type == entry.end() || !type->is_string()) {
            errors_.add(path, where, "needs a \"type\" (the component's type name)");
            continue;
        }
        const std::string& typeName = type->get_ref<const std::string&>();
        std::unique_ptr<Component> created = registry_.create(typeName);
        if (!created) {
            errors_.add(path, "",
                        "unknown component type \"" + typeName + "\"" +
                            didYouMean(typeName, registry_.names()));
            continue;
        }
        // The object is under staging: adding runs no lifecycle.
        Component& component = object.addComponent(std::move(created));
        if (auto e = entry.find("enabled"); e != entry.end()) {
            if (e->is_boolean())
                component.setEnabled(e->get<bool>());
            else
                errors_.add(path, typeName + ".enabled", "expected true or false, got " + describeJson(*e));
        }
        // Without "fields" nothing is read, and the component keeps the values it was created
        // with.
        if (auto f = entry.find("fields"); f != entry.end())
            readComponentFields(component, typeName, *f, object, path);
    }
}

// Shared by new components and by overrides on a copy. Fields the JSON leaves out keep what the
// component already holds. The holder is the object that relative reference paths start from.
void ObjectTreeBuilder::readComponentFields(Component& component, const std::string& typeName,
                                            const ordered_json& fields, GameObject& holder,
                                            const std::string& path) {
    if (!fields.is_object()) {
        errors_.add(path, typeName,
                    "\"fields\" must be an object of field values, got " + describeJson(fields));
        return;
    }
    FieldReadContext context{errors_, path, &content_, &references_, &holder};
    readFields(component, fields, typeName, context);
    // Keeps referenceScopes_ in step with references_, index by index. If there were 3 references
    // and this call recorded 2, entries 3 and 4 get the current scope and the first three keep
    // theirs. Reading fields without this line would pair later references with the wrong scope.
    referenceScopes_.resize(references_.size(), readingScope_);
}

void ObjectTreeBuilder::applyOverrides(GameObject& instance, const GameObject& prototype,
                                       const std::vector<const GameObject*>& removed,
                                       const ordered_json& overrides, const std::string& path) {
    if (!overrides.is_object()) {
        errors_.add(path, "overrides",
                    "expected {\"Object/Path/ComponentType\": {fields}}, got " + describeJson(overrides));
        return;
    }
    for (const auto& [key, fields] : overrides.items()) {
        std::string_view k = key;
        // Splits at the last slash, because the object path has slashes of its own:
        // "Chair/Seat/AudioSource[1]" gives the object "Chair/Seat" and the selector
        // "AudioSource[1]".
        size_t slash = k.rfind('/');
        if (slash == std::string_view::npos) {
            errors_.add(path, "overrides",
                        "key \"" + key + "\" must be \"" + prototype.name() + "/ComponentType\" or \"" +
                            prototype.name() + "/Child/Path/ComponentType\"");
            continue;
        }
        std::string_view objectPart = k.substr(0, slash);
        std::string_view selector = k.substr(slash + 1);
        std::string error;
        GameObject* target = instanceTarget(instance, prototype, removed, objectPart, error);
        if (!target) {
            errors_.add(path, "overrides", "key \"" + key + "\": " + error);
            continue;
        }
        Component* component = findComponentBySelector(*target, selector, registry_, error);
        if (!component) {
            errors_.add(path, "overrides", "key \"" + key + "\": " + error);
            continue;
        }
        // The target is passed as holder, so a relative reference in an override starts at the
        // overridden object and not at the instance's root.
        readComponentFields(*component, componentTypeName(registry_, *component), fields, *target,
                            instanceObjectPath(path, objectPart));
    }
}

void ObjectTreeBuilder::applyObjectOverrides(GameObject& instance, const GameObject& prototype,
                                             const std::vector<const GameObject*>& removed,
                                             const ordered_json& overrides, const std::string& path) {
    if (!overrides.is_object()) {
        errors_.add(path, "objectOverrides",
                    "expected {\"Object/Path\": {\"position\": [x, y, z], ...}}, got " +
                        describeJson(overrides));
        return;
    }
    // One checked override, held until all keys have been looked up. It points into the JSON and
    // the copy, both of which outlive this call.
    struct Change {
        GameObject* target;
        const ordered_json* keys;
        std::string path;
    };
    std::vector<Change> changes;
    for (const auto& [key, keys] : overrides.items()) {
        std::string error;
        GameObject* target = instanceTarget(instance, prototype, removed, key, error);
        if (!target) {
            errors_.add(path, "objectOverrides", "key \"" + key + "\": " + error);
            continue;
        }
        std::string targetPath = instanceObjectPath(path, key);
        if (!keys.is_object()) {
            errors_.add(targetPath, "",
                        "expected an object of {\"position\": ..., \"active\": ...}, got " +
                            describeJson(keys));
            continue;
        }
        auto known = asList(kObjectOverrideKeys);
        // Unknown keys are reported without dropping the entry, so its other keys are still
        // checked and applied.
        for (const auto& [name, value] : keys.items())
            if (std::find(known.begin(), known.end(), name) == known.end())
                errors_.add(targetPath, "",
                            "an instance cannot override \"" + name + "\"" + didYouMean(name, known));
        changes.push_back({target, &keys, std::move(targetPath)});
    }
    // Renames last, so that every key above still named its object.
    for (const Change& c : changes) {
        applyObjectKeys(*c.target, *c.keys, c.path);
        // Handled here because applyObjectKeys does not read "name".
        if (auto n = c.keys->find("name"); n != c.keys->end()) {
            if (n->is_string() && !n->get_ref<const std::string&>().empty())
                c.target->setName(n->get_ref<const std::string&>());
            else
                errors_.add(c.path, "name", "expected a non-empty string, got " + describeJson(*n));
        }
    }
}

// Queues the objects that "add" puts under objects of the copy. Targets are looked up now, while
// they still have their template names, but the new objects are built later by build.
void ObjectTreeBuilder::pushAdditions(GameObject& instance, const GameObject& prototype,
                                      const std::vector<const GameObject*>& removed,
                                      const ordered_json& additions, const std::string& path,
                                      const InstanceScope* scope) {
    if (!additions.is_object()) {
        errors_.add(path, "add", "expected {\"Object/Path\": [objects]}, got " + describeJson(additions));
        return;
    }
    // Collected in file order first and then pushed backwards, since the stack returns the last
    // one pushed first. Two lists A, B and C are pushed as C, B, A and built as A, B, C.
    std::vector<Work> work;
    for (const auto& [key, list] : additions.items()) {
        std::string error;
        GameObject* target = instanceTarget(instance, prototype, removed, key, error);
        if (!target) {
            errors_.add(path, "add", "key \"" + key + "\": " + error);
            continue;
        }
        if (!list.is_array()) {
            errors_.add(path, "add",
                        "key \"" + key + "\": expected an array of objects, got " + describeJson(list));
            continue;
        }
        std::string targetPath = instanceObjectPath(path, key);
        for (size_t i = 0; i < list.size(); ++i)
            work.push_back(Work{&list[i], target, targetPath, "added[" + std::to_string(i) + "]", scope});
    }
    // Built after the instance's own children, in file order.
    for (size_t i = work.size(); i-- > 0;)
        stack_.push_back(std::move(work[i]));
}

// The scope passed on is the instance's own for children of an instance, and the parent entry's
// for those of a plain object.
void ObjectTreeBuilder::pushChildren(const ordered_json& node, GameObject& object, const std::string& path,
                                     const InstanceScope* scope) {
    auto c = node.find("children");
    if (c == node.end()) return;
    if (!c->is_array()) {
        errors_.add(path, "children", "expected an array of objects, got " + describeJson(*c));
        return;
    }
    // Reversed onto the stack, so children are built (and later run) in file order.
    for (size_t i = c->size(); i-- > 0;)
        stack_.push_back(Work{&(*c)[i], &object, path, "children[" + std::to_string(i) + "]", scope});
}

// Must run after build has finished, or a path may name an object that does not exist yet, and
// before release, which clears the lists used here. Returns false if any check failed, with each
// problem in the error list.
bool ObjectTreeBuilder::resolveReferences(const PathScope& scope, bool checkRequired) {
    bool ok = true;
    std::vector<std::pair<const GameObject*, std::string>> failed;
    for (size_t i = 0; i < references_.size(); ++i) {
        const PendingReference& ref = references_[i];
        // The instance scope is used only if the reference was recorded inside an instance; a null
        // entry means the caller's scope alone.
        ChainedScope inInstance(referenceScopes_[i], scope);
        std::string error = resolveReference(
            ref, referenceScopes_[i] ? static_cast<const PathScope&>(inInstance) : scope, registry_);
        if (error.empty()) continue;
        ok = false;
        errors_.add(ref.objectPath, ref.field, error);
        // Remembered for checkRequiredFields, since these fields already have an error of their
        // own.
        failed.emplace_back(ref.holder, ref.field);
    }
    // Overrides had their chance to point these elsewhere.
    for (const Removal& r : removals_)
        for (const ReferenceInto& t : findReferencesInto(*r.copy, *r.prototype, r.path, registry_)) {
            ok = false;
            errors_.add(t.objectPath, t.field,
                        "points at \"" + t.target +
                            "\", which this instance removes; override the field or keep the object");
        }
    // With every reference set, required links can be relied on once anything runs.
    const bool linked = !checkRequired || checkRequiredFields(roots_, registry_, failed, errors_);
    // Values are the file's own whatever its instances override, so templates are checked too.
    const bool values = checkFieldValues(roots_, registry_, errors_);
    // Both checks have already run by now, so a failure in one does not hide the errors of the
    // other.
    return linked && values && ok;
}

// Passes the roots to the caller, who is responsible for them from here on. The exchange leaves
// roots_ empty, so the destructor will not destroy them.
std::vector<GameObject*> ObjectTreeBuilder::release() {
    references_.clear();
    referenceScopes_.clear();
    removals_.clear();
    stack_.clear();
    return std::exchange(roots_, {});
}

void ObjectTreeBuilder::discard() {
    // The recorded references point into the objects about to go.
    references_.clear();
    referenceScopes_.clear();
    removals_.clear();
    // Queued work holds pointers to parent objects that are about to be destroyed.
    stack_.clear();
    // With the stack empty and no roots left to take, a later call to build stops at once.
    nextRoot_ = queued_.size();
    for (GameObject* root : roots_)
        world_.destroyImmediate(*root);
    // Emptied so that the destructor, which calls discard again, does not destroy the same objects
    // twice.
    roots_.clear();
}

} // namespace engine
