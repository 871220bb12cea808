/*
 * Turns a controller's named states, parameters and transitions into an index-based table and
 * collects the mistakes found on the way. The first call of compiled() runs compile(), which
 * resolves names through findState() and findParameter(), checks condition modes with modeFits()
 * and caches the result in mutable members. Later calls return that cache until invalidate()
 * clears its flag. The table holds indices into parameters and states, so reordering those lists
 * without invalidate() leaves it pointing at the wrong entries.
 */
#include "engine/animation/animator_controller.h"

#include "engine/core/log.h"

namespace engine {

namespace {

// Equality applies to Int only, while Greater and Less also take Float. Mode and type are set
// separately in content, so a pair such as Trigger on a Bool parameter can occur and gets false
// here.
bool modeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
    switch (mode) {
    case AnimatorConditionMode::True:
    case AnimatorConditionMode::False:
        return type == AnimatorParameterType::Bool;
    case AnimatorConditionMode::Greater:
    case AnimatorConditionMode::Less:
        return type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
    case AnimatorConditionMode::Equals:
    case AnimatorConditionMode::NotEquals:
        return type == AnimatorParameterType::Int;
    case AnimatorConditionMode::Trigger:
        return type == AnimatorParameterType::Trigger;
    }
    return false;
}

// The value is a cast enum; the range check keeps an invalid one from reading past the names
// array.
const char* enumName(const char* const* names, int count, int value) {
    return value >= 0 && value < count ? names[value] : "?";
}

} // namespace

// Returns the first match, which compile() uses to spot duplicates: an entry whose own index
// differs from the one found is a repeat.
int AnimatorController::findState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::findParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

const AnimatorController::Compiled& AnimatorController::compiled() const {
    if (!compiledValid_) compile();
    return compiled_;
}

// Goes through compiled(), so it builds the table if nothing has yet. invalidate() clears the flag
// as well, so a changed controller reports again.
void AnimatorController::reportErrorsOnce() const {
    if (errorsReported_) return;
    errorsReported_ = true;
    for (const std::string& e : compiled().errors)
        logError(e);
}

void AnimatorController::compile() const {
    // Starting from an empty table drops the errors and transitions of an earlier build.
    compiled_ = Compiled{};
    compiledValid_ = true;
    const std::string owner = assetName().empty() ? "AnimatorController" : assetName();
    auto error = [&](const std::string& field, const std::string& what) {
        compiled_.errors.push_back(owner + ": " + field + ": " + what);
    };
    auto quoted = [](std::string_view s) { return "\"" + std::string(s) + "\""; };

    for (size_t i = 0; i < parameters.size(); ++i) {
        const std::string field = "parameters[" + std::to_string(i) + "].name";
        if (parameters[i].name.empty())
            error(field, "a parameter needs a name");
        else if (findParameter(parameters[i].name) != static_cast<int>(i))
            error(field, quoted(parameters[i].name) + " is declared twice");
    }
    for (size_t i = 0; i < states.size(); ++i) {
        const std::string field = "states[" + std::to_string(i) + "]";
        const AnimatorStateDef& s = states[i];
        if (s.name.empty())
            error(field + ".name", "a state needs a name");
        else if (s.name == "any")
            error(field + ".name", "\"any\" is reserved for transitions from every state");
        else if (findState(s.name) != static_cast<int>(i))
            error(field + ".name", quoted(s.name) + " is declared twice");
        // The test is negated so that a NaN length is reported too; the speed check below does the
        // same but lets 0 through.
        if (!(s.length > 0.0f))
            error(field + ".length", "must be above 0 seconds, got " + std::to_string(s.length));
        if (!(s.speed >= 0.0f))
            error(field + ".speed", "must not be negative, got " + std::to_string(s.speed));
    }

    if (!defaultState.empty()) {
        // A default state that is named but missing stays -1 with an error; it does not fall back
        // to the first state.
        compiled_.defaultState = findState(defaultState);
        if (compiled_.defaultState < 0) error("defaultState", "no state named " + quoted(defaultState));
    } else if (!states.empty()) {
        compiled_.defaultState = 0;
    }

    for (size_t i = 0; i < transitions.size(); ++i) {
        const AnimatorTransitionDef& t = transitions[i];
        const std::string field = "transitions[" + std::to_string(i) + "]";
        Transition out{t.from == "any" ? -1 : findState(t.from), findState(t.to), t.exitTime, {}};
        bool ok = true;
        // A failed lookup gives -1, the same value that stands for "any". Without dropping the
        // transition here, a misspelt source state would fire from all states.
        if (t.from != "any" && out.from < 0) {
            error(field + ".from", "no state named " + quoted(t.from) + " (or \"any\")");
            ok = false;
        }
        if (out.to < 0) {
            error(field + ".to", "no state named " + quoted(t.to));
            ok = false;
        }
        if (t.conditions.empty() && t.exitTime < 0.0f) {
            error(field, "has neither conditions nor an exitTime, so it would fire on every frame");
            ok = false;
        }
        for (size_t j = 0; j < t.conditions.size(); ++j) {
            const AnimatorConditionDef& c = t.conditions[j];
            const std::string cfield = field + ".conditions[" + std::to_string(j) + "]";
            const int p = findParameter(c.parameter);
            if (p < 0) {
                error(cfield + ".parameter", "no parameter named " + quoted(c.parameter));
                ok = false;
                // Carries on with the next condition, so one build reports the mistakes of the
                // whole list; ok already marks the transition as dropped.
                continue;
            }
            const AnimatorParameterType type = parameters[p].type;
            if (!modeFits(c.mode, type)) {
                error(cfield + ".mode",
                      quoted(enumName(EnumNames<AnimatorConditionMode>::names,
                                      EnumNames<AnimatorConditionMode>::count, static_cast<int>(c.mode))) +
                          " does not apply to " + c.parameter + ", a " +
                          enumName(EnumNames<AnimatorParameterType>::names,
                                   EnumNames<AnimatorParameterType>::count, static_cast<int>(type)) +
                          " parameter");
                ok = false;
                continue;
            }
            out.conditions.push_back({p, c.mode, c.threshold});
        }
        // Dropped transitions leave no gap: if the second of three is bad, the third gets index 1
        // here, though messages call it transitions[2]. The order of the rest is kept, as it
        // decides which fires first.
        if (ok) compiled_.transitions.push_back(std::move(out));
    }
}

} // namespace engine
