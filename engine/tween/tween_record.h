#pragma once
// One tween as the engine keeps it: a fixed-size record in the engine's pool.
// Internal to the tween module; game code holds TweenHandles.
#include <cstdint>
#include <type_traits>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/lifetime.h"
#include "engine/tween/ease.h"
#include "engine/tween/loop_type.h"
#include "engine/tween/tween_callback.h"

namespace engine {

class GameObject;
class Transform;

enum class TweenKind : uint8_t {
    Move,        // world position
    LocalMove,   // local position
    Jump,        // world position along arcs
    LocalJump,   // local position along arcs
    Rotate,      // world rotation
    LocalRotate, // local rotation
    LookAt,      // world rotation, towards a point fixed when the tween starts
    Scale,       // local scale
    ScaleAxis,   // one component of the local scale
    Shake,       // local rotation, shaken about where it started
    Float,       // a float member of a component
};

enum class TweenState : uint8_t {
    Free, // in the free list
    Live, // waiting out its delay or playing
    Dead, // finished or killed; back to the free list at the end of the pass
};

// What the pass reads every frame, by kind.
struct VectorTween {
    glm::vec3 start, end;
};
struct JumpTween {
    glm::vec3 start, end;
    float height;
    int count;
};
// A rotation plays as start * angleAxis(angle * progress, axis): the shortest
// way, and passes beyond the first (incremental loops, overshooting eases)
// keep turning the same way.
struct RotateTween {
    glm::quat start;
    glm::vec3 axis;
    float angle;
};
struct AxisTween {
    float start, end;
    int axis;
};
struct FloatTween {
    float* member;
    float start, end;
};
// The shake walks through random offsets (Euler degrees from where it
// started), drawn one at a time as it reaches each, so the record stays small
// however long the shake is. The ends of the current segment are kept as
// turns, so a frame blends two quaternions instead of converting angles.
struct ShakeTween {
    glm::quat start;
    glm::quat from, to; // turns at the ends of the current segment
    int segments;       // of one pass
    int segment;        // current one
    int pass;           // the pass the segments belong to
};

union TweenPayload {
    VectorTween vector;
    JumpTween jump;
    RotateTween rotate;
    AxisTween axis;
    FloatTween value;
    ShakeTween shake;
};
static_assert(std::is_trivially_copyable_v<TweenPayload>);

// What only starting a tween and drawing a shake's next offset read.
struct RotateExtra {
    glm::quat end;
    glm::vec3 lookPoint, lookUp; // LookAt only: end is derived from these at start
};
struct ShakeExtra {
    glm::vec3 strength;
    glm::vec3 direction; // of the last offset drawn
    float randomness;    // degrees each new direction may turn from the opposite of the last
    int vibrato;         // offsets per second
    bool fadeOut;
};
union TweenExtraPayload {
    RotateExtra rotate;
    ShakeExtra shake;
};
static_assert(std::is_trivially_copyable_v<TweenExtraPayload>);

// The part of a tween the pass reads every frame: two cache lines, so that a
// running tween costs the pass little memory traffic.
struct alignas(64) TweenRecord {
    TweenState state = TweenState::Free;
    TweenKind kind = TweenKind::Move;
    Ease ease = kDefaultEase;
    LoopType loopType = LoopType::Restart;
    bool realtime = false;
    bool started = false; // start values captured (the delay is over)
    bool linked = false;  // `life` says whether the target still exists
    bool owned = false;   // TweenExtra::owner says whether whoever drives the tween still exists
    int loops = 1;        // passes; kEndless for no end
    int pass = 0;         // whole passes played, once started
    float duration = 0.0f;
    float perSecond = 0.0f;         // 1 / duration: share of a pass per second
    double elapsed = 0.0;           // seconds waited of the delay until the start, then seconds played
    double passStart = 0.0;         // seconds played (after the delay) when the current pass began
    Transform* transform = nullptr; // transform kinds
    LifetimeRef life;
    TweenPayload p{};
};
static_assert(sizeof(TweenRecord) <= 128, "the per-frame part of a tween should stay within two cache lines");

// The rest of a tween, kept beside its record in a second array: what making,
// matching, handles and ending read.
struct TweenExtra {
    uint32_t generation = 1; // bumped whenever the record ends, so old handles go stale
    float delay = 0.0f;
    const void* key = nullptr;          // what kill / pause / isTweening match: the Transform or component
    const GameObject* object = nullptr; // the target's object, compared only, never read
    LifetimeRef owner;
    TweenCallback onComplete;
    TweenExtraPayload x{};
};

} // namespace engine
