#pragma once
// A scene of idle objects shaped like a furnished salon: groups of objects with
// children, a few behaviours that read the clock each frame, and static
// colliders. Used to pin (and measure) what a steady frame costs.
#include <string>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"

namespace enginetest {

// Touches its transform every frame, as idle display helpers do.
class Bobber : public engine::Component {
public:
    float phase = 0.0f;
    void update() override {
        phase += world().time().deltaTime;
        if (phase > 1.0f) phase -= 1.0f;
        glm::vec3 p = transform().localPosition();
        p.y = phase * 0.01f;
        transform().setLocalPosition(p);
    }
};

// Builds `count` objects in groups of 10 (one group root and nine children);
// every third object carries a Bobber; every group root is a solid box and
// every fifth item a trigger zone, as furniture and pads are.
inline void buildIdleScene(engine::World& world, int count) {
    engine::GameObject* group = nullptr;
    for (int i = 0; i < count; ++i) {
        if (i % 10 == 0) {
            group = &world.createObject("Group" + std::to_string(i / 10));
            group->transform().setPosition({float(i % 300) * 0.1f, 0, float(i / 300)});
            group->addComponent<engine::BoxCollider>().size = {0.5f, 1.0f, 0.5f};
            continue;
        }
        auto& o = world.createObject("Item" + std::to_string(i), group);
        o.transform().setLocalPosition({float(i % 10) * 0.2f, 0, 0});
        if (i % 3 == 0) o.addComponent<Bobber>();
        if (i % 5 == 0) o.addComponent<engine::BoxCollider>().isTrigger = true;
    }
}

} // namespace enginetest
