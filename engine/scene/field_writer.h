#pragma once
// Writes declared fields as JSON in the form content files use: numbers,
// strings, [x, y, z] vectors, Euler degrees for rotations, enum member names,
// object and component references as paths, assets and templates by name.
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/field_visitor.h"

namespace engine {

class ComponentRegistry;

class JsonFieldWriter final : public FieldVisitor {
public:
    explicit JsonFieldWriter(const ComponentRegistry& registry);

    // The fields written so far, as one object.
    nlohmann::ordered_json& result() { return root_; }

    void visit(std::string_view name, bool& value) override;
    void visit(std::string_view name, int& value) override;
    void visit(std::string_view name, float& value) override;
    void visit(std::string_view name, double& value) override;
    void visit(std::string_view name, std::string& value) override;
    void visit(std::string_view name, glm::vec2& value) override;
    void visit(std::string_view name, glm::vec3& value) override;
    void visit(std::string_view name, glm::vec4& value) override;
    void visit(std::string_view name, glm::quat& value) override;
    void visit(std::string_view name, GameObject*& ref) override;
    void visit(std::string_view name, Transform*& ref) override;
    void visitComponentRef(std::string_view name, const ComponentRefSlot& ref) override;
    void visitEnum(std::string_view name, int& value, const char* const* names, int count) override;
    void visitAssetRef(std::string_view name, const AssetRefSlot& ref) override;
    void visit(std::string_view name, TemplateRef& ref) override;
    bool beginRecord(std::string_view name) override;
    void endRecord() override;
    size_t beginArray(std::string_view name, size_t currentSize) override;
    void endArray() override;
    using FieldVisitor::visit;

private:
    nlohmann::ordered_json& put(std::string_view name, nlohmann::ordered_json value);

    const ComponentRegistry& registry_;
    nlohmann::ordered_json root_ = nlohmann::ordered_json::object();
    // The open records and arrays; each is only written while it is on top,
    // so the pointers stay valid.
    std::vector<nlohmann::ordered_json*> open_;
};

// The declared fields of a component or an asset as one JSON object.
template <class T> nlohmann::ordered_json writeFields(T& target, const ComponentRegistry& registry) {
    JsonFieldWriter writer(registry);
    target.visitFields(writer);
    return std::move(writer.result());
}

// [x, y, z] with each float in its shortest form.
nlohmann::ordered_json jsonVector(const float* values, int count);

} // namespace engine
