#pragma once
// The tween engine: values of transforms and components driven over time.
//
// What it guarantees
//   - Tweens run once a frame, after update, routines and delayed calls (the
//     world's afterUpdate), in the order they were made, so of two tweens on
//     one value the newer one wins. A tween made before that point of a frame
//     plays that frame's time: a 1 s tween made before frame 1 ends on frame 60.
//     A tween made while tweens run (in a completion callback) starts next frame.
//   - Tweens play whether or not their target is active; callers that want
//     them to stop with their object pause them when it goes inactive.
//   - A tween takes its start value when it starts, after its delay; values set
//     between making a tween and its start are honoured.
//   - Game time by default (Time::deltaTime), unscaled time when realtime().
//   - The last pass lands exactly on the end value; then the completion runs,
//     once. Endless tweens never complete.
//   - kill(target) stops the target's tweens where they are; kill(target, true)
//     puts each at its end and runs its completion (an endless one goes to the
//     end of its current pass, with no completion).
//   - pause(target) stops the target's tweens where they are and releases them.
//     No caller ever resumes paused tweens (they start new ones from the current
//     state), so pause keeps nothing around to resume; it is kill without
//     completion under the name game code uses.
//   - A tween whose target is destroyed is dropped without touching it and
//     without its completion. The target's lifetime decides: a component's own,
//     or for a transform, its object's.
//   - No heap allocation once warmed up: tweens are fixed-size records in a
//     pool that only grows when more tweens run at once than ever before.
//
// How it works
//   Records live in one vector, addressed by slot, what the pass reads each
//   frame apart from the rest of each tween (a second vector, same slots);
//   handles carry slot and generation. The active list holds slots in creation order. Ending a tween
//   (finish, kill, dead target) marks its record dead; the end of each pass
//   compacts the active list and returns dead slots to the free list, so a slot
//   is never reused while a pass may still see it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/world.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_record.h"

namespace engine {

class Camera;
class Image;

enum class Axis { X, Y, Z };

struct ShakeSettings {
    int vibrato = 10;         // offsets per second
    float randomness = 90.0f; // degrees; 0 shakes back and forth along one line
    bool fadeOut = true;      // strength falls to zero over the shake
};

class TweenEngine final : public FrameSystem {
public:
    // Becomes `world`'s tween engine (world.service<TweenEngine>(), see
    // tweens(World&)) and takes its place in the frame (SystemOrder::Tweens).
    // It leaves both by itself when destroyed, and must not outlive `world`.
    explicit TweenEngine(World& world, size_t initialCapacity = 256);
    ~TweenEngine() override;
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    // Positions.
    TweenHandle move(Transform& target, glm::vec3 to, float duration);
    TweenHandle localMove(Transform& target, glm::vec3 to, float duration);
    // Along `count` arcs that peak `height` above the straight line.
    TweenHandle jump(Transform& target, glm::vec3 to, float height, int count, float duration);
    TweenHandle localJump(Transform& target, glm::vec3 to, float height, int count, float duration);

    // Rotations, always the shortest way. Quaternions need not be normalised.
    TweenHandle rotate(Transform& target, glm::vec3 eulerDegrees, float duration);
    TweenHandle localRotate(Transform& target, glm::vec3 eulerDegrees, float duration);
    TweenHandle rotate(Transform& target, glm::quat to, float duration);
    TweenHandle localRotate(Transform& target, glm::quat to, float duration);
    // Turns forward towards a world point (taken where the target is when the
    // tween starts).
    TweenHandle lookAt(Transform& target, glm::vec3 worldPoint, float duration,
                       glm::vec3 worldUp = glm::vec3(0.0f, 1.0f, 0.0f));
    // Shakes the local rotation about where it was, `strength` degrees at most
    // per axis, and ends where it started. Random draws come from the world's
    // generator as the shake goes. Plays linearly unless given an ease.
    TweenHandle shakeRotation(Transform& target, float duration, glm::vec3 strength,
                              const ShakeSettings& settings = {});
    TweenHandle shakeRotation(Transform& target, float duration, float strength,
                              const ShakeSettings& settings = {});

    // Local scale.
    TweenHandle scale(Transform& target, glm::vec3 to, float duration);
    TweenHandle scale(Transform& target, float uniform, float duration);
    TweenHandle scaleAxis(Transform& target, Axis axis, float to, float duration);

    // A float member of a component, e.g. value(image, image.fillAmount, 1, 2).
    // The tween belongs to `owner`: it is matched and dropped with it.
    TweenHandle value(Component& owner, float& member, float to, float duration);
    TweenHandle fill(Image& image, float to, float duration);
    TweenHandle orthographicSize(Camera& camera, float to, float duration);

    // By target: a transform's tweens, a component's tweens, or every tween
    // of an object (its transform's and its components'). Return how many
    // tweens were ended.
    int kill(const Transform& target, bool complete = false);
    int kill(const Component& target, bool complete = false);
    int kill(const GameObject& target, bool complete = false);
    int pause(const Transform& target);
    int pause(const Component& target);
    int pause(const GameObject& target);
    bool isTweening(const Transform& target) const;
    bool isTweening(const Component& target) const;
    bool isTweening(const GameObject& target) const;
    void killAll();

    // Tweens waiting out their delay or playing.
    size_t activeCount() const;
    // Records in the pool; grows only past the most tweens ever alive at once.
    size_t capacity() const { return records_.size(); }
    void reserve(size_t records);

    SystemOrder order() const override { return SystemOrder::Tweens; }
    void afterUpdate(World& world) override;

private:
    friend class TweenHandle;

    struct Progress {
        int pass = 0;    // incremental passes already added
        float eased = 0; // eased share of the current pass
    };

    TweenHandle make(TweenKind kind, Transform* transform, const void* key, const GameObject& object,
                     float duration);
    void linkTo(TweenRecord& r, const GameObject& object);
    TweenRecord* live(uint32_t slot, uint32_t generation);
    const TweenRecord* live(uint32_t slot, uint32_t generation) const;

    void advance(uint32_t slot, double scaledDt, double unscaledDt);
    void begin(uint32_t slot);
    void apply(uint32_t slot, int pass, float eased);
    // Where the tween is after `played` seconds; true when that is its end.
    bool progressAt(TweenRecord& r, double played, Progress& out);
    Progress endOf(TweenRecord& r, double played);
    // Seconds into the current pass after `played`, the pass counter moved on to it.
    static double intoPass(TweenRecord& r, double played);
    void stop(uint32_t slot, bool complete);
    void finish(uint32_t slot, bool fireCompletion);
    bool targetGone(uint32_t slot) const;
    void end(uint32_t slot);
    void compact();
    glm::vec3 nextShakeOffset(const ShakeTween& s, ShakeExtra& x, int index);
    static glm::quat shakeTurn(glm::vec3 offset, glm::quat previous);
    void restartShake(ShakeTween& s, ShakeExtra& x, int pass);

    template <class Match> int killWhere(Match match, bool complete);
    template <class Match> bool anyWhere(Match match) const;

    World& world_;
    std::vector<TweenRecord> records_;
    std::vector<TweenExtra> extras_; // beside records_, slot for slot
    std::vector<uint32_t> active_;   // live (and just-ended) slots, in creation order
    std::vector<uint32_t> free_;
    size_t liveCount_ = 0;
    bool ended_ = false; // a record in active_ ended since the last compact()
};

// The tween engine of `world`; a clear error (and exit) when the app made none.
TweenEngine& tweens(World& world);

} // namespace engine
