#pragma once
// A world that runs the game: the standard world (tweens, navigation) whose
// SalonGame is registered before the first object exists and outlives every
// object (the world's own part is destroyed first), as the app does. Fixtures
// hold one in place of a bare engine::World and reach the game's per-world
// state as `world.game`.
#include "engine/setup/standard_world.h"
#include "game/core/SalonGame.h"

namespace gametest {

struct SalonGameHolder {
    SalonGame game;
};

class GameWorld : public SalonGameHolder, public engine::StandardWorld {
public:
    explicit GameWorld(const engine::WorldConfig& config = {}) : engine::StandardWorld(config) {
        setService<SalonGame>(&game);
    }
};

} // namespace gametest
