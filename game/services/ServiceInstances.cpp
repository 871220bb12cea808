/*
 * Gives access to the instance set that each world owns.
 */
#include "game/services/ServiceInstances.h"

#include "engine/core/world.h"
#include "game/services/FirebaseManager.h"

// Defined here, where FirebaseManager is a complete type, as its unique_ptr needs for deletion.
ServiceInstances::ServiceInstances() = default;
ServiceInstances::~ServiceInstances() = default;

ServiceInstances& ServiceInstances::of(engine::World& world) {
    return world.ownedService<ServiceInstances>();
}
