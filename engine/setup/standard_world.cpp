#include "engine/setup/standard_world.h"

namespace engine {

StandardWorld::StandardWorld(const WorldConfig& config) : world_(config) {}

StandardWorld::~StandardWorld() {
    world_.destroyAllObjects();
}

} // namespace engine
