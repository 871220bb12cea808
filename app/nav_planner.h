#pragma once
// Paths for walk_to from the environment's navmesh: the same mesh customers
// and employees walk, asked read-only from where the player stands. Without a
// built surface it walks straight (the character controller slides along walls).
#include <memory>

#include "engine/core/weak_ref.h"
#include "walker.h"

class dtNavMeshQuery;
namespace engine {
class NavSurface;
}

class NavPlanner final : public PathPlanner {
public:
    bool plan(engine::World& world, glm::vec3 from, glm::vec3 to, std::vector<glm::vec3>& corners,
              std::string& error) override;
    // What the last plan used: "navmesh" or "straight".
    const char* used() const { return used_; }

private:
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* q) const;
    };

    StraightPlanner straight_;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
    std::vector<engine::WeakRef<engine::NavSurface>> surfaces_; // every surface of the scene, active or not
    const char* used_ = "straight";
};
