/*
 * Gives each test a fresh world with a 20 by 20 surface, and helpers that put furniture and agents
 * on it and step the world until the agents arrive. The constructor builds no mesh: that happens
 * at the first world.step(), so obstacles and settings meant for the first build must be in place
 * before it. The footprint that wall() returns can be checked against agent positions in the
 * callback of walk(). Log messages go through one shared sink, which a capture holds for its
 * lifetime.
 */
#pragma once
// A room with a NavSurface, obstacles and agents, and helpers to walk them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_surface.h"
#include "engine/navigation/nav_system.h"
#include "engine/physics/box_collider.h"
#include "engine/setup/standard_world.h"

namespace navtest {

// An axis-aligned footprint on the floor, for "never inside" checks.
struct Footprint {
    float minX, maxX, minZ, maxZ;
    // The comparisons are strict, so a point exactly on an edge counts as outside.
    bool contains(glm::vec3 p) const { return p.x > minX && p.x < maxX && p.z > minZ && p.z < maxZ; }
};

// Height is ignored: two points that differ only in y are 0 apart.
inline float flatDistance(glm::vec3 a, glm::vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Collects warnings and errors while alive.
class LogCapture {
public:
    LogCapture() {
        // The lambda captures nothing and finds its object through the context pointer, so the
        // capture must stay at one address while it is registered.
        engine::setLogSink([](engine::LogLevel, std::string_view m,
                              void* self) { static_cast<LogCapture*>(self)->lines.emplace_back(m); },
                           this);
    }
    // This clears the sink and does not restore an earlier one, so captures must not be nested.
    ~LogCapture() { engine::setLogSink(nullptr, nullptr); }
    bool mentions(std::string_view text) const {
        for (const auto& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;
};

class NavFixture : public ::testing::Test {
protected:
    NavFixture() {
        env = &world.createObject("Env");
        surface = &env->addComponent<engine::NavSurface>();
        surface->size = {20.0f, 0.0f, 20.0f};
    }

    // A solid box of furniture under the environment; returns its footprint.
    Footprint wall(std::string_view name, glm::vec3 center, glm::vec3 size) {
        engine::GameObject& o = world.createObject(name, env);
        o.transform().setLocalPosition(center);
        o.addComponent<engine::BoxCollider>().size = size;
        // The centre is local to the environment, so the footprint is in world coordinates only
        // while that stands unturned at the origin. A centre of 0 and a size of {1, 1, 8} give x
        // -0.5 to 0.5 and z -4 to 4.
        return {center.x - size.x / 2, center.x + size.x / 2, center.z - size.z / 2, center.z + size.z / 2};
    }

    engine::NavAgent& agent(std::string_view name, glm::vec3 at, engine::GameObject* parent = nullptr) {
        engine::GameObject& o = world.createObject(name, parent ? parent : env);
        // Unlike wall(), this sets a world position, so a parent placed elsewhere does not shift
        // the agent.
        o.transform().setPosition(at);
        engine::NavAgent& a = o.addComponent<engine::NavAgent>();
        a.speed = 3.0f;
        a.radius = 0.4f;
        return a;
    }

    static bool arrived(const engine::NavAgent& a) {
        // hasPath() is needed because an agent that was never sent anywhere is neither pending nor
        // walking.
        return a.hasPath() && !a.pathPending() && !a.isWalking();
    }

    // Steps until every agent has arrived (or maxFrames); `each` runs after
    // every frame. Returns the frames run.
    int walk(std::vector<engine::NavAgent*> agents, int maxFrames,
             const std::function<void()>& each = nullptr) {
        for (int frame = 1; frame <= maxFrames; ++frame) {
            world.step();
            if (each) each();
            bool all = true;
            for (auto* a : agents)
                all = all && arrived(*a);
            if (all) return frame;
        }
        // One more than the limit marks a timeout, so a test can check that the result is at most
        // maxFrames.
        return maxFrames + 1;
    }

    // Must stay ahead of `world` and `nav`, whose initialisers read it.
    engine::StandardWorld standard;
    engine::World& world = standard.world();
    engine::NavSystem& nav = standard.navigation();
    engine::GameObject* env = nullptr;
    engine::NavSurface* surface = nullptr;
};

} // namespace navtest
