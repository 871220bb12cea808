/*
 * Runs a state machine described by an AnimatorController. Callers set parameters by name, and
 * each lateUpdate advances the state time, takes at most one transition, then drives the event
 * timelines and last the IK receivers. bound_ is the controller that the parameter table and state
 * index were built from; code that is about to use them compares it with the controller field and
 * rebinds on a difference. State changes go through enterState(), whose serial lets timelines
 * notice a restart.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animation_event_timeline.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

namespace {

// Summed frame times can land just short of an exit time; a normalized time of 0.999995 still
// counts as having reached 1.
constexpr float kExitTimeTolerance = 1e-5f;

const char* typeName(AnimatorParameterType type) {
    // A value outside the enum gives "?" instead of an index past the name table.
    const int i = static_cast<int>(type);
    return i >= 0 && i < EnumNames<AnimatorParameterType>::count ? EnumNames<AnimatorParameterType>::names[i]
                                                                 : "?";
}

} // namespace

void Animator::visitFields(FieldVisitor& v) {
    v.visit("controller", controller);
    v.visit("speed", speed);
}

// --- parameters -------------------------------------------------------------

Animator::Parameter* Animator::parameter(std::string_view name, AnimatorParameterType type) {
    // Rebinding first makes sure the lookup runs on the current controller's declarations, so even
    // a getter can change the state.
    if (controller.get() != bound_) bindController();
    const uint32_t h = hashName(name);
    for (Parameter& p : parameters_) {
        // The hash rejects most names cheaply; the name is still compared because two names can
        // share a hash.
        if (p.hash != h || p.name != name) continue;
        if (p.type == type) return &p;
        if (!p.warned) {
            p.warned = true;
            logWarning("Animator on " + gameObject().path() + ": \"" + p.name + "\" is a " +
                       typeName(p.type) + " parameter, used as a " + typeName(type) + "; ignored");
        }
        // On null the setters do nothing and the getters return false or zero.
        return nullptr;
    }
    // Warns once per name, since the parameter exists afterwards. With no controller bound it is
    // made silently, and bindController() carries it over later.
    if (bound_)
        logWarning("Animator on " + gameObject().path() + ": " +
                   (bound_->assetName().empty() ? std::string("its controller") : bound_->assetName()) +
                   " declares no parameter \"" + std::string(name) + "\"; made a " + typeName(type) +
                   " parameter");
    parameters_.push_back(Parameter{h, std::string(name), type});
    // Valid only until another parameter is added, because the vector may move; the callers use it
    // at once.
    return &parameters_.back();
}

void Animator::setBool(std::string_view name, bool value) {
    if (Parameter* p = parameter(name, AnimatorParameterType::Bool)) p->b = value;
}
bool Animator::getBool(std::string_view name) {
    const Parameter* p = parameter(name, AnimatorParameterType::Bool);
    return p && p->b;
}
void Animator::setFloat(std::string_view name, float value) {
    if (Parameter* p = parameter(name, AnimatorParameterType::Float)) p->f = value;
}
float Animator::getFloat(std::string_view name) {
    const Parameter* p = parameter(name, AnimatorParameterType::Float);
    return p ? p->f : 0.0f;
}
void Animator::setInteger(std::string_view name, int value) {
    if (Parameter* p = parameter(name, AnimatorParameterType::Int)) p->i = value;
}
int Animator::getInteger(std::string_view name) {
    const Parameter* p = parameter(name, AnimatorParameterType::Int);
    return p ? p->i : 0;
}
// The trigger stays set until a transition with it as a condition is taken or resetTrigger() is
// called.
void Animator::setTrigger(std::string_view name) {
    if (Parameter* p = parameter(name, AnimatorParameterType::Trigger)) p->b = true;
}
void Animator::resetTrigger(std::string_view name) {
    if (Parameter* p = parameter(name, AnimatorParameterType::Trigger)) p->b = false;
}
bool Animator::isTriggerSet(std::string_view name) {
    const Parameter* p = parameter(name, AnimatorParameterType::Trigger);
    return p && p->b;
}

void Animator::bindController() {
    const AnimatorController* c = controller.get();
    bound_ = c;
    // The declared parameters come first, in declaration order, so a
    // condition's parameter index is also its index here.
    std::vector<Parameter> next;
    if (c) {
        c->reportErrorsOnce();
        for (const AnimatorParameterDef& d : c->parameters) {
            Parameter p{hashName(d.name), d.name, d.type};
            // One default fills the typed slots: 2.6 gives the float 2.6 and the integer 3. A
            // trigger starts unset whatever its default.
            p.f = d.defaultValue;
            p.i = static_cast<int>(std::lround(d.defaultValue));
            p.b = d.type == AnimatorParameterType::Bool && d.defaultValue != 0.0f;
            next.push_back(std::move(p));
        }
    }
    // Values set before (or for another controller) carry over by name and type.
    for (Parameter& old : parameters_) {
        auto same = std::find_if(next.begin(), next.end(), [&](const Parameter& p) {
            return p.hash == old.hash && p.name == old.name;
        });
        // Undeclared old parameters go after the declared ones, which keeps condition indices
        // right. If the type differs, the old value is dropped and the new default stands.
        if (same == next.end())
            next.push_back(std::move(old));
        else if (same->type == old.type)
            *same = std::move(old);
    }
    parameters_ = std::move(next);
    // Entered last, once the table is in place; -1 means no state, which the state queries check
    // for.
    enterState(c ? c->compiled().defaultState : -1);
}

// --- states -----------------------------------------------------------------

std::string_view Animator::currentState() const {
    if (!bound_ || state_ < 0) return {};
    // The view points into the controller's own data, so it must not outlive that controller.
    return bound_->states[state_].name;
}

std::string_view Animator::currentClip() const {
    if (!bound_ || state_ < 0) return {};
    const AnimatorStateDef& s = bound_->states[state_];
    // A state that names no clip uses its own name as the clip name.
    return s.clip.empty() ? std::string_view(s.name) : std::string_view(s.clip);
}

float Animator::clipLength() const {
    return bound_ && state_ >= 0 ? bound_->states[state_].length : 0.0f;
}

bool Animator::clipLoops() const {
    return bound_ && state_ >= 0 ? bound_->states[state_].loop : true;
}

float Animator::normalizedTime() const {
    const float length = clipLength();
    // Not wrapped: 3 s into a 2 s clip gives 1.5, so an exit time above 1 can wait for later
    // loops.
    return length > 0.0f ? stateTime_ / length : 0.0f;
}

float Animator::clipTime() const {
    const float length = clipLength();
    if (!(length > 0.0f)) return 0.0f;
    // After 5 s a looping 2 s clip is at 1 s, while one that does not loop is held at 2 s.
    if (bound_->states[state_].loop) return std::fmod(stateTime_, length);
    return std::min(stateTime_, length);
}

bool Animator::play(std::string_view state) {
    if (controller.get() != bound_) bindController();
    const int s = bound_ ? bound_->findState(state) : -1;
    if (s < 0) {
        logWarning("Animator on " + gameObject().path() + ": play(\"" + std::string(state) +
                   "\"): no such state");
        // The current state goes on playing untouched.
        return false;
    }
    // Also restarts the state when it is the one already playing.
    enterState(s);
    return true;
}

void Animator::enterState(int state) {
    state_ = state;
    stateTime_ = 0.0f;
    // Bumped even when the same state is entered again, where comparing names would show no
    // change.
    ++stateSerial_;
}

bool Animator::conditionHolds(const AnimatorController::Condition& c) const {
    // Indexes directly, which relies on bindController() placing the declared parameters first and
    // in order.
    const Parameter& p = parameters_[c.parameter];
    switch (c.mode) {
    case AnimatorConditionMode::True:
        return p.b;
    case AnimatorConditionMode::False:
        return !p.b;
    case AnimatorConditionMode::Trigger:
        return p.b;
    case AnimatorConditionMode::Greater:
        return p.type == AnimatorParameterType::Int ? p.i > c.threshold : p.f > c.threshold;
    case AnimatorConditionMode::Less:
        return p.type == AnimatorParameterType::Int ? p.i < c.threshold : p.f < c.threshold;
    case AnimatorConditionMode::Equals:
        // Compared as integers with the threshold rounded, so 2.6 matches 3.
        return p.i == static_cast<int>(std::lround(c.threshold));
    case AnimatorConditionMode::NotEquals:
        return p.i != static_cast<int>(std::lround(c.threshold));
    }
    return false;
}

bool Animator::tryTransitions() {
    const auto& table = bound_->compiled().transitions;
    // "any" transitions first, then the current state's.
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorController::Transition& t : table) {
            // A source of -1 marks an "any" transition. Within a pass, table order decides: the
            // first transition that qualifies wins.
            if (pass == 0 ? t.from != -1 : t.from != state_) continue;
            // An "any" transition does not restart the state already playing.
            if (t.from == -1 && t.to == state_) continue;
            // A negative exit time means there is none, and the conditions alone decide.
            if (t.exitTime >= 0.0f && normalizedTime() + kExitTimeTolerance < t.exitTime) continue;
            // Starts true, so a transition without conditions is taken as soon as its exit time
            // allows.
            bool holds = true;
            for (const auto& c : t.conditions)
                holds = holds && conditionHolds(c);
            if (!holds) continue;
            // Triggers are used up only after all the conditions hold; clearing them earlier would
            // lose a trigger whenever another condition failed.
            for (const auto& c : t.conditions)
                if (c.mode == AnimatorConditionMode::Trigger) parameters_[c.parameter].b = false;
            enterState(t.to);
            return true;
        }
    }
    return false;
}

// --- the pass ---------------------------------------------------------------

void Animator::awake() {
    if (controller.get() != bound_) bindController();
}

void Animator::onEnable() {
    if (controller.get() != bound_)
        bindController();
    else
        enterState(bound_ ? bound_->compiled().defaultState : -1);
}

void Animator::lateUpdate() {
    if (controller.get() != bound_) bindController();
    // Read before any transition, so this frame moves at the speed of the state it began in. A
    // 0.02 s frame with speeds 1.5 and 2 advances 0.06 s.
    const float stateSpeed = bound_ && state_ >= 0 ? bound_->states[state_].speed : 1.0f;
    lastAdvance_ = world().time().deltaTime * speed * stateSpeed;
    stateTime_ += lastAdvance_;
    // Comes before the timelines, so after a transition they already see the new state at time 0.
    if (bound_ && state_ >= 0) tryTransitions();
    runTimelines();
    runIkPass();
}

void Animator::addTimeline(AnimationEventTimeline& timeline) {
    // Registering twice has no effect; a duplicate entry would advance the timeline twice a frame.
    if (std::find(timelines_.begin(), timelines_.end(), &timeline) == timelines_.end())
        timelines_.push_back(&timeline);
}

void Animator::removeTimeline(AnimationEventTimeline& timeline) {
    auto it = std::find(timelines_.begin(), timelines_.end(), &timeline);
    if (it == timelines_.end()) return;
    // Erasing here would shift the later entries under the running loop and make it skip one, so
    // the slot is only emptied.
    if (inPass_)
        *it = nullptr; // compacted after the pass
    else
        timelines_.erase(it);
}

void Animator::runTimelines() {
    if (timelines_.empty()) return;
    inPass_ = true;
    // Timelines registered by a hook join from the next frame.
    const size_t count = timelines_.size();
    // Goes by index because a hook may register a timeline and make the vector reallocate; slots
    // emptied during the pass are skipped.
    for (size_t i = 0; i < count; ++i)
        if (AnimationEventTimeline* t = timelines_[i]) t->advance(*this);
    inPass_ = false;
    std::erase(timelines_, nullptr);
}

void Animator::runIkPass() {
    // Components only ever join an object (they leave with it), so the
    // receivers found so far stay valid and only the new ones are looked at.
    const auto& components = gameObject().components();
    // The scan position persists between frames, so each component goes through the dynamic_cast
    // only once.
    for (; scannedComponents_ < components.size(); ++scannedComponents_) {
        Component* c = components[scannedComponents_].get();
        // Both pointers are kept: the component tells whether it is active, the receiver takes the
        // call.
        if (auto* receiver = dynamic_cast<AnimatorIkReceiver*>(c)) ikReceivers_.push_back({c, receiver});
    }
    // Receivers added by a receiver join from the next frame.
    const size_t count = ikReceivers_.size();
    for (size_t i = 0; i < count; ++i) {
        // A copy, so the entry stays usable even if the list changes during the call.
        const IkReceiver r = ikReceivers_[i];
        // Checked on each pass, so a disabled receiver stays listed and is called again once
        // enabled.
        if (r.component->isActiveAndEnabled()) r.receiver->onAnimatorIK(*this);
    }
}

} // namespace engine
