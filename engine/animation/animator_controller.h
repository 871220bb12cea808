#pragma once
// An animator's state table, kept in content as a data asset:
//
//     {"type": "AnimatorController", "fields": {
//        "parameters": [{"name": "Move", "type": "bool"}, {"name": "Punch", "type": "trigger"}],
//        "defaultState": "Idle",
//        "states": [{"name": "Idle", "length": 1.2}, {"name": "Walk", "length": 0.8},
//                   {"name": "Punch", "length": 0.5, "loop": false}],
//        "transitions": [
//          {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Move", "mode": "true"}]},
//          {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "Move", "mode": "false"}]},
//          {"from": "any", "to": "Punch", "conditions": [{"parameter": "Punch", "mode": "trigger"}]},
//          {"from": "Punch", "to": "Idle", "exitTime": 1}]}}
//
// There are no clips to blend headless: a state is a name, a clip length and
// whether it loops, so play knows which clip runs and for how long.
// Transitions are instant. Each frame at most one fires: "any" transitions
// first, then the current state's, each list in file order; a transition fires
// when every condition holds and, with an exitTime, once the state has played
// that many clip lengths. The triggers its conditions name are then consumed.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/field_visitor.h"
#include "engine/scene/asset.h"

namespace engine {

enum class AnimatorParameterType { Bool, Float, Int, Trigger };
enum class AnimatorConditionMode { True, False, Greater, Less, Equals, NotEquals, Trigger };

} // namespace engine

ENGINE_ENUM_NAMES(engine::AnimatorParameterType, "bool", "float", "int", "trigger")
ENGINE_ENUM_NAMES(engine::AnimatorConditionMode, "true", "false", "greater", "less", "equals", "notEquals",
                  "trigger")

namespace engine {

struct AnimatorParameterDef {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0.0f; // bool: non-zero is true; int: rounded

    void visitFields(FieldVisitor& v) {
        v.visit("name", name);
        visitNamedEnum(v, "type", type);
        v.visit("default", defaultValue);
    }
};

struct AnimatorStateDef {
    std::string name;
    std::string clip;    // the clip the renderer plays; defaults to the state's name
    float length = 1.0f; // seconds at speed 1
    bool loop = true;
    float speed = 1.0f; // multiplies the animator's speed in this state

    void visitFields(FieldVisitor& v) {
        v.visit("name", name);
        v.visit("clip", clip);
        v.visit("length", length);
        v.visit("loop", loop);
        v.visit("speed", speed);
    }
};

struct AnimatorConditionDef {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::True;
    float threshold = 0.0f; // greater, less, equals, notEquals

    void visitFields(FieldVisitor& v) {
        v.visit("parameter", parameter);
        visitNamedEnum(v, "mode", mode);
        v.visit("threshold", threshold);
    }
};

struct AnimatorTransitionDef {
    std::string from; // a state, or "any"
    std::string to;
    std::vector<AnimatorConditionDef> conditions;
    float exitTime = -1.0f; // in clip lengths; below 0: none

    void visitFields(FieldVisitor& v) {
        v.visit("from", from);
        v.visit("to", to);
        v.visit("conditions", conditions);
        v.visit("exitTime", exitTime);
    }
};

class AnimatorController : public DataAsset {
public:
    std::vector<AnimatorParameterDef> parameters;
    std::string defaultState; // empty: the first state
    std::vector<AnimatorStateDef> states;
    std::vector<AnimatorTransitionDef> transitions;

    void visitFields(FieldVisitor& v) override {
        v.visit("parameters", parameters);
        v.visit("defaultState", defaultState);
        v.visit("states", states);
        v.visit("transitions", transitions);
    }

    // The table with names resolved to indices, built on first use.
    struct Condition {
        int parameter; // index into parameters
        AnimatorConditionMode mode;
        float threshold;
    };
    struct Transition {
        int from; // state index; -1 for any
        int to;
        float exitTime;
        std::vector<Condition> conditions;
    };
    struct Compiled {
        int defaultState = -1; // -1 when there are no states
        std::vector<Transition> transitions;
        // Every problem found, "<asset>: <field>: <what>"; the transitions and
        // states they concern are left out of the table.
        std::vector<std::string> errors;
    };
    const Compiled& compiled() const;
    // Logs the compiled table's errors, the first time only (many animators
    // share one controller).
    void reportErrorsOnce() const;
    // Call after changing the fields of a controller already in use.
    void invalidate() { compiledValid_ = errorsReported_ = false; }

    int findState(std::string_view name) const;
    int findParameter(std::string_view name) const;

private:
    void compile() const;

    mutable Compiled compiled_;
    mutable bool compiledValid_ = false;
    mutable bool errorsReported_ = false;
};

} // namespace engine
