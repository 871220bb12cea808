/*
 * Turns the declared fields of a component or an asset into a JSON object as visitFields hands
 * them over. The visit methods convert their value and pass it to put, which stores it in the
 * object or array on top of the open_ stack. beginRecord and beginArray store an empty container
 * and push it, so nested fields land inside until the matching end call pops it; begin and end
 * calls must pair up.
 */
#include "engine/scene/field_writer.h"

#include "engine/core/game_object.h"
#include "engine/scene/asset.h"
#include "engine/scene/content_errors.h"
#include "engine/scene/references.h"
#include "engine/scene/template.h"

namespace engine {

using nlohmann::ordered_json;

ordered_json jsonVector(const float* values, int count) {
    ordered_json out = ordered_json::array();
    for (int i = 0; i < count; ++i)
        out.push_back(jsonNumber(values[i]));
    return out;
}

JsonFieldWriter::JsonFieldWriter(const ComponentRegistry& registry) : registry_(registry) {
    open_.push_back(&root_);
}

ordered_json& JsonFieldWriter::put(std::string_view name, ordered_json value) {
    ordered_json& top = *open_.back();
    // Array elements have no key, so the name is ignored and the order of the calls becomes the
    // order of the elements.
    if (top.is_array()) {
        top.push_back(std::move(value));
        return top.back();
    }
    ordered_json& slot = top[std::string(name)];
    slot = std::move(value);
    return slot;
}

void JsonFieldWriter::visit(std::string_view name, bool& value) {
    put(name, value);
}
void JsonFieldWriter::visit(std::string_view name, int& value) {
    put(name, value);
}
void JsonFieldWriter::visit(std::string_view name, float& value) {
    put(name, jsonNumber(value));
}
void JsonFieldWriter::visit(std::string_view name, double& value) {
    put(name, value);
}
void JsonFieldWriter::visit(std::string_view name, std::string& value) {
    put(name, value);
}
void JsonFieldWriter::visit(std::string_view name, glm::vec2& value) {
    put(name, jsonVector(&value.x, 2));
}
void JsonFieldWriter::visit(std::string_view name, glm::vec3& value) {
    put(name, jsonVector(&value.x, 3));
}
void JsonFieldWriter::visit(std::string_view name, glm::vec4& value) {
    put(name, jsonVector(&value.x, 4));
}

void JsonFieldWriter::visit(std::string_view name, glm::quat& value) {
    glm::vec3 degrees = Transform::toEuler(value);
    put(name, jsonVector(&degrees.x, 3));
}

void JsonFieldWriter::visit(std::string_view name, GameObject*& ref) {
    // A null reference becomes JSON null rather than a left-out key, so the field can still be
    // found in the result.
    put(name, ref ? ordered_json(ref->path()) : ordered_json(nullptr));
}

void JsonFieldWriter::visit(std::string_view name, Transform*& ref) {
    put(name, ref ? ordered_json(ref->gameObject().path()) : ordered_json(nullptr));
}

void JsonFieldWriter::visitComponentRef(std::string_view name, const ComponentRefSlot& ref) {
    Component* c = ref.get(ref.slot);
    put(name, c ? ordered_json(componentReferencePath(*c, ref, registry_)) : ordered_json(nullptr));
}

void JsonFieldWriter::visitEnum(std::string_view name, int& value, const char* const* names, int count) {
    // Without a name table, or with a value outside it, the plain number is kept: with count 3,
    // value 2 gives names[2] but 3 is written as 3.
    if (names && value >= 0 && value < count)
        put(name, names[value]);
    else
        put(name, value);
}

void JsonFieldWriter::visitAssetRef(std::string_view name, const AssetRefSlot& ref) {
    DataAsset* a = ref.get(ref.slot);
    put(name, a ? ordered_json(a->assetName()) : ordered_json(nullptr));
}

void JsonFieldWriter::visit(std::string_view name, TemplateRef& ref) {
    put(name, ref ? ordered_json(ref.get()->name()) : ordered_json(nullptr));
}

bool JsonFieldWriter::beginRecord(std::string_view name) {
    // Points at the object stored in its parent, not at a temporary. The parent gets no further
    // fields until endRecord, so it cannot move this one.
    open_.push_back(&put(name, ordered_json::object()));
    return true;
}

void JsonFieldWriter::endRecord() {
    open_.pop_back();
}

size_t JsonFieldWriter::beginArray(std::string_view name, size_t currentSize) {
    open_.push_back(&put(name, ordered_json::array()));
    return currentSize;
}

void JsonFieldWriter::endArray() {
    open_.pop_back();
}

} // namespace engine
