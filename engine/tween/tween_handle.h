#pragma once
// A handle to a running tween, with the chainable settings:
//
//     tweens(world()).move(transform(), target, 0.5f).ease(Ease::OutBack).delay(0.2f)
//         .loops(kEndless, LoopType::Yoyo).onComplete([this] { arrived(); }).realtime();
//
// Settings are meant to be given right after the tween is made; a handle
// whose tween has ended (finished, killed, target gone) ignores them.
#include <cstdint>

#include "engine/core/lifetime.h"
#include "engine/tween/ease.h"
#include "engine/tween/loop_type.h"
#include "engine/tween/tween_callback.h"

namespace engine {

class Component;
class TweenEngine;

class TweenHandle {
public:
    TweenHandle() = default;

    TweenHandle& ease(Ease ease);
    // Seconds before the tween starts; its start values are taken then.
    // Ignored once the tween has started.
    TweenHandle& delay(float seconds);
    // count passes (1 = play once, kEndless = never stop; 0 counts as 1).
    TweenHandle& loops(int count, LoopType type = LoopType::Restart);
    // Runs once, after the last pass has been applied; never for endless tweens.
    TweenHandle& onComplete(TweenCallback fn);
    // Plays on unscaled time, unaffected by the time scale.
    TweenHandle& realtime(bool on = true);
    // Also drops the tween, silently, once `owner` is destroyed. Tweens of a
    // component, and of a transform whose object has a component, watch their
    // target by themselves; a transform on an object without components needs
    // this (link it to the component that drives it).
    TweenHandle& link(LifetimeRef owner);
    TweenHandle& link(const Component& owner);

    // Waiting out its delay or playing.
    bool isActive() const;
    // Stops it where it is, or, with complete, jumps to its end and fires its
    // completion.
    void kill(bool complete = false);

private:
    friend class TweenEngine;
    TweenHandle(TweenEngine* engine, uint32_t slot, uint32_t generation)
        : engine_(engine), slot_(slot), generation_(generation) {}

    TweenEngine* engine_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

} // namespace engine
