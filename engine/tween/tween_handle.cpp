/*
 * Each call finds its tween by slot and generation and acts directly on the engine's pool, so a
 * default-made or stale handle changes nothing and the chain still returns. The engine pointer is
 * never cleared, so a handle must not be used after its engine is destroyed.
 */
#include "engine/tween/tween_handle.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/tween/tween_engine.h"

namespace engine {

TweenHandle& TweenHandle::ease(Ease ease) {
    if (engine_)
        if (TweenRecord* r = engine_->live(slot_, generation_)) r->ease = ease;
    return *this;
}

// Once the tween has started, its elapsed time counts play rather than waiting, so a late delay is
// dropped; negative seconds become 0.
TweenHandle& TweenHandle::delay(float seconds) {
    if (engine_)
        if (TweenRecord* r = engine_->live(slot_, generation_); r && !r->started)
            engine_->extras_[slot_].delay = std::max(0.0f, seconds);
    return *this;
}

TweenHandle& TweenHandle::loops(int count, LoopType type) {
    if (engine_)
        if (TweenRecord* r = engine_->live(slot_, generation_)) {
            // Any negative count means endless, so -3 never stops, while 0 is raised to 1.
            r->loops = count < 0 ? kEndless : std::max(1, count);
            r->loopType = type;
        }
    return *this;
}

TweenHandle& TweenHandle::onComplete(TweenCallback fn) {
    if (engine_)
        if (engine_->live(slot_, generation_)) engine_->extras_[slot_].onComplete = std::move(fn);
    return *this;
}

TweenHandle& TweenHandle::realtime(bool on) {
    if (engine_)
        if (TweenRecord* r = engine_->live(slot_, generation_)) r->realtime = on;
    return *this;
}

TweenHandle& TweenHandle::link(LifetimeRef owner) {
    if (engine_)
        if (TweenRecord* r = engine_->live(slot_, generation_)) {
            // A second link replaces the first, so only the latest owner is watched.
            engine_->extras_[slot_].owner = std::move(owner);
            r->owned = true;
        }
    return *this;
}

TweenHandle& TweenHandle::link(const Component& owner) {
    return link(owner.lifetime());
}

bool TweenHandle::isActive() const {
    return engine_ && engine_->live(slot_, generation_) != nullptr;
}

void TweenHandle::kill(bool complete) {
    if (engine_ && engine_->live(slot_, generation_)) engine_->stop(slot_, complete);
}

} // namespace engine
