/*
 * Animates transforms and component floats of one world from a pool of records, advanced once per
 * afterUpdate. A tween takes a slot shared by records_ and extras_, and its handle holds that slot
 * with a generation, so it goes stale when the tween ends. Each frame adds time, reads the start
 * value once the delay is over, writes the new value and, at the end, fires the completion. Ended
 * slots stay listed as dead until compact frees them, so loops must check the state. Completions
 * may make tweens, which can move both arrays, so references don't survive them.
 */
#include "engine/tween/tween_engine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"

// Index
//   1. Pool and records
//   2. Making tweens, one function per kind
//   3. The pass: advancing, starting, progress, applying
//   4. Shakes
//   5. Ending tweens by target

namespace engine {

namespace {

// Frames add float deltas; this keeps 60 frames of 1/60 s from falling a hair
// short of one second.
constexpr double kEpsilon = 1e-6;

glm::quat normalisedOrIdentity(glm::quat q) {
    const float len = glm::length(q);
    // Written as a negated test so that a NaN length, which fails every comparison, also ends up
    // as no turn.
    if (!(len > 1e-9f)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return q / len;
}

// The turn from start to end as an axis and an angle, the short way round.
void setTurn(RotateTween& r, glm::quat end) {
    glm::quat d = glm::normalize(glm::inverse(r.start) * end);
    // q and -q are the same turn, but only the one with w >= 0 gives an angle of at most 180
    // degrees. A 270 degree turn has w = cos 135 = -0.71; negated, it becomes 2 * atan2(0.71,
    // 0.71) = 90 degrees about the opposite axis.
    if (d.w < 0.0f) d = -d;
    const glm::vec3 v(d.x, d.y, d.z);
    const float len = glm::length(v);
    // Without a turn the vector part has no direction to divide by, so a fixed unit axis stands
    // in, with angle 0.
    if (len < 1e-7f) {
        r.axis = glm::vec3(0.0f, 1.0f, 0.0f);
        r.angle = 0.0f;
        return;
    }
    r.axis = v / len;
    r.angle = 2.0f * std::atan2(len, d.w);
}

glm::quat lookRotation(glm::vec3 direction, glm::vec3 up) {
    direction = glm::normalize(direction);
    // Same fallback as Transform::lookAt when looking along the up hint.
    if (std::abs(glm::dot(direction, glm::normalize(up))) > 0.9999f) up = glm::vec3(0.0f, 0.0f, 1.0f);
    return glm::quatLookAtLH(direction, up);
}

// A root's world position is its local one: the inline setter.
void setPositionOf(Transform& t, glm::vec3 p, bool world) {
    if (world && t.parent())
        t.setPosition(p);
    else
        t.setLocalPosition(p);
}

// Transform::fromEuler's turn (z, then x, then y) composed from three half-angle
// turns instead of through a matrix: what a shake draws several times a second.
glm::quat eulerTurn(glm::vec3 degrees) {
    const glm::vec3 h = glm::radians(degrees) * 0.5f;
    const glm::quat y(std::cos(h.y), 0.0f, std::sin(h.y), 0.0f);
    const glm::quat x(std::cos(h.x), std::sin(h.x), 0.0f, 0.0f);
    const glm::quat z(std::cos(h.z), 0.0f, 0.0f, std::sin(h.z));
    return y * x * z;
}

// One arc per jump: 0 at either end, 1 at its middle.
float jumpArc(float eased, int count) {
    // With count 2, eased 0.25 gives s = 0.5 and an arc of 4 * 0.5 * 0.5 = 1, the top of the first
    // jump; eased 0.5 gives f = 0, the landing between the two. An ease that overshoots adds no
    // height.
    if (eased <= 0.0f || eased >= 1.0f) return 0.0f;
    const float s = eased * static_cast<float>(count);
    const float f = s - std::floor(s);
    return 4.0f * f * (1.0f - f);
}

} // namespace

// ---------------------------------------------------------------------------
// 1. Pool and records

TweenEngine::TweenEngine(World& world, size_t initialCapacity) : world_(world) {
    reserve(initialCapacity);
    if (world.service<TweenEngine>())
        logWarning(
            "a second tween engine was made for the same world; tweens(world) now returns the newer one");
    world.setService<TweenEngine>(this);
    world.addSystem(*this);
}

TweenEngine::~TweenEngine() {
    // The world outlives its tween engine (the engine is made from it), so the
    // frame must stop calling this one.
    world_.removeSystem(*this);
    // A second engine may have taken over as the service; clearing it regardless would cut off the
    // newer one.
    if (world_.service<TweenEngine>() == this) world_.setService<TweenEngine>(nullptr);
}

TweenEngine& tweens(World& world) {
    if (TweenEngine* engine = world.service<TweenEngine>()) return *engine;
    logFatal("this world has no tween engine: the app must make an engine::TweenEngine for it "
             "(engine::StandardWorld, or engine::TweenEngine tweens(world);) before game code starts tweens");
    std::abort();
}

void TweenEngine::reserve(size_t records) {
    if (records <= records_.size()) return;
    records_.reserve(records);
    extras_.reserve(records);
    active_.reserve(records);
    free_.reserve(records);
    // Handed out from the back: the lowest slots first.
    for (size_t i = records; i-- > records_.size();)
        free_.push_back(static_cast<uint32_t>(i));
    // Resized only now, because the loop above needs the old size to tell which slots are new.
    // Growing from 64 to 128 pushes 127 down to 64, so slot 64 is the next one out.
    records_.resize(records);
    extras_.resize(records);
}

size_t TweenEngine::activeCount() const {
    return liveCount_;
}

// A stale handle fails on the generation, which end raises. The pointer is good only until the
// next tween is made, as that may grow the pool and move the records.
TweenRecord* TweenEngine::live(uint32_t slot, uint32_t generation) {
    if (slot >= records_.size()) return nullptr;
    TweenRecord& r = records_[slot];
    return extras_[slot].generation == generation && r.state == TweenState::Live ? &r : nullptr;
}

const TweenRecord* TweenEngine::live(uint32_t slot, uint32_t generation) const {
    return const_cast<TweenEngine*>(this)->live(slot, generation);
}

TweenHandle TweenEngine::make(TweenKind kind, Transform* transform, const void* key, const GameObject& object,
                              float duration) {
    if (free_.empty()) reserve(std::max<size_t>(64, records_.size() * 2));
    const uint32_t slot = free_.back();
    free_.pop_back();
    TweenRecord& r = records_[slot];
    TweenExtra& e = extras_[slot];
    // The generation is carried across the reset; starting afresh could let an old handle to this
    // slot match the new tween.
    const uint32_t generation = e.generation;
    r = TweenRecord{};
    e = TweenExtra{};
    e.generation = generation;
    e.key = key;
    e.object = &object;
    r.state = TweenState::Live;
    r.kind = kind;
    r.transform = transform;
    // A negative duration counts as 0, which progressAt finishes at once without using perSecond.
    r.duration = std::max(0.0f, duration);
    r.perSecond = r.duration > 0.0f ? 1.0f / r.duration : 0.0f;
    active_.push_back(slot);
    ++liveCount_;
    return TweenHandle(this, slot, generation);
}

void TweenEngine::linkTo(TweenRecord& r, const GameObject& object) {
    r.life = object.lifetime();
    r.linked = true;
}

bool TweenEngine::targetGone(uint32_t slot) const {
    const TweenRecord& r = records_[slot];
    return (r.linked && !r.life.alive()) || (r.owned && !extras_[slot].owner.alive());
}

void TweenEngine::end(uint32_t slot) {
    TweenRecord& r = records_[slot];
    TweenExtra& e = extras_[slot];
    // The slot does not go to free_ here: active_ still lists it, and reuse before compact would
    // list it twice and advance the new tween twice a frame.
    r.state = TweenState::Dead;
    ended_ = true;
    // This makes existing handles stale. Zero is skipped when the counter wraps.
    if (++e.generation == 0) e.generation = 1;
    r.life = {};
    e.owner = {};
    e.onComplete.reset();
    r.transform = nullptr;
    e.key = nullptr;
    e.object = nullptr;
    --liveCount_;
}

void TweenEngine::compact() {
    // Nothing ended since the last compaction: the list is as it should be.
    if (!ended_) return;
    ended_ = false;
    // Live slots slide forward in place and keep their order. With 3 live, 5 dead and 8 live, the
    // list becomes 3, 8 and slot 5 goes to free_.
    size_t out = 0;
    for (uint32_t slot : active_) {
        TweenRecord& r = records_[slot];
        if (r.state == TweenState::Live) {
            active_[out++] = slot;
        } else {
            r.state = TweenState::Free;
            free_.push_back(slot);
        }
    }
    active_.resize(out);
}

// ---------------------------------------------------------------------------
// 2. Making tweens

TweenHandle TweenEngine::move(Transform& target, glm::vec3 to, float duration) {
    // Only the end is stored. begin reads the start when the delay has run out, so the tween
    // leaves from wherever the target is then; the other kinds work the same way.
    TweenHandle h = make(TweenKind::Move, &target, &target, target.gameObject(), duration);
    TweenRecord& r = records_[h.slot_];
    r.p.vector.end = to;
    linkTo(r, target.gameObject());
    return h;
}

TweenHandle TweenEngine::localMove(Transform& target, glm::vec3 to, float duration) {
    TweenHandle h = make(TweenKind::LocalMove, &target, &target, target.gameObject(), duration);
    TweenRecord& r = records_[h.slot_];
    r.p.vector.end = to;
    linkTo(r, target.gameObject());
    return h;
}

TweenHandle TweenEngine::jump(Transform& target, glm::vec3 to, float height, int count, float duration) {
    TweenHandle h = make(TweenKind::Jump, &target, &target, target.gameObject(), duration);
    TweenRecord& r = records_[h.slot_];
    r.p.jump.end = to;
    r.p.jump.height = height;
    r.p.jump.count = std::max(1, count);
    linkTo(r, target.gameObject());
    return h;
}

TweenHandle TweenEngine::localJump(Transform& target, glm::vec3 to, float height, int count, float duration) {
    TweenHandle h = jump(target, to, height, count, duration);
    // Changing the kind afterwards works because no start has been read yet and both kinds use the
    // same fields; the kind alone decides between local and world position.
    records_[h.slot_].kind = TweenKind::LocalJump;
    return h;
}

TweenHandle TweenEngine::rotate(Transform& target, glm::vec3 eulerDegrees, float duration) {
    return rotate(target, Transform::fromEuler(eulerDegrees), duration);
}

TweenHandle TweenEngine::localRotate(Transform& target, glm::vec3 eulerDegrees, float duration) {
    return localRotate(target, Transform::fromEuler(eulerDegrees), duration);
}

TweenHandle TweenEngine::rotate(Transform& target, glm::quat to, float duration) {
    TweenHandle h = make(TweenKind::Rotate, &target, &target, target.gameObject(), duration);
    TweenRecord& r = records_[h.slot_];
    extras_[h.slot_].x.rotate.end = normalisedOrIdentity(to);
    linkTo(r, target.gameObject());
    return h;
}

TweenHandle TweenEngine::localRotate(Transform& target, glm::quat to, float duration) {
    TweenHandle h = rotate(target, to, duration);
    records_[h.slot_].kind = TweenKind::LocalRotate;
    return h;
}

TweenHandle TweenEngine::lookAt(Transform& target, glm::vec3 worldPoint, float duration, glm::vec3 worldUp) {
    TweenHandle h = make(TweenKind::LookAt, &target, &target, target.gameObject(), duration);
    TweenRecord& r = records_[h.slot_];
    // The point is kept instead of a rotation, since begin works out the facing from the target's
    // position at that moment. Later movement of the target does not change it.
    extras_[h.slot_].x.rotate.lookPoint = worldPoint;
    extras_[h.slot_].x.rotate.lookUp = worldUp;
    linkTo(r, target.gameObject());
    return h;
}

TweenHandle TweenEngine::shakeRotation(Transform& target, float duration, glm::vec3 strength,
                                       const ShakeSettings& settings) {
    TweenHandle h = make(TweenKind::Shake, &target, &target, target.gameObject(), duration);
    TweenRecord& r = records_[h.slot_];
    r.ease = Ease::Linear;
    ShakeExtra& x = extras_[h.slot_].x.shake;
    x.strength = strength;
    x.vibrato = std::max(1, settings.vibrato);
    x.randomness = std::clamp(settings.randomness, 0.0f, 180.0f);
    x.fadeOut = settings.fadeOut;
    linkTo(r, target.gameObject());
    return h;
}

TweenHandle TweenEngine::shakeRotation(Transform& target, float duration, float strength,
                                       const ShakeSettings& settings) {
    return shakeRotation(target, duration, glm::vec3(strength), settings);
}

TweenHandle TweenEngine::scale(Transform& target, glm::vec3 to, float duration) {
    TweenHandle h = make(TweenKind::Scale, &target, &target, target.gameObject(), duration);
    TweenRecord& r = records_[h.slot_];
    r.p.vector.end = to;
    linkTo(r, target.gameObject());
    return h;
}

TweenHandle TweenEngine::scale(Transform& target, float uniform, float duration) {
    return scale(target, glm::vec3(uniform), duration);
}

TweenHandle TweenEngine::scaleAxis(Transform& target, Axis axis, float to, float duration) {
    TweenHandle h = make(TweenKind::ScaleAxis, &target, &target, target.gameObject(), duration);
    TweenRecord& r = records_[h.slot_];
    r.p.axis.end = to;
    r.p.axis.axis = static_cast<int>(axis);
    linkTo(r, target.gameObject());
    return h;
}

TweenHandle TweenEngine::value(Component& owner, float& member, float to, float duration) {
    TweenHandle h = make(TweenKind::Float, nullptr, &owner, owner.gameObject(), duration);
    TweenRecord& r = records_[h.slot_];
    // A raw pointer is kept, so the member must live as long as `owner`. The lifetime watched here
    // is the component's, not its game object's.
    r.p.value.member = &member;
    r.p.value.end = to;
    r.life = owner.lifetime();
    r.linked = true;
    return h;
}

// ---------------------------------------------------------------------------
// 3. The pass

void TweenEngine::afterUpdate(World& world) {
    const Time& time = world.time();
    // Tweens made during the pass (by completions) wait for the next frame.
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i)
        advance(active_[i], time.deltaTime, time.unscaledDeltaTime);
    // Compacting inside the loop would shift slots that have not been visited yet.
    compact();
}

void TweenEngine::advance(uint32_t slot, double scaledDt, double unscaledDt) {
    TweenRecord& r = records_[slot];
    if (r.state != TweenState::Live) return;
    // Tested before anything else, because the transform or member pointer may dangle once its
    // target is gone. Such a tween ends without its completion.
    if (targetGone(slot)) {
        end(slot);
        return;
    }
    r.elapsed += r.realtime ? unscaledDt : scaledDt;
    if (!r.started) {
        // elapsed also counts through the delay. With a delay of 0.5 and elapsed at 0.52 on this
        // frame, 0.02 s of the tween is played straight away.
        const float delay = extras_[slot].delay;
        if (r.elapsed + kEpsilon < delay) return;
        begin(slot);
        // The time played from here on counts from the end of the delay.
        r.elapsed -= delay;
    }
    Progress p;
    // The clamp covers a start that the epsilon let through early, which leaves elapsed a hair
    // below zero.
    const bool finished = progressAt(r, std::max(0.0, r.elapsed), p);
    apply(slot, p.pass, p.eased);
    // Last: the completion may make tweens and so move the records.
    if (finished) finish(slot, true);
}

void TweenEngine::begin(uint32_t slot) {
    TweenRecord& r = records_[slot];
    TweenExtra& e = extras_[slot];
    r.started = true;
    Transform* t = r.transform;
    switch (r.kind) {
    case TweenKind::Move:
        r.p.vector.start = t->position();
        break;
    case TweenKind::LocalMove:
        r.p.vector.start = t->localPosition();
        break;
    case TweenKind::Jump:
        r.p.jump.start = t->position();
        break;
    case TweenKind::LocalJump:
        r.p.jump.start = t->localPosition();
        break;
    case TweenKind::Rotate:
        r.p.rotate.start = t->rotation();
        setTurn(r.p.rotate, e.x.rotate.end);
        break;
    case TweenKind::LocalRotate:
        r.p.rotate.start = t->localRotation();
        setTurn(r.p.rotate, e.x.rotate.end);
        break;
    case TweenKind::LookAt: {
        RotateTween& rt = r.p.rotate;
        RotateExtra& rx = e.x.rotate;
        rt.start = t->rotation();
        const glm::vec3 dir = rx.lookPoint - t->position();
        // A target standing on the point has no direction to face and keeps its rotation. The
        // bound is on the squared length, so 1e-12 means a distance of 1e-6.
        rx.end = glm::dot(dir, dir) < 1e-12f ? rt.start : lookRotation(dir, rx.lookUp);
        setTurn(rt, rx.end);
        break;
    }
    case TweenKind::Scale:
        r.p.vector.start = t->localScale();
        break;
    case TweenKind::ScaleAxis:
        r.p.axis.start = t->localScale()[r.p.axis.axis];
        break;
    case TweenKind::Float:
        r.p.value.start = *r.p.value.member;
        break;
    case TweenKind::Shake: {
        ShakeTween& s = r.p.shake;
        s.start = t->localRotation();
        // Vibrato counts legs per second: 10 over 0.5 s gives 5. At least 2 are needed, one out
        // and one back, and the upper bound keeps the cast within int.
        const double perPass = static_cast<double>(e.x.shake.vibrato) * r.duration;
        s.segments = static_cast<int>(std::clamp(perPass, 2.0, 1e6));
        restartShake(s, e.x.shake, 0);
        break;
    }
    }
}

// The pass counter is moved on as time passes (a division only when a frame
// crosses a pass end), and the share of the pass is single precision: the
// time itself stays double, so when a tween ends does not drift.
double TweenEngine::intoPass(TweenRecord& r, double played) {
    // With duration 0.5 and played 1.2 from pass 0, 1.2 / 0.5 floors to 2, so pass becomes 2,
    // passStart 1.0 and the result is 0.2.
    double into = played - r.passStart;
    if (into < r.duration) return into;
    constexpr double kMostPasses = static_cast<double>(std::numeric_limits<int>::max() - 1);
    // The cap keeps the pass counter of an endless, very short tween from overflowing. The result
    // can then exceed the duration, which progressAt clamps.
    const double whole = std::min(std::floor(into / r.duration), kMostPasses - r.pass);
    r.pass += static_cast<int>(whole);
    r.passStart += whole * r.duration;
    into = played - r.passStart;
    // The division's rounding can leave the end of a pass on either side.
    if (into >= r.duration && r.pass < kMostPasses) {
        ++r.pass;
        r.passStart += r.duration;
        into -= r.duration;
    } else if (into < 0.0 && r.pass > 0) {
        --r.pass;
        r.passStart -= r.duration;
        into += r.duration;
    }
    return into;
}

inline bool TweenEngine::progressAt(TweenRecord& r, double played, Progress& out) {
    // A tween of no length plays one pass at once, whatever its loops say.
    if (r.duration <= 0.0f) {
        out = {0, 1.0f};
        return true;
    }
    // Three loops of 0.5 s end at 1.5 s, and the epsilon lets 1.4999995 count as reached. A
    // negative loop count skips the test, so the tween runs until something ends it.
    if (r.loops >= 0 && played + kEpsilon >= static_cast<double>(r.loops) * r.duration) {
        out = endOf(r, played);
        return true;
    }
    double into = played - r.passStart;
    if (into >= r.duration) into = intoPass(r, played);
    int pass = r.pass;
    if (r.loops >= 0) pass = std::min(pass, r.loops - 1);
    const float f = std::clamp(static_cast<float>(into) * r.perSecond, 0.0f, 1.0f);
    // Only these need the real pass number: Incremental shifts by whole passes and a shake draws
    // new offsets for each. The others report 0, or apply would add that shift to them.
    if (r.kind == TweenKind::Shake || r.loopType == LoopType::Incremental) {
        out = {pass, evaluate(r.ease, f)};
    } else if (r.loopType == LoopType::Yoyo) {
        // Backwards passes play the curve backwards too.
        out = {0, evaluate(r.ease, pass % 2 ? 1.0f - f : f)};
    } else {
        out = {0, evaluate(r.ease, f)};
    }
    return false;
}

TweenEngine::Progress TweenEngine::endOf(TweenRecord& r, double played) {
    if (r.duration <= 0.0f) return {0, 1.0f};
    // The last pass of a finite tween; the current pass of an endless one.
    int last = r.loops - 1;
    if (r.loops < 0) {
        intoPass(r, played);
        last = r.pass;
    }
    if (r.kind == TweenKind::Shake) return {last, 1.0f};
    switch (r.loopType) {
    case LoopType::Restart:
        return {0, 1.0f};
    case LoopType::Yoyo:
        // Two loops make the last pass 1, which is odd, so the value rests at the start; three
        // make it 2 and the value rests at the end.
        return {0, last % 2 ? 0.0f : 1.0f};
    case LoopType::Incremental:
        return {last, 1.0f};
    }
    return {0, 1.0f};
}

void TweenEngine::apply(uint32_t slot, int pass, float eased) {
    TweenRecord& r = records_[slot];
    Transform* t = r.transform;
    const float k = static_cast<float>(pass);
    switch (r.kind) {
    case TweenKind::Move:
    case TweenKind::LocalMove: {
        const VectorTween& v = r.p.vector;
        // Whole changes from earlier passes are added to the eased one: from 0 to 10, pass 2 and
        // eased 0.5 give 5 + 20 = 25.
        const glm::vec3 p = glm::mix(v.start, v.end, eased) + (v.end - v.start) * k;
        setPositionOf(*t, p, r.kind == TweenKind::Move);
        break;
    }
    case TweenKind::Jump:
    case TweenKind::LocalJump: {
        const JumpTween& j = r.p.jump;
        glm::vec3 p = glm::mix(j.start, j.end, eased) + (j.end - j.start) * k;
        p.y += j.height * jumpArc(eased, j.count);
        setPositionOf(*t, p, r.kind == TweenKind::Jump);
        break;
    }
    case TweenKind::Rotate:
    case TweenKind::LocalRotate:
    case TweenKind::LookAt: {
        const RotateTween& rt = r.p.rotate;
        glm::quat q;
        // The stored end is written on landing, since rebuilding it from axis and angle would
        // differ by rounding. Later Incremental passes have no stored end and are computed.
        if (pass == 0 && eased == 1.0f)
            q = extras_[slot].x.rotate.end;
        else if (pass == 0 && eased == 0.0f)
            q = rt.start;
        else
            q = rt.start * glm::angleAxis(rt.angle * (k + eased), rt.axis);
        if (r.kind == TweenKind::LocalRotate || !t->parent())
            t->setLocalRotation(q);
        else
            t->setRotation(q);
        break;
    }
    case TweenKind::Scale: {
        const VectorTween& v = r.p.vector;
        t->setLocalScale(glm::mix(v.start, v.end, eased) + (v.end - v.start) * k);
        break;
    }
    case TweenKind::ScaleAxis: {
        const AxisTween& a = r.p.axis;
        // The scale is read again each time, so changes made to the other two axes meanwhile are
        // kept.
        glm::vec3 s = t->localScale();
        s[a.axis] = a.start + (a.end - a.start) * eased + (a.end - a.start) * k;
        // start + (end - start) can miss the end by a rounding step, so the exact value replaces
        // it.
        if (pass == 0 && eased == 1.0f) s[a.axis] = a.end;
        t->setLocalScale(s);
        break;
    }
    case TweenKind::Float: {
        FloatTween& v = r.p.value;
        *v.member = pass == 0 && eased == 1.0f ? v.end : v.start + (v.end - v.start) * (k + eased);
        break;
    }
    case TweenKind::Shake: {
        ShakeTween& s = r.p.shake;
        if (eased >= 1.0f) {
            t->setLocalRotation(s.start);
            break;
        }
        if (pass != s.pass) restartShake(s, extras_[slot].x.shake, pass);
        // With 5 segments, eased 0.5 gives 2.5: leg 2, half way along.
        const float at = std::max(0.0f, eased) * static_cast<float>(s.segments);
        // A share just under 1 can round up to `segments`, which is no leg.
        const int segment = std::min(static_cast<int>(at), s.segments - 1);
        // Segments only move forward; an ease that turns back stays in the current one.
        while (s.segment < segment) {
            // A long frame can skip several legs. Each is still drawn in turn, because a new
            // offset is built from the direction before it.
            ++s.segment;
            s.from = s.to;
            s.to = shakeTurn(nextShakeOffset(s, extras_[slot].x.shake, s.segment + 1), s.from);
        }
        const float f = std::clamp(at - static_cast<float>(s.segment), 0.0f, 1.0f);
        // The offsets are a few degrees: blending the two turns follows the
        // straight line between the angles, to well within a thousandth of a degree.
        t->setLocalRotation(s.start * (s.from * (1.0f - f) + s.to * f));
        break;
    }
    }
}

void TweenEngine::finish(uint32_t slot, bool fireCompletion) {
    TweenCallback done;
    // Moved out first, because end resets it. It runs last and from a local, since it may make
    // tweens that reallocate extras_; by then this tween is dead, so a kill from inside the
    // callback passes over it.
    if (fireCompletion) done = std::move(extras_[slot].onComplete);
    end(slot);
    if (done) done();
}

// ---------------------------------------------------------------------------
// 4. Shakes
//
// A pass is `segments` straight legs between offsets; the first starts and the
// last ends at no offset. Each new offset points roughly away from the last
// one (the opposite direction turned by up to `randomness` degrees about each
// axis), with the full strength or, fading out, a share that falls linearly.

void TweenEngine::restartShake(ShakeTween& s, ShakeExtra& x, int pass) {
    s.pass = pass;
    s.segment = 0;
    s.from = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    x.direction = glm::vec3(0.0f);
    s.to = shakeTurn(nextShakeOffset(s, x, 1), s.from);
}

glm::quat TweenEngine::shakeTurn(glm::vec3 offset, glm::quat previous) {
    const glm::quat q = eulerTurn(offset);
    // The same hemisphere as the last turn, so the blend between them takes the short way.
    return glm::dot(q, previous) < 0.0f ? -q : q;
}

glm::vec3 TweenEngine::nextShakeOffset(const ShakeTween& s, ShakeExtra& x, int index) {
    // The index counts the ends of legs. The final one has no offset, which brings the shake back
    // to its base rotation.
    if (index >= s.segments) return glm::vec3(0.0f);
    Random& random = world_.random();
    if (index == 1) {
        glm::vec3 d(random.range(-1.0f, 1.0f), random.range(-1.0f, 1.0f), random.range(-1.0f, 1.0f));
        x.direction = glm::dot(d, d) > 1e-6f ? glm::normalize(d) : glm::vec3(0.0f, 1.0f, 0.0f);
    } else {
        const float a = x.randomness;
        const glm::vec3 turn(random.range(-a, a), random.range(-a, a), random.range(-a, a));
        x.direction = glm::normalize(eulerTurn(turn) * -x.direction);
    }
    // Fading out over 5 segments, offset 1 gets 4/5 = 0.8 of the strength and offset 4 gets 0.2;
    // offset 5 is the zero returned above.
    const float share =
        x.fadeOut ? static_cast<float>(s.segments - index) / static_cast<float>(s.segments) : 1.0f;
    return x.direction * x.strength * share;
}

// ---------------------------------------------------------------------------
// 5. Ending tweens by target

void TweenEngine::stop(uint32_t slot, bool complete) {
    TweenRecord& r = records_[slot];
    if (r.state != TweenState::Live) return;
    // Without completing, the target keeps its present value and the completion is not called. A
    // target that is gone is treated the same, as there is nothing left to write to.
    if (!complete || targetGone(slot)) {
        end(slot);
        return;
    }
    // Before its start nothing is played yet; after it, elapsed counts from there.
    const double played = r.started ? std::max(0.0, r.elapsed) : 0.0;
    // A tween still in its delay has no start value yet, and applying the end needs one, as well
    // as the axis and angle of a turn.
    if (!r.started) begin(slot);
    const Progress p = endOf(r, played);
    apply(slot, p.pass, p.eased);
    // An endless tween jumps to the end of its current pass but does not fire its completion,
    // unless its duration is 0, which counts as finished.
    finish(slot, r.loops >= 0 || r.duration <= 0.0f);
}

template <class Match> int TweenEngine::killWhere(Match match, bool complete) {
    int ended = 0;
    // Tweens that completions make meanwhile are not this call's business.
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        const uint32_t slot = active_[i];
        // The state is checked slot by slot because a completion fired earlier in this loop may
        // have ended later tweens.
        if (records_[slot].state != TweenState::Live || !match(extras_[slot])) continue;
        ++ended;
        stop(slot, complete);
    }
    return ended;
}

