#pragma once
// A recorder of trigger calls and small builders for physics tests.
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace physicstest {

struct TriggerCall {
    std::string call;  // "enter", "stay", "exit"
    std::string self;  // label of the recording component
    std::string other; // name of the other collider's object
    int64_t step;      // fixed step count when it came
    bool operator==(const TriggerCall&) const = default;
};
using TriggerLog = std::vector<TriggerCall>;

inline std::ostream& operator<<(std::ostream& os, const TriggerCall& c) {
    return os << c.self << "." << c.call << "(" << c.other << ")@" << c.step;
}

class TriggerRecorder : public engine::Component {
public:
    TriggerRecorder(TriggerLog& log, std::string label) : log_(log), label_(std::move(label)) {}

    // Runs after the call is logged.
    std::function<void(const std::string& call, engine::Collider& other)> hook;

    void onTriggerEnter(engine::Collider& other) override { record("enter", other); }
    void onTriggerStay(engine::Collider& other) override { record("stay", other); }
    void onTriggerExit(engine::Collider& other) override { record("exit", other); }

private:
    void record(const char* call, engine::Collider& other) {
        log_.push_back({call, label_, other.gameObject().name(), world().time().fixedStepCount});
        if (hook) hook(call, other);
    }
    TriggerLog& log_;
    std::string label_;
};

// Runs frames until at least `steps` more fixed steps have run; returns how
// many did (a 1/60 s frame holds 0, 1 or 2 of the 0.02 s steps).
inline int64_t runFixedSteps(engine::World& world, int64_t steps) {
    const int64_t start = world.time().fixedStepCount;
    while (world.time().fixedStepCount < start + steps)
        world.step();
    return world.time().fixedStepCount - start;
}

inline void runFrames(engine::World& world, int frames) {
    for (int i = 0; i < frames; ++i)
        world.step();
}

inline engine::BoxCollider& addBox(engine::GameObject& o, glm::vec3 size, bool trigger) {
    auto& box = o.addComponent<engine::BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    return box;
}

inline engine::SphereCollider& addSphere(engine::GameObject& o, float radius, bool trigger) {
    auto& s = o.addComponent<engine::SphereCollider>();
    s.radius = radius;
    s.isTrigger = trigger;
    return s;
}

inline std::vector<TriggerCall> callsIn(const TriggerLog& log, int64_t step) {
    std::vector<TriggerCall> out;
    for (const auto& c : log)
        if (c.step == step) out.push_back(c);
    return out;
}

inline int countCalls(const TriggerLog& log, const std::string& call, const std::string& self,
                      const std::string& other) {
    int n = 0;
    for (const auto& c : log)
        if (c.call == call && c.self == self && c.other == other) ++n;
    return n;
}

} // namespace physicstest
