#include "engine/core/game_object.h"

#include "engine/core/world.h"

namespace engine {

namespace {

// Whether the component's type overrides a trigger hook: the address its hook
// resolves to is compared with Component's own empty one, as the world does
// for the frame passes (GCC's bound member-function pointer extension; other
// compilers count every component as a handler).
bool handlesTriggers(Component& c) {
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
    using Hook = void (*)(Component*, Collider&);
    return reinterpret_cast<Hook>(c.*(&Component::onTriggerEnter)) !=
               reinterpret_cast<Hook>(&Component::onTriggerEnter) ||
           reinterpret_cast<Hook>(c.*(&Component::onTriggerStay)) !=
               reinterpret_cast<Hook>(&Component::onTriggerStay) ||
           reinterpret_cast<Hook>(c.*(&Component::onTriggerExit)) !=
               reinterpret_cast<Hook>(&Component::onTriggerExit);
#pragma GCC diagnostic pop
#else
    (void)c;
    return true;
#endif
}

} // namespace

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
    if (handlesTriggers(ref)) triggerHandlers_.push_back(&ref);
    world_->onComponentAdded(ref);
    return ref;
}

} // namespace engine
