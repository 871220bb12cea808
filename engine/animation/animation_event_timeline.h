#pragma once
// Named hooks at key times of a looping clip: the production machine's
// animation stops its belt at 0.3 s, drops an item at 0.9 s, and so on.
//
//     {"type": "AnimationEventTimeline", "fields": {"length": 2.0,
//        "events": [{"time": 0.3, "hook": "StopBelt"}, {"time": 0.9, "hook": "GenratePizza"}]}}
//
//     timeline.hook("StopBelt").add(this, &PizzaMachineAnimationEvents::StopBelt);
//
// The animator's pass drives the timeline (so hooks fire after the frame's
// updates, and follow the animator's speed and enabled flag). The clip plays
// on the timeline's own loop clock, or, when `state` names one, only while the
// animator is in that state, on that state's clip time (restarting each time
// it is entered). An event at time t fires once per loop, in the frame whose
// advance crosses t: clip time moving from a to b fires the events in [a, b),
// so an event at 0 fires on the first frame of each loop.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/callback_list.h"
#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/weak_ref.h"

namespace engine {

class Animator;

struct AnimationEventDef {
    float time = 0.0f; // seconds into the clip
    std::string hook;

    void visitFields(FieldVisitor& v) {
        v.visit("time", time);
        v.visit("hook", hook);
    }
};

class AnimationEventTimeline : public Component {
public:
    Animator* animator = nullptr; // none: the Animator on the same object
    std::string state;            // empty: loop regardless of the animator's state
    float length = 1.0f;          // seconds; with a state, 0 takes the state's clip length
    std::vector<AnimationEventDef> events;

    void visitFields(FieldVisitor& v) override;

    // The handlers of a hook, created on first use. Bind them by name here;
    // an event whose hook has no handler logs a warning the first time it fires.
    CallbackList<>& hook(std::string_view name);

    // Seconds into the loop (the clip time the next advance starts from).
    float clipTime() const { return clock_; }
    // Loops completed since the clock last started.
    int loops() const { return loops_; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class Animator;
    struct Resolved {
        float time;
        CallbackList<>* handlers;
        size_t event; // index into events, for messages
        bool warned;
    };

    void advance(Animator& animator);
    void resolve(float loopLength);
    void step(float delta, float loopLength, bool looping);
    // Fires the events in [from, to); false when a hook switched this timeline off.
    bool fire(float from, float to);
    void detach();

    std::map<std::string, std::unique_ptr<CallbackList<>>, std::less<>> hooks_;
    std::vector<Resolved> resolved_; // sorted by time
    bool resolvedValid_ = false;
    WeakRef<Animator> driver_; // the animator this is registered with
    float followed_ = 0.0f;    // the state time last seen, when following a state
    float clock_ = 0.0f;
    int loops_ = 0;
    uint64_t stateSerial_ = 0; // of the animator's state entry being followed
    bool inState_ = false;
};

} // namespace engine
