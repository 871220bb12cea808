/*
 * Reads, changes and dumps the fields of live components by going through their JSON form. A field
 * path is split into a component selector and a path inside the component; the component is
 * written out as JSON and walk finds the value there. getField returns that value, while setField
 * replaces it and reads the changed top-level field back in, first into a scratch component and
 * then into the real one. dump and dumpComponent use the same writer for whole objects.
 */
#include "engine/scene/live_fields.h"

#include <charconv>

#include "engine/core/world.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/content_errors.h"
#include "engine/scene/field_reader.h"
#include "engine/scene/field_writer.h"
#include "engine/scene/references.h"

namespace engine {

using nlohmann::ordered_json;

namespace {

struct ParsedPath {
    std::string_view component; // "Chair_System" or "AudioSource[1]"
    std::string_view fields;    // "Positions[1].x"; empty: the whole component
};

// "Chair_System.Positions[1].x" splits at the first dot into "Chair_System" and "Positions[1].x".
// Both parts are views into the argument, so its text must outlive the result.
ParsedPath splitFieldPath(std::string_view path) {
    // The component selector may hold "[1]" but no '.'.
    size_t dot = path.find('.');
    if (dot == std::string_view::npos) return {path, {}};
    return {path.substr(0, dot), path.substr(dot + 1)};
}

// Walks "a.b[2].c" through `root`; returns the value, or nullptr with `error`.
template <class Json>
Json* walk(Json& root, std::string_view componentName, std::string_view fields, std::string& topField,
           std::string& error) {
    // Each step moves this pointer one level down; shown grows with it, so an error names the path
    // up to the point where the walk stopped. With no fields the root itself is returned.
    Json* at = &root;
    std::string shown(componentName);
    bool first = true;
    while (!fields.empty()) {
        size_t end = fields.find('.');
        std::string_view segment = fields.substr(0, end);
        fields = end == std::string_view::npos ? std::string_view{} : fields.substr(end + 1);
        // "Positions[1]" gives the name "Positions" and the indices "[1]"; without a bracket the
        // whole segment is the name.
        std::string_view name = segment.substr(0, segment.find('['));
        std::string_view indices = segment.substr(name.size());
        if (!name.empty()) {
            // Checked before the lookup below, because operator[] would add a missing key to a
            // mutable object and must not be used for one on a const object.
            if (!at->is_object() || !at->contains(std::string(name))) {
                std::vector<std::string_view> known;
                if (at->is_object())
                    for (const auto& [key, value] : at->items())
                        known.push_back(key);
                error = shown + " has no field \"" + std::string(name) + "\"" + didYouMean(name, known);
                return nullptr;
            }
            at = &(*at)[std::string(name)];
            shown += "." + std::string(name);
            // Only the first segment is reported back; setField uses it to choose the field it
            // reads in again.
            if (first) topField = name;
        } else if (first) {
            error = "\"" + std::string(segment) + "\" does not name a field";
            return nullptr;
        }
        first = false;
        // Handles one bracket pair a round, so "[1][2]" steps into an array within an array.
        while (!indices.empty()) {
            size_t close = indices.find(']');
            size_t index = 0;
            auto [ptr, ec] =
                std::from_chars(indices.data() + 1, indices.data() + std::min(close, indices.size()), index);
            // The number has to end exactly at the closing bracket, so "[1x]", "[]" and "[-1]" are
            // all refused.
            if (indices[0] != '[' || close == std::string_view::npos || ec != std::errc() ||
                ptr != indices.data() + close) {
                error = "\"" + std::string(segment) + "\" is not name[index]";
                return nullptr;
            }
            if (!at->is_array() || index >= at->size()) {
                error = shown + (at->is_array() ? " has " + std::to_string(at->size()) + " elements, no [" +
                                                      std::to_string(index) + "]"
                                                : " is not an array");
                return nullptr;
            }
            at = &(*at)[index];
            shown += "[" + std::to_string(index) + "]";
            indices = indices.substr(close + 1);
        }
    }
    return at;
}

std::string joinErrors(const ContentErrors& errors) {
    std::string out;
    for (const std::string& e : errors.messages())
        out += (out.empty() ? "" : "; ") + e;
    return out;
}

} // namespace

FieldValue Inspector::getField(const GameObject& object, std::string_view fieldPath) const {
    ParsedPath path = splitFieldPath(fieldPath);
    std::string error;
    Component* component = findComponentBySelector(object, path.component, registry_, error);
    if (!component) return {nullptr, "\"" + object.path() + "\": " + error};
    ordered_json fields = writeFields(*component, registry_);
    std::string top;
    // The JSON is a temporary copy made for this call and is walked as const, so a read changes
    // neither it nor the component.
    const ordered_json* value = walk<const ordered_json>(fields, path.component, path.fields, top, error);
    if (!value) return {nullptr, "\"" + object.path() + "\": " + error};
    return {*value, {}};
}

// Works in three steps: edit the value in a JSON copy of the component, try the edited field on a
// scratch component, then read it into the live one. Errors in the path return before any
// component is written to.
std::string Inspector::setField(GameObject& object, std::string_view fieldPath,
                                const ordered_json& value) const {
    ParsedPath path = splitFieldPath(fieldPath);
    std::string error;
    Component* component = findComponentBySelector(object, path.component, registry_, error);
    if (!component) return "\"" + object.path() + "\": " + error;

    // Rewrite only the top field the path is in: the others keep their values
    // exactly, whatever their paths would read back as.
    ordered_json fields = writeFields(*component, registry_);
    std::string top;
    ordered_json* target = walk<ordered_json>(fields, path.component, path.fields, top, error);
    if (!target) return "\"" + object.path() + "\": " + error;
    *target = value;
    ordered_json input = ordered_json::object();
    // An empty top means the path named the whole component, so the value has replaced all of
    // fields. Otherwise one complete top field is read: setting "Positions[1]" sends the entire
    // Positions array, with the other elements at their current values.
    if (top.empty())
        input = fields;
    else
        input[top] = fields[top];

    const std::string typeName = componentTypeName(registry_, *component);
    WorldScope scope(world_);
    // Called once for the scratch component and once for the live one. In both cases the holder is
    // the real object, so relative reference paths start from the same place.
    auto read = [&](Component& into) -> std::string {
        ContentErrors errors("");
        std::vector<PendingReference> references;
        FieldReadContext context{errors, object.path(), content_, &references, &object};
        if (!input.is_object())
            errors.add(object.path(), typeName,
                       "expected an object of field values, got " + describeJson(input));
        else
            readFields(into, input, typeName, context);
        // readFields only records object references. They are resolved here while `into` still
        // exists, because their slots point into it.
        for (const PendingReference& ref : references)
            if (std::string e = resolveReference(ref, scope, registry_); !e.empty())
                errors.add(ref.objectPath, ref.field, e);
        return joinErrors(errors);
    };
    // Try on a fresh component first, so a bad value changes nothing.
    if (const auto* entry = registry_.findType(typeid(*component))) {
        std::unique_ptr<Component> scratch = entry->create();
        if (std::string e = read(*scratch); !e.empty()) return e;
    }
    // Reads the same input again, now into the live component, after the scratch component has
    // accepted it.
    return read(*component);
}

ordered_json Inspector::dumpComponent(const Component& component) const {
    ordered_json out = ordered_json::object();
    out["type"] = componentTypeName(registry_, component);
    out["enabled"] = component.enabled();
    // The cast is needed because visitFields hands out mutable references; JsonFieldWriter only
    // reads through them.
    out["fields"] = writeFields(const_cast<Component&>(component), registry_);
    return out;
}

ordered_json Inspector::dump(const GameObject& object, bool withChildren) const {
    const Transform& t = object.transform();
    glm::vec3 p = t.localPosition(), r = t.localEulerAngles(), s = t.localScale();
    ordered_json out = ordered_json::object();
    out["name"] = object.name();
    out["path"] = object.path();
    out["tag"] = object.tag();
    out["active"] = object.activeSelf();
    out["activeInHierarchy"] = object.activeInHierarchy();
    out["position"] = jsonVector(&p.x, 3);
    out["rotation"] = jsonVector(&r.x, 3);
    out["scale"] = jsonVector(&s.x, 3);
    out["survivesLoad"] = object.survivesLoad();
    ordered_json components = ordered_json::array();
    for (const auto& c : object.components())
        components.push_back(dumpComponent(*c));
    out["components"] = std::move(components);
    // Passing true down makes the dump cover the whole subtree, with an empty array at the leaves.
    // Without the flag the "children" key is left out.
    if (withChildren) {
        ordered_json children = ordered_json::array();
        for (const Transform* child : t.children())
            children.push_back(dump(child->gameObject(), true));
        out["children"] = std::move(children);
    }
    return out;
}

} // namespace engine
