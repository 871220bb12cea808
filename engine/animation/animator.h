#pragma once
// Drives a character's or a machine's animation as data: named parameters
// that game code sets, the state they select from the controller's table,
// how long that state's clip has played, and the hand IK goals. The renderer
// poses models from this; headless it is what tests and scripts read.
//
// The animator's pass runs in its lateUpdate, after every update, timed
// routine and tween of the frame, so parameters set anywhere in update take
// effect in the same frame. The pass: advance the state's clip time by
// deltaTime x speed x the state's speed; fire at most one transition; run the
// event timelines; then the IK pass, calling onAnimatorIK on every enabled
// AnimatorIkReceiver component of the same object.
//
// Parameters are looked up by name without allocating: each is stored with a
// hash of its name, so a lookup is a hash and a short scan. A controller
// declares its parameters; one it does not declare is created on first use,
// with a warning, as is a parameter used with the wrong type (the value is
// then ignored). Without a controller every parameter is created silently.
//
// Disabling the animator (or its object) freezes it; when it is enabled again
// it restarts from the default state, keeping its parameter values.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/animation/animator_controller.h"
#include "engine/core/component.h"
#include "engine/core/field_visitor.h"

namespace engine {

class Animator;
class AnimationEventTimeline;

enum class AvatarIKGoal { LeftHand = 0, RightHand = 1 };

// Implemented by components that pose hands in the IK pass (the carrying arms).
class AnimatorIkReceiver {
public:
    virtual ~AnimatorIkReceiver() = default;
    virtual void onAnimatorIK(Animator& animator) = 0;
};

class Animator : public Component {
public:
    AssetRef<AnimatorController> controller;
    float speed = 1.0f; // playback speed

    void visitFields(FieldVisitor& v) override;

    // The hash parameters are stored under (FNV-1a, 32 bits).
    static constexpr uint32_t hashName(std::string_view name) {
        uint32_t h = 2166136261u;
        for (char c : name)
            h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
        return h;
    }

    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name);
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name);
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name);
    // Set until a transition consumes it or resetTrigger clears it.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool isTriggerSet(std::string_view name);

    // The state playing now; empty without a controller (or states).
    std::string_view currentState() const;
    bool isInState(std::string_view name) const { return currentState() == name; }
    // The clip of the current state, and its length in seconds.
    std::string_view currentClip() const;
    float clipLength() const;
    // Seconds of clip played since the state was entered (speed included).
    float stateTime() const { return stateTime_; }
    // stateTime in clip lengths: 2.5 is half way through the third loop.
    float normalizedTime() const;
    // Where in the clip the pose is: wraps when looping, holds at the end otherwise.
    float clipTime() const;
    // Jumps to a state at once (its clip from the start); false when there is no such state.
    bool play(std::string_view state);
    // Whether the current state's clip loops (true without a state).
    bool clipLoops() const;
    // Counts state entries (play() and transitions), so a follower can tell a
    // re-entry from staying in the state.
    uint64_t stateEntries() const { return stateSerial_; }
    // Clip seconds the last pass advanced.
    float lastAdvance() const { return lastAdvance_; }

    // Hand IK: goals and weights for the renderer's IK solver, set during the
    // IK pass (or any time); they keep their values until set again.
    void setIKPosition(AvatarIKGoal goal, glm::vec3 position) { ik_[index(goal)].position = position; }
    void setIKPositionWeight(AvatarIKGoal goal, float weight) { ik_[index(goal)].positionWeight = weight; }
    void setIKRotation(AvatarIKGoal goal, glm::quat rotation) { ik_[index(goal)].rotation = rotation; }
    void setIKRotationWeight(AvatarIKGoal goal, float weight) { ik_[index(goal)].rotationWeight = weight; }
    glm::vec3 getIKPosition(AvatarIKGoal goal) const { return ik_[index(goal)].position; }
    float getIKPositionWeight(AvatarIKGoal goal) const { return ik_[index(goal)].positionWeight; }
    glm::quat getIKRotation(AvatarIKGoal goal) const { return ik_[index(goal)].rotation; }
    float getIKRotationWeight(AvatarIKGoal goal) const { return ik_[index(goal)].rotationWeight; }
    void setLookAtPosition(glm::vec3 position) { lookAtPosition_ = position; }
    void setLookAtWeight(float weight) { lookAtWeight_ = weight; }
    glm::vec3 lookAtPosition() const { return lookAtPosition_; }
    float lookAtWeight() const { return lookAtWeight_; }

    // Timelines register themselves while enabled; the pass drives them.
    void addTimeline(AnimationEventTimeline& timeline);
    void removeTimeline(AnimationEventTimeline& timeline);

    void awake() override;
    void onEnable() override;
    void lateUpdate() override;

private:
    struct Parameter {
        uint32_t hash;
        std::string name;
        AnimatorParameterType type;
        float f = 0.0f;
        int i = 0;
        bool b = false;
        bool warned = false; // about its type, once
    };
    struct IkGoal {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        float positionWeight = 0.0f;
        float rotationWeight = 0.0f;
    };

    static int index(AvatarIKGoal goal) { return goal == AvatarIKGoal::RightHand ? 1 : 0; }

    // The parameter of that name and type; created when absent. Null when it
    // exists with another type.
    Parameter* parameter(std::string_view name, AnimatorParameterType type);
    void bindController();
    void enterState(int state);
    bool conditionHolds(const AnimatorController::Condition& c) const;
    bool tryTransitions();
    void runTimelines();
    void runIkPass();

    std::vector<Parameter> parameters_;
    const AnimatorController* bound_ = nullptr; // the controller the parameters were made from
    int state_ = -1;
    float stateTime_ = 0.0f;
    float lastAdvance_ = 0.0f;
    uint64_t stateSerial_ = 0; // counts state entries, so timelines see re-entries
    IkGoal ik_[2];
    glm::vec3 lookAtPosition_{0.0f};
    float lookAtWeight_ = 0.0f;
    std::vector<AnimationEventTimeline*> timelines_; // null: removed during a pass
    bool inPass_ = false;
    // The object's IK receivers in component order, found once: the first
    // scannedComponents_ components have been looked at.
    struct IkReceiver {
        Component* component;
        AnimatorIkReceiver* receiver;
    };
    std::vector<IkReceiver> ikReceivers_;
    size_t scannedComponents_ = 0;
};

} // namespace engine
