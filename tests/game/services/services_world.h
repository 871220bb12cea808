#pragma once
// A world for the services' tests: a memory store, the headless platform with
// its queue pumped each frame, the game's per-world state, and the engine's
// tweens and routines. No scene manager: scene loads are the app's tests'.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/service_pump.h"
#include "engine/save/memory_store.h"
#include "engine/setup/standard_world.h"
#include "game/core/SalonGame.h"

namespace servicestest {

struct ServicesWorld {
    engine::MemoryStore store;
    engine::LocalPlatform platform;
    SalonGame game;
    engine::StandardWorld world;
    engine::ServicePump pump{platform.queue};
    // Lines the world logs, in order.
    std::vector<std::string> lines;

    ServicesWorld() {
        world.setStore(&store);
        world.setPlatform(&platform.services());
        world.setService<SalonGame>(&game);
        world.addSystem(pump);
        platform.wallClock.follow([this] { return world.time().time; });
        world.log().setSink(
            [](engine::LogLevel, std::string_view message, void* user) {
                static_cast<ServicesWorld*>(user)->lines.emplace_back(message);
            },
            this);
    }
    ~ServicesWorld() {
        world.destroyAllObjects();
        world.removeSystem(pump);
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i)
            world.step();
    }
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

    // Made under the staging root, so a test sets its fields first; place()
    // moves it into the scene, which runs its awake and onEnable.
    template <class T> T& staged(std::string_view name) {
        return world.createObject(name, &world.staging()).addComponent<T>();
    }
    void place(engine::Component& component) { component.gameObject().transform().setParent(nullptr); }
    template <class T> T& make(std::string_view name) {
        T& component = staged<T>(name);
        place(component);
        return component;
    }

    int count(std::string_view line) const {
        int n = 0;
        for (const std::string& l : lines)
            n += l == line ? 1 : 0;
        return n;
    }
};

} // namespace servicestest
