#pragma once
// Reads a component's (or a data asset's) declared fields from the JSON object
// of a content file. Fields the file leaves out keep their code defaults;
// members no field declares, and values of the wrong type, are errors naming
// the field ("Chair_System.Positions[2]: expected [x, y, z] (3 numbers), got 4").
//
// References to objects cannot be set while the tree is still being built, so
// the reader only records them (PendingReference); the loader resolves them
// once everything exists. Asset and template names are looked up at once.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/field_visitor.h"
#include "engine/scene/content_errors.h"

namespace engine {

class ContentLookup;

struct PendingReference {
    enum class Kind { Object, Transform, Component };
    Kind kind = Kind::Object;
    void* slot = nullptr;         // GameObject** or Transform**
    ComponentRefSlot component{}; // Kind::Component
    std::string path;             // as written in the file
    GameObject* holder = nullptr; // whose field it is: relative paths start here
    std::string objectPath;       // for messages
    std::string field;            // "Chair_System.Target"
};

struct FieldReadContext {
    ContentErrors& errors;
    std::string objectPath;                              // where the record sits, for messages
    const ContentLookup* content = nullptr;              // null: no asset or template names here
    std::vector<PendingReference>* references = nullptr; // null: object references are not allowed here
    GameObject* holder = nullptr;
};

class JsonFieldReader final : public FieldVisitor {
public:
    // `owner` starts every field name in messages ("Chair_System").
    JsonFieldReader(const nlohmann::ordered_json& fields, std::string owner, FieldReadContext& context);

    // Reports members that no declared field took. Call after visitFields.
    void finish();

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
    struct Frame {
        const nlohmann::ordered_json* node; // object or array; null: nothing to read at this level
        std::string path;                   // "Chair_System.Stats"
        size_t next = 0;                    // arrays: the next element
        std::vector<std::string> declared;  // objects: the names visited
    };

    // The value for the next field, or null when the file leaves it out.
    const nlohmann::ordered_json* take(std::string_view name);
    void error(std::string_view message);
    void expected(std::string_view what, const nlohmann::ordered_json& got);
    template <int N> bool readNumbers(const nlohmann::ordered_json& value, float* out);
    void reference(std::string_view name, PendingReference::Kind kind, void* slot,
                   const ComponentRefSlot* component);
    void closeFrame();

    FieldReadContext& context_;
    std::vector<Frame> frames_;
    std::string fieldPath_; // of the value last taken
};

// Visits `target`'s fields with a reader over `fields` and reports unknown names.
template <class T>
void readFields(T& target, const nlohmann::ordered_json& fields, std::string owner,
                FieldReadContext& context) {
    JsonFieldReader reader(fields, std::move(owner), context);
    target.visitFields(reader);
    reader.finish();
}

} // namespace engine
