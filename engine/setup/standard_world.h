#pragma once
// The standard world: a World (with its physics, routines and log) plus the
// engine systems every game world runs, tweens and navigation, held by the
// world (world.service<TweenEngine>(), world.service<NavSystem>()). The app,
// the tests and the benchmarks all make their worlds here; the app adds its
// own per-world parts (store, devices, input) to world().
//
//     engine::StandardWorld standard({.seed = 7});
//     engine::World& world = standard.world();
//
// It is a World itself, so a game's test world can add its own per-world
// state around it (a base constructed before and destroyed after it).
#include "engine/core/world.h"
#include "engine/navigation/nav_system.h"
#include "engine/tween/tween_engine.h"

namespace engine {

class StandardWorld : public World {
public:
    explicit StandardWorld(const WorldConfig& config = {});
    // The objects go first, while the systems they use still exist.
    ~StandardWorld();
    StandardWorld(const StandardWorld&) = delete;
    StandardWorld& operator=(const StandardWorld&) = delete;

    World& world() { return *this; }
    TweenEngine& tweens() { return tweens_; }
    NavSystem& navigation() { return navigation_; }

private:
    TweenEngine tweens_{*this};
    NavSystem navigation_{*this};
};

} // namespace engine
