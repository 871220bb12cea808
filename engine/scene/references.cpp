/*
 * Turns reference strings into objects and components, and back. resolveReference splits a string
 * at '#', lets findByPath walk the object part and, if a selector follows, lets
 * findComponentBySelector choose among the target's components; the result is written straight
 * into the field. componentReferencePath goes the other way, adding a selector when the bare path
 * would pick another component. Failures are reported as message text, so an empty string from
 * resolveReference means success.
 */
#include "engine/scene/references.h"

#include <charconv>

#include "engine/core/world.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/field_reader.h"

namespace engine {

// The file's own roots win over surviving objects of the same name, and among equals the first in
// order is taken. Without survivors set, the search ends with the file.
GameObject* FileScope::findRoot(std::string_view name) const {
    for (GameObject* root : roots_)
        if (root->name() == name) return root;
    if (survivors_)
        for (GameObject* root : survivors_->roots())
            if (root->survivesLoad() && !root->isDestroyed() && root->name() == name) return root;
    return nullptr;
}

GameObject* WorldScope::findRoot(std::string_view name) const {
    for (GameObject* root : world_.roots())
        if (!root->isDestroyed() && root->name() == name) return root;
    return nullptr;
}

// With holder "Door", the path "../Lamp" starts at Door, climbs to its parent and then looks for
// the child "Lamp". Any other first part names a top object in scope, so an empty path searches
// for a top object with an empty name and does not mean the holder.
GameObject* findByPath(std::string_view path, const GameObject* holder, const PathScope& scope,
                       std::string& error) {
    std::string_view rest = path;
    // Cuts off the part before the next slash: "a/b/c" yields "a" and leaves "b/c". The last part
    // leaves rest empty, which ends the loop below.
    auto next = [&rest]() {
        size_t slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        return part;
    };
    const GameObject* at = nullptr;
    std::string_view first = next();
    if (first == "." || first == "..") {
        if (!holder) {
            error = "path \"" + std::string(path) + "\" is relative, but nothing holds it";
            return nullptr;
        }
        at = holder;
        rest = path; // walk the leading "." or ".." below
    } else {
        at = scope.findRoot(first);
        if (!at) {
            error = "path \"" + std::string(path) + "\" leads nowhere: no top object \"" +
                    std::string(first) + "\"";
            return nullptr;
        }
    }
    while (!rest.empty()) {
        std::string_view part = next();
        // Doubled and trailing slashes are tolerated this way: "A//B/" leads to the same object as
        // "A/B".
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            const GameObject* up = at->parent();
            // Under staging the top of a file's tree has the staging root as parent.
            if (!up || up == &at->world().staging()) {
                error = "path \"" + std::string(path) + "\" climbs above the top of the tree";
                return nullptr;
            }
            at = up;
        } else {
            Transform* child = at->transform().find(part);
            if (!child) {
                error = "path \"" + std::string(path) + "\" leads nowhere: \"" + at->path() +
                        "\" has no child \"" + std::string(part) + "\"";
                return nullptr;
            }
            at = &child->gameObject();
        }
    }
    // The walk uses const pointers because it may begin at the const holder, while callers need an
    // object they can store in a writable field.
    return const_cast<GameObject*>(at);
}

// The index counts from zero among the components that match the type, not among all on the
// object; a plain "Type" means index 0. Returns nullptr with error set on a malformed selector, an
// unknown type or an index past the last match.
Component* findComponentBySelector(const GameObject& object, std::string_view selector,
                                   const ComponentRegistry& registry, std::string& error) {
    std::string_view typeName = selector;
    size_t index = 0;
    if (size_t open = selector.find('['); open != std::string_view::npos) {
        typeName = selector.substr(0, open);
        std::string_view digits = selector.substr(open + 1);
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        // For "Light[2]" digits is "2]", and parsing must stop exactly at its last character, the
        // bracket. "[]", "[-1]", "[2" and "[2]x" all fail. The position is tested before *end is
        // read, as end may lie past the text.
        if (ec != std::errc() || end != digits.data() + digits.size() - 1 || *end != ']') {
            error = std::string(1, '"').append(selector).append("\" is not Type or Type[index]");
            return nullptr;
        }
    }
    const auto* entry = registry.find(typeName);
    if (!entry) {
        error = "unknown component type \"" + std::string(typeName) + "\"" +
                didYouMean(typeName, registry.names());
        return nullptr;
    }
    size_t seen = 0;
    for (const auto& c : object.components()) {
        if (!entry->isInstance(*c)) continue;
        // Compares before counting, so index 1 skips the first match and returns the second. After
        // a full pass, seen is the total used in the message.
        if (seen++ == index) return c.get();
    }
    error = "\"" + object.name() + "\" has " +
            (seen == 0 ? "no " + std::string(typeName) + " component"
                       : "only " + std::to_string(seen) + " " + std::string(typeName) + " component" +
                             (seen == 1 ? "" : "s"));
    return nullptr;
}

