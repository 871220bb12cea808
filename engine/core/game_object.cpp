#include "engine/core/game_object.h"

#include "engine/core/world.h"

namespace engine {

namespace {

// The trigger hooks the component's type overrides: the address each hook
// resolves to is compared with Component's own empty one, as the world does
// for the frame passes (GCC's bound member-function pointer extension; other
// compilers count every component as handling all three).
uint8_t triggerHooksOf(Component& c) {
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
    using Hook = void (*)(Component*, Collider&);
    uint8_t hooks = 0;
    if (reinterpret_cast<Hook>(c.*(&Component::onTriggerEnter)) !=
        reinterpret_cast<Hook>(&Component::onTriggerEnter))
        hooks |= Component::kTriggerEnter;
    if (reinterpret_cast<Hook>(c.*(&Component::onTriggerStay)) !=
        reinterpret_cast<Hook>(&Component::onTriggerStay))
        hooks |= Component::kTriggerStay;
    if (reinterpret_cast<Hook>(c.*(&Component::onTriggerExit)) !=
        reinterpret_cast<Hook>(&Component::onTriggerExit))
        hooks |= Component::kTriggerExit;
    return hooks;
#pragma GCC diagnostic pop
#else
    (void)c;
    return Component::kTriggerEnter | Component::kTriggerStay | Component::kTriggerExit;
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
    ref.triggerHooks_ = triggerHooksOf(ref);
    if (ref.triggerHooks_) {
        triggerHandlers_.push_back(&ref);
        triggerHooks_ |= ref.triggerHooks_;
    }
    world_->onComponentAdded(ref);
    return ref;
}

} // namespace engine
