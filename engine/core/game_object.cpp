#include "engine/core/game_object.h"

#include "engine/core/world.h"

namespace engine {

GameObject::GameObject(World& world, std::string_view name, uint32_t id)
    : world_(&world), id_(id), name_(name), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::setActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    activeSelf_ = active;
    world_->onObjectActiveChanged(*this);
}

GameObject* GameObject::parent() const {
    return transform_.parent() ? &transform_.parent()->gameObject() : nullptr;
}

std::string GameObject::path() const {
    if (GameObject* p = parent(); p && p != &world_->staging()) return p->path() + "/" + name_;
    return name_;
}

Component& GameObject::addComponent(std::unique_ptr<Component> component) {
    Component& ref = *component;
    ref.gameObject_ = this;
    components_.push_back(std::move(component));
    world_->onComponentAdded(ref);
    return ref;
}

} // namespace engine
