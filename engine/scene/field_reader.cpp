/*
 * Fills a component's or asset's fields from JSON as the object's field visits arrive. A stack of
 * frames mirrors the nesting: take() finds the node for the next visit in the top frame and
 * records its path for messages, while records and arrays push a frame and their end calls pop it.
 * A field that is absent or of the wrong kind keeps its value; the wrong kind also adds an error,
 * and reading goes on. References to scene objects are only queued here, to be resolved later.
 * finish() must come last, since it reports the unknown keys of the outermost object.
 */
#include "engine/scene/field_reader.h"

#include <cmath>
#include <limits>

#include "engine/core/transform.h"
#include "engine/scene/asset.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/content_lookup.h"
#include "engine/scene/template.h"

namespace engine {

using nlohmann::ordered_json;

JsonFieldReader::JsonFieldReader(const ordered_json& fields, std::string owner, FieldReadContext& context)
    : context_(context) {
    // `owner` starts every path, so nested fields read like "Shop.prices[1].cost".
    frames_.push_back(Frame{&fields, std::move(owner), 0, {}});
}

void JsonFieldReader::finish() {
    // With begin and end calls balanced only the root frame is left here.
    while (!frames_.empty())
        closeFrame();
}

void JsonFieldReader::closeFrame() {
    Frame& f = frames_.back();
    // Unknown keys can be told only now, when every field of the object has been visited and
    // `declared` is complete. Frames without a node, or over some other kind of value, have no
    // keys to check.
    if (f.node && f.node->is_object()) {
        std::vector<std::string_view> declared(f.declared.begin(), f.declared.end());
        for (const auto& [key, value] : f.node->items()) {
            bool known = false;
            for (std::string_view d : declared)
                known = known || d == key;
            if (!known)
                context_.errors.add(context_.objectPath, f.path + "." + key,
                                    "unknown field" + didYouMean(key, declared));
        }
    }
    frames_.pop_back();
}

// Null means there is nothing to read and the caller leaves its value alone. In an array frame the
// name is ignored and each call hands out the next element, so visits must come in element order.
const ordered_json* JsonFieldReader::take(std::string_view name) {
    Frame& f = frames_.back();
    if (!f.node) return nullptr;
    if (f.node->is_array()) {
        if (f.next >= f.node->size()) return nullptr;
        fieldPath_ = f.path + "[" + std::to_string(f.next) + "]";
        return &(*f.node)[f.next++];
    }
    // Noted even if the file lacks the field, so that it counts as known and can be suggested for
    // a misspelt key.
    f.declared.emplace_back(name);
    auto it = f.node->find(std::string(name));
    if (it == f.node->end()) return nullptr;
    fieldPath_ = f.path + "." + std::string(name);
    return &*it;
}

// Uses the path of the latest successful take(), so a visit has to report before anything else is
// taken.
void JsonFieldReader::error(std::string_view message) {
    context_.errors.add(context_.objectPath, fieldPath_, message);
}

void JsonFieldReader::expected(std::string_view what, const ordered_json& got) {
    error("expected " + std::string(what) + ", got " + describeJson(got));
}

void JsonFieldReader::visit(std::string_view name, bool& value) {
    const ordered_json* v = take(name);
    if (!v) return;
    if (v->is_boolean())
        value = v->get<bool>();
    else
        expected("true or false", *v);
}

void JsonFieldReader::visit(std::string_view name, int& value) {
    const ordered_json* v = take(name);
    if (!v) return;
    // Read as a double, which holds every 32-bit integer exactly: 3.0 is accepted as 3 and 2.5 is
    // refused.
    double d = v->is_number() ? v->get<double>() : 0.5;
    if (!v->is_number() || std::floor(d) != d) return expected("a whole number", *v);
    // Must come before the cast, since converting an out-of-range double to int is undefined.
    if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
        return expected("a whole number that fits in 32 bits", *v);
    value = static_cast<int>(d);
}

void JsonFieldReader::visit(std::string_view name, float& value) {
    const ordered_json* v = take(name);
    if (!v) return;
    if (v->is_number())
        value = v->get<float>();
    else
        expected("a number", *v);
}

void JsonFieldReader::visit(std::string_view name, double& value) {
    const ordered_json* v = take(name);
    if (!v) return;
    if (v->is_number())
        value = v->get<double>();
    else
        expected("a number", *v);
}

void JsonFieldReader::visit(std::string_view name, std::string& value) {
    const ordered_json* v = take(name);
    if (!v) return;
    if (v->is_string())
        value = v->get<std::string>();
    else
        expected("a string", *v);
}

template <int N> bool JsonFieldReader::readNumbers(const ordered_json& value, float* out) {
    if (!value.is_array() || value.size() != N) return false;
    // All elements are checked before the first write, so a list such as [1, "x", 3] leaves the
    // target untouched. Callers pass the address of x and rely on the components lying one after
    // another.
    for (const auto& e : value)
        if (!e.is_number()) return false;
    for (int i = 0; i < N; ++i)
        out[i] = value[i].get<float>();
    return true;
}

void JsonFieldReader::visit(std::string_view name, glm::vec2& value) {
    const ordered_json* v = take(name);
    if (v && !readNumbers<2>(*v, &value.x)) expected("[x, y] (2 numbers)", *v);
}

void JsonFieldReader::visit(std::string_view name, glm::vec3& value) {
    const ordered_json* v = take(name);
    if (v && !readNumbers<3>(*v, &value.x)) expected("[x, y, z] (3 numbers)", *v);
}

void JsonFieldReader::visit(std::string_view name, glm::vec4& value) {
    const ordered_json* v = take(name);
    if (v && !readNumbers<4>(*v, &value.x)) expected("[x, y, z, w] (4 numbers)", *v);
}

void JsonFieldReader::visit(std::string_view name, glm::quat& value) {
    const ordered_json* v = take(name);
    if (!v) return;
    // Rotations are written as three angles and not as four quaternion parts; `degrees` has values
    // only if readNumbers() succeeds.
    glm::vec3 degrees;
    if (readNumbers<3>(*v, &degrees.x))
        value = Transform::fromEuler(degrees);
    else
        expected("Euler angles [x, y, z] in degrees", *v);
}

// Shared by the three kinds of scene reference. Object and Transform pass `slot`; Component passes
// `component` and a null `slot`, because its pointer is set through a typed callback.
void JsonFieldReader::reference(std::string_view name, PendingReference::Kind kind, void* slot,
                                const ComponentRefSlot* component) {
    const ordered_json* v = take(name);
    if (!v) return;
    // Null needs no lookup, so the field is cleared at once instead of being queued.
    if (v->is_null()) {
        if (component)
            component->set(component->slot, nullptr);
        else if (kind == PendingReference::Kind::Object)
            *static_cast<GameObject**>(slot) = nullptr;
        else
            *static_cast<Transform**>(slot) = nullptr;
        return;
    }
    if (!v->is_string() || v->get_ref<const std::string&>().empty())
        return expected("an object path (a string) or null", *v);
    if (!context_.references) return error("data assets cannot refer to scene objects");
    // The named object may not be built yet, so the path waits with all that is needed to resolve
    // it or report it later. It keeps the field's address, so the holder must not move or go away
    // before then.
    PendingReference ref;
    ref.kind = kind;
    ref.slot = slot;
    if (component) ref.component = *component;
    ref.path = v->get<std::string>();
    ref.holder = context_.holder;
    ref.objectPath = context_.objectPath;
    ref.field = fieldPath_;
    context_.references->push_back(std::move(ref));
}

void JsonFieldReader::visit(std::string_view name, GameObject*& ref) {
    reference(name, PendingReference::Kind::Object, &ref, nullptr);
}

void JsonFieldReader::visit(std::string_view name, Transform*& ref) {
    reference(name, PendingReference::Kind::Transform, &ref, nullptr);
}

void JsonFieldReader::visitComponentRef(std::string_view name, const ComponentRefSlot& ref) {
    reference(name, PendingReference::Kind::Component, nullptr, &ref);
}

void JsonFieldReader::visitEnum(std::string_view name, int& value, const char* const* names, int count) {
    const ordered_json* v = take(name);
    if (!v) return;
    // Without a name table the enum is written as a whole number.
    if (!names) {
        if (!v->is_number() || std::floor(v->get<double>()) != v->get<double>())
            return expected("a whole number", *v);
        value = static_cast<int>(v->get<double>());
        return;
    }
    if (v->is_string()) {
        const std::string& text = v->get_ref<const std::string&>();
        // The value is the position in `names`, matched with case: with {"Low", "High"}, "High"
        // gives 1 and "high" is an error that lists the choices.
        for (int i = 0; i < count; ++i)
            if (text == names[i]) {
                value = i;
                return;
            }
    }
    std::string choices;
    for (int i = 0; i < count; ++i)
        choices += (i ? ", \"" : "\"") + std::string(names[i]) + "\"";
    expected("one of " + choices, *v);
}

void JsonFieldReader::visitAssetRef(std::string_view name, const AssetRefSlot& ref) {
    const ordered_json* v = take(name);
    if (!v) return;
    if (v->is_null()) {
        ref.set(ref.slot, nullptr);
        return;
    }
    if (!v->is_string()) return expected("a data asset name (a string) or null", *v);
    const std::string& assetName = v->get_ref<const std::string&>();
    DataAsset* asset = context_.content ? context_.content->findAsset(assetName) : nullptr;
    if (!asset)
        return error(
            "unknown asset \"" + assetName + "\"" +
            (context_.content ? didYouMean(assetName, context_.content->assetNames()) : std::string{}));
    // The name exists but set() turns the asset down when its type does not fit the field, so the
    // message gives both types.
    if (!ref.set(ref.slot, asset))
        error("asset \"" + assetName + "\" is a " + demangledTypeName(typeid(*asset)) +
              ", the field needs a " + demangledTypeName(*ref.type));
}

void JsonFieldReader::visit(std::string_view name, TemplateRef& ref) {
    const ordered_json* v = take(name);
    if (!v) return;
    if (v->is_null()) {
        ref = TemplateRef();
        return;
    }
    if (!v->is_string()) return expected("a template name (a string) or null", *v);
    const std::string& templateName = v->get_ref<const std::string&>();
    // The template may not be built yet. Only its address is stored, so templates can refer to
    // each other, or to themselves, without counting as a cycle.
    const Template* found = context_.content ? context_.content->findTemplate(templateName) : nullptr;
    if (!found)
        return error(
            "unknown template \"" + templateName + "\"" +
            (context_.content ? didYouMean(templateName, context_.content->templateNames()) : std::string{}));
    ref = TemplateRef(found);
}

// A false return pushes no frame, so endRecord() belongs only after true; otherwise it would close
// the parent's frame.
bool JsonFieldReader::beginRecord(std::string_view name) {
    const ordered_json* v = take(name);
    if (!v) return false;
    if (!v->is_object()) {
        expected("an object of fields", *v);
        return false;
    }
    frames_.push_back(Frame{v, fieldPath_, 0, {}});
    return true;
}

void JsonFieldReader::endRecord() {
    closeFrame();
}

// Unlike beginRecord() this pushes a frame in every case, so endArray() must always follow. The
// result is the number of elements to visit: the file's count, or `currentSize` when the field is
// absent or not an array.
size_t JsonFieldReader::beginArray(std::string_view name, size_t currentSize) {
    const ordered_json* v = take(name);
    if (v && !v->is_array()) {
        expected("an array", *v);
        v = nullptr;
    }
    // With nothing to read the elements keep their values: visits find no node.
    frames_.push_back(Frame{v, v ? fieldPath_ : std::string{}, 0, {}});
    return v ? v->size() : currentSize;
}

void JsonFieldReader::endArray() {
    // Elements are taken by position, so there are no unknown names to report and closeFrame() is
    // not needed.
    frames_.pop_back();
}

} // namespace engine