namespace {

std::string listComponents(const GameObject& object, const ComponentRegistry& registry) {
    if (object.components().empty()) return "no components";
    std::string out = "only ";
    for (size_t i = 0; i < object.components().size(); ++i)
        out += (i ? ", " : "") + componentTypeName(registry, *object.components()[i]);
    return out;
}

} // namespace

// Writes through the slot address recorded earlier, so the field must still be alive and at the
// same place. On an error the function returns before any object or transform field is written.
std::string resolveReference(const PendingReference& ref, const PathScope& scope,
                             const ComponentRegistry& registry) {
    std::string_view path = ref.path;
    std::string_view selector;
    if (size_t hash = path.find('#'); hash != std::string_view::npos) {
        selector = path.substr(hash + 1);
        path = path.substr(0, hash);
    }
    // A bare trailing '#' leaves the selector empty and is treated as if it were absent.
    if (!selector.empty() && ref.kind != PendingReference::Kind::Component)
        return "\"" + ref.path + "\": \"#" + std::string(selector) +
               "\" picks a component, but the field holds " +
               (ref.kind == PendingReference::Kind::Object ? "an object" : "a transform");
    std::string error;
    GameObject* target = findByPath(path, ref.holder, scope, error);
    if (!target) return error;
    switch (ref.kind) {
    case PendingReference::Kind::Object:
        *static_cast<GameObject**>(ref.slot) = target;
        return {};
    case PendingReference::Kind::Transform:
        *static_cast<Transform**>(ref.slot) = &target->transform();
        return {};
    case PendingReference::Kind::Component:
        break;
    }
    const ComponentRefSlot& slot = ref.component;
    std::string wanted = componentTypeName(registry, *slot.type);
    // Without a selector the first component the slot takes wins: set returns false for one that
    // does not fit, and the loop moves on.
    if (selector.empty()) {
        for (const auto& c : target->components())
            if (slot.set(slot.slot, c.get())) return {};
        return "\"" + ref.path + "\" has no " + wanted + " component (it has " +
               listComponents(*target, registry) + ")";
    }
    Component* picked = findComponentBySelector(*target, selector, registry, error);
    if (!picked) return "\"" + ref.path + "\": " + error;
    if (!slot.set(slot.slot, picked))
        return "\"" + ref.path + "\" is a " + componentTypeName(registry, *picked) + ", the field needs a " +
               wanted;
    return {};
}

// If a slot accepts both Box and Sphere and the object holds them in that order, Box gets the bare
// path and Sphere gets "#Sphere" appended. A second Sphere would get "#Sphere[1]".
std::string componentReferencePath(const Component& component, const ComponentRefSlot& slot,
                                   const ComponentRegistry& registry) {
    const GameObject& object = component.gameObject();
    std::string path = object.path();
    for (const auto& c : object.components())
        if (slot.accepts(c.get())) {
            if (c.get() == &component) return path;
            // Only the first accepted component matters, because that is the one resolveReference
            // picks for a path without a selector.
            break;
        }
    std::string_view name = registry.nameOf(component);
    if (name.empty()) return path; // unregistered: no selector can name it
    const auto* entry = registry.find(name);
    // Counts earlier matches with the same isInstance test as findComponentBySelector, so the
    // index written here selects this component again.
    size_t index = 0;
    for (const auto& c : object.components()) {
        if (c.get() == &component) break;
        if (entry->isInstance(*c)) ++index;
    }
    path.append(1, '#').append(name);
    if (index > 0) path.append(1, '[').append(std::to_string(index)).append(1, ']');
    return path;
}

} // namespace engine