template <class Match> bool TweenEngine::anyWhere(Match match) const {
    for (uint32_t slot : active_)
        if (records_[slot].state == TweenState::Live && match(extras_[slot])) return true;
    return false;
}

int TweenEngine::kill(const Transform& target, bool complete) {
    // Finds the tweens made on this transform. Those on a component's float are keyed by the
    // component and need one of the other overloads.
    return killWhere([&](const TweenExtra& e) { return e.key == &target; }, complete);
}
int TweenEngine::kill(const Component& target, bool complete) {
    return killWhere([&](const TweenExtra& e) { return e.key == &target; }, complete);
}
int TweenEngine::kill(const GameObject& target, bool complete) {
    // Matching by object takes in both its transform's tweens and the float tweens of its
    // components.
    return killWhere([&](const TweenExtra& e) { return e.object == &target; }, complete);
}

int TweenEngine::pause(const Transform& target) {
    // Ends the tweens where they stand, exactly as kill does without completing; nothing is kept
    // to continue from later.
    return kill(target, false);
}
int TweenEngine::pause(const Component& target) {
    return kill(target, false);
}
int TweenEngine::pause(const GameObject& target) {
    return kill(target, false);
}

bool TweenEngine::isTweening(const Transform& target) const {
    return anyWhere([&](const TweenExtra& e) { return e.key == &target; });
}
bool TweenEngine::isTweening(const Component& target) const {
    return anyWhere([&](const TweenExtra& e) { return e.key == &target; });
}
bool TweenEngine::isTweening(const GameObject& target) const {
    return anyWhere([&](const TweenExtra& e) { return e.object == &target; });
}

void TweenEngine::killAll() {
    // No end values are written and no completions run. The slots return to the pool at the next
    // compaction.
    killWhere([](const TweenExtra&) { return true; }, false);
}

} // namespace engine
