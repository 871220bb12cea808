/*
 * Each frame one stick sample is taken from the current source, passed to the tap and then written
 * into the bound joysticks. The scripted source plays its queue against the unscaled clock and
 * falls back to the held value once the queue runs out. Bindings are weak, so they do not keep a
 * joystick alive.
 */
#include "engine/input/joystick.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace engine {

namespace {
// Frame times add up in floating point; 90 frames of 1/60 s must make 1.5 s.
constexpr double kSegmentTolerance = 1e-9;
} // namespace

void Joystick::setValue(glm::vec2 value) {
    value = glm::clamp(value, glm::vec2(-1.0f), glm::vec2(1.0f));
    if (deadZone > 0.0f && value.x * value.x + value.y * value.y < deadZone * deadZone)
        value = glm::vec2(0.0f);
    value_ = value;
}

void ScriptedJoystick::push(float horizontal, float vertical, double seconds) {
    segments_.push_back({horizontal, vertical, std::max(0.0, seconds)});
}

void ScriptedJoystick::clearSegments() {
    segments_.clear();
    started_ = false;
}

glm::vec2 ScriptedJoystick::sample(const Time& time) {
    const double now = time.unscaledTime;
    while (!segments_.empty()) {
        if (!started_) {
            segmentStart_ = now;
            started_ = true;
        }
        const Segment& s = segments_.front();
        // A segment of 0 seconds fails this test at once and is dropped without being returned.
        if (now - segmentStart_ + kSegmentTolerance < s.seconds) return {s.horizontal, s.vertical};
        // A late frame can pass several segments: with 0.1 s and 0.2 s queued from time 0, a
        // sample at 0.15 drops the first and returns the second, which still ends at 0.3.
        segmentStart_ += s.seconds;
        segments_.pop_front();
        // The next segment starts where this one ended, not at this frame.
    }
    started_ = false;
    return held_;
}

void JoystickInput::bind(Joystick& joystick) {
    for (Joystick* b : bound_)
        if (b == &joystick) return;
    bound_.push_back(&joystick);
}

void JoystickInput::unbind(Joystick& joystick) {
    std::erase_if(bound_, [&](const WeakRef<Joystick>& b) { return b.get() == &joystick; });
}

void JoystickInput::bindAll(World& world) {
    std::vector<Joystick*> found;
    for (GameObject* root : world.roots())
        root->getComponentsInChildren(found, true);
    for (Joystick* j : found)
        bind(*j);
}

void JoystickInput::frameInput(World& world) {
    current_ = source_ ? source_->sample(world.time()) : glm::vec2(0.0f);
    // The tap gets the sample before any joystick clamps it or applies its dead zone.
    if (tap_) tap_->sampled(current_);
    // Must precede the loop below, which calls through each reference without a null test.
    std::erase_if(bound_, [](const WeakRef<Joystick>& b) { return !b; });
    for (Joystick* b : bound_)
        b->setValue(current_);
}

} // namespace engine
