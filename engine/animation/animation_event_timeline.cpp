/*
 * Raises named callback lists when a clip clock passes their event times. Enabling registers the
 * timeline with an animator, whose pass then calls advance(), and disabling or destroying it
 * unregisters it. advance() works out how far the clip moved, step() cuts that span at the loop
 * ends, and fire() raises the events inside each piece. The sorted event table is built on the
 * first advance that has a usable length, and it points into the hook map.
 */
#include "engine/animation/animation_event_timeline.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

namespace {
// A clip much shorter than a frame would otherwise spin here; past this many
// loops in one frame the rest are skipped.
constexpr int kMaxLoopsPerAdvance = 64;
} // namespace

void AnimationEventTimeline::visitFields(FieldVisitor& v) {
    v.visit("animator", animator);
    v.visit("state", state);
    v.visit("length", length);
    v.visit("events", events);
}

// Each list sits in its own heap block, so the returned reference and the pointers in resolved_
// stay valid while more hooks are added.
CallbackList<>& AnimationEventTimeline::hook(std::string_view name) {
    auto it = hooks_.find(name);
    if (it == hooks_.end()) it = hooks_.emplace(std::string(name), std::make_unique<CallbackList<>>()).first;
    return *it->second;
}

void AnimationEventTimeline::awake() {
    if (!animator && !gameObject().getComponent<Animator>())
        logWarning("AnimationEventTimeline on " + gameObject().path() +
                   ": no Animator set or on the object, so its hooks never fire");
}

void AnimationEventTimeline::onEnable() {
    clock_ = 0.0f;
    loops_ = 0;
    inState_ = false;
    Animator* a = animator ? animator : gameObject().getComponent<Animator>();
    if (!a) return;
    // Remembered so that detach() leaves the animator actually joined, even if the animator field
    // has changed since.
    driver_ = a;
    a->addTimeline(*this);
}

void AnimationEventTimeline::onDisable() {
    detach();
}

void AnimationEventTimeline::onDestroy() {
    detach();
}

void AnimationEventTimeline::detach() {
    if (driver_) driver_->removeTimeline(*this);
    // Cleared so that a second detach, from onDestroy after onDisable, does nothing.
    driver_.reset();
}

void AnimationEventTimeline::resolve(float loopLength) {
    resolved_.clear();
    for (size_t i = 0; i < events.size(); ++i) {
        const AnimationEventDef& e = events[i];
        // The negated test also rejects NaN. In a 2 s loop, time 0 is accepted and time 2 is not.
        if (!(e.time >= 0.0f && e.time < loopLength)) {
            logWarning("AnimationEventTimeline on " + gameObject().path() + ": events[" + std::to_string(i) +
                       "].time " + std::to_string(e.time) + " lies outside the clip (0 to " +
                       std::to_string(loopLength) + " s), so \"" + e.hook + "\" never fires");
            continue;
        }
        // hook() creates the list when nothing is bound yet, so handlers added later still fire.
        resolved_.push_back({e.time, &hook(e.hook), i, false});
    }
    // Stable, so events at the same time fire in the order they are listed.
    std::stable_sort(resolved_.begin(), resolved_.end(),
                     [](const Resolved& a, const Resolved& b) { return a.time < b.time; });
    resolvedValid_ = true;
}

void AnimationEventTimeline::advance(Animator& a) {
    if (state.empty()) {
        if (!(length > 0.0f)) return;
        if (!resolvedValid_) resolve(length);
        step(a.lastAdvance(), length, true);
        return;
    }
    if (a.currentState() != state) {
        inState_ = false;
        return;
    }
    const float clipLength = length > 0.0f ? length : a.clipLength();
    if (!(clipLength > 0.0f)) return;
    if (!resolvedValid_) resolve(clipLength);
    // The entry serial also reveals a restart of the same state, which the name alone would not
    // show.
    if (!inState_ || a.stateEntries() != stateSerial_) {
        inState_ = true;
        stateSerial_ = a.stateEntries();
        clock_ = 0.0f;
        loops_ = 0;
        followed_ = 0.0f;
    }
    // State time does not wrap at loop ends, so the difference is the true advance even across a
    // loop.
    const float delta = a.stateTime() - followed_;
    followed_ = a.stateTime();
    step(delta, clipLength, a.clipLoops());
}

// With a 2 s loop, the clock at 1.9 and a delta of 0.3, it fires [1.9, 2), counts a loop, then
// fires [0, 0.2) and leaves the clock at 0.2.
void AnimationEventTimeline::step(float delta, float loopLength, bool looping) {
    if (!(delta > 0.0f)) return;
    if (!looping && clock_ >= loopLength) return; // held at the end
    float from = clock_;
    float to = clock_ + delta;
    for (int guard = 0;; ++guard) {
        if (to < loopLength) {
            // Set before firing so that a handler reading clipTime() sees the new time.
            clock_ = to;
            fire(from, to);
            return;
        }
        clock_ = looping ? 0.0f : loopLength;
        if (!fire(from, loopLength) || !looping) return;
        ++loops_;
        to -= loopLength;
        from = 0.0f;
        if (guard == kMaxLoopsPerAdvance) {
            // The remainder keeps the clock in phase although the skipped loops fire nothing.
            clock_ = std::fmod(to, loopLength);
            return;
        }
    }
}

bool AnimationEventTimeline::fire(float from, float to) {
    for (Resolved& r : resolved_) {
        if (r.time < from || r.time >= to) continue;
        if (r.handlers->empty()) {
            if (!r.warned) {
                r.warned = true;
                const std::string name = r.event < events.size() ? events[r.event].hook : std::string("?");
                logWarning("AnimationEventTimeline on " + gameObject().path() + ": hook \"" + name +
                           "\" has no handler");
            }
            continue;
        }
        r.handlers->raise();
        // A handler may have disabled this timeline; the remaining events are then dropped and
        // step() stops too.
        if (!isActiveAndEnabled()) return false;
    }
    return true;
}

} // namespace engine
