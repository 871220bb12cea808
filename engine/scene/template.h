#pragma once
// Templates: object trees kept in content/templates/<Name>.json, copied into
// the scene while the game runs (cash notes, effects, pooled customers).
//
// Each template is built once, when the content library loads, into a
// prototype: an inactive object tree under the world's staging root, with all
// fields set and its internal references resolved. It never runs. instantiate
// copies that tree (objects, transforms, every component with its fields)
// under staging, points references that lead into the copied tree at the
// copies (references to anything else are kept), and only then moves the copy
// into place, which runs awake/onEnable of the copies.
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

class ComponentRegistry;
class GameObject;

class Template {
public:
    const std::string& name() const { return name_; }
    // The inactive original; null when the template's file had errors.
    const GameObject* prototype() const { return prototype_; }
    size_t objectCount() const { return objectCount_; }
    const ComponentRegistry& registry() const { return *registry_; }

private:
    friend class ContentLibrary;
    std::string name_;
    GameObject* prototype_ = nullptr;
    const ComponentRegistry* registry_ = nullptr;
    size_t objectCount_ = 0;
};

// Copies the template under `parent` (at the scene's top when null) keeping
// the template root's local position, rotation and scale. Returns the copy's
// root, or nullptr (and logs why) when the template failed to load.
GameObject* instantiate(const Template& source, GameObject* parent = nullptr);
// The same, with the copy's root placed at a world position and rotation.
GameObject* instantiate(const Template& source, glm::vec3 position, glm::quat rotation,
                        GameObject* parent = nullptr);
// Copies any object tree the same way; components must be registered.
GameObject* instantiate(const GameObject& original, const ComponentRegistry& registry,
                        GameObject* parent = nullptr);

// A template named in a field: "Note": "effects/CashNote".
class TemplateRef {
public:
    TemplateRef() = default;
    explicit TemplateRef(const Template* source) : template_(source) {}

    const Template* get() const { return template_; }
    explicit operator bool() const { return template_ != nullptr; }
    bool operator==(const TemplateRef&) const = default;

    // nullptr (and a logged error) when no template is set.
    GameObject* instantiate(GameObject* parent = nullptr) const;
    GameObject* instantiate(glm::vec3 position, glm::quat rotation, GameObject* parent = nullptr) const;

private:
    const Template* template_ = nullptr;
};

} // namespace engine
