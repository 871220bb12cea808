/*
 * Builds a World and destroys its objects before its member systems.
 */
#include "engine/setup/standard_world.h"

namespace engine {

StandardWorld::StandardWorld(const WorldConfig& config) : World(config) {}

StandardWorld::~StandardWorld() {
    destroyAllObjects();
}

} // namespace engine
