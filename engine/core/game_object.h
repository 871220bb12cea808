#pragma once
// A named object in the world: tag, active flag, transform and components.
// The world owns every object; components are owned by their object.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/lifetime.h"
#include "engine/core/transform.h"

namespace engine {

class World;

class GameObject {
public:
    GameObject(World& world, std::string_view name, uint32_t id);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    World& world() const { return *world_; }
    uint32_t id() const { return id_; }

    const std::string& name() const { return name_; }
    void setName(std::string_view name) { name_ = name; }
    const std::string& tag() const { return tag_; }
    void setTag(std::string_view tag) { tag_ = tag; }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    GameObject* parent() const;

    // Kept when the world loads another scene.
    bool survivesLoad() const { return survivesLoad_; }
    void setSurvivesLoad(bool keep) { survivesLoad_ = keep; }
    bool isDestroyed() const { return destroyed_; }
    // A weak link that turns dead when this object is destroyed.
    LifetimeRef lifetime() const { return lifetime_.ref(); }

    // "Root/Child/Grandchild"
    std::string path() const;

    template <class T, class... Args> T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        addComponent(std::move(owned));
        return ref;
    }
    // Takes ownership; runs awake and onEnable at once when the object is active.
    Component& addComponent(std::unique_ptr<Component> component);

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // The components whose type overrides onTriggerEnter, onTriggerStay or
    // onTriggerExit, in component order (found when each is added): the only
    // ones a trigger report needs to call.
    const std::vector<Component*>& triggerHandlers() const { return triggerHandlers_; }
    // The hooks any of them overrides (Component::TriggerHook bits), so a
    // report skips an object with no handler for its call at once.
    uint8_t triggerHooks() const { return triggerHooks_; }

    template <class T> T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent())
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    template <class T> T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (auto* t = child->gameObject().getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Transform* child : transform_.children())
            child->gameObject().getComponentsInChildren<T>(out, includeInactive);
    }

private:
    friend class World;
    friend class Transform;

    World* world_;
    uint32_t id_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool survivesLoad_ = false;
    bool destroyed_ = false;
    bool destroyQueued_ = false;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<Component*> triggerHandlers_;
    uint8_t triggerHooks_ = 0;
    Lifetime lifetime_;
};

} // namespace engine
