#pragma once
// A world that runs the game: its SalonGame is registered before the first
// object exists and outlives every object (the world's own part is destroyed
// first), as the app does. Fixtures hold one in place of a bare engine::World
// and reach the game's per-world state as `world.game`.
#include "engine/core/world.h"
#include "game/core/SalonGame.h"

namespace gametest {

struct SalonGameHolder {
    SalonGame game;
};

class GameWorld : public SalonGameHolder, public engine::World {
public:
    explicit GameWorld(const engine::WorldConfig& config = {}) : engine::World(config) {
        setService<SalonGame>(&game);
    }
};

} // namespace gametest
