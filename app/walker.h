#pragma once
// Walking the player somewhere the way a player would: only through the
// stick, steering along a path frame by frame, and letting go on arrival.
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

class GameSession;

namespace engine {
class Transform;
class World;
} // namespace engine

namespace Character::Scripts {
class CharacterMovement;
}

// Which way to go: corners from `from` to `to`, the last being `to` or the
// nearest point to it that can be reached.
class PathPlanner {
public:
    virtual ~PathPlanner() = default;
    virtual bool plan(engine::World& world, glm::vec3 from, glm::vec3 to, std::vector<glm::vec3>& corners,
                      std::string& error) = 0;
};

// Straight at the goal; the character controller slides along what is in the
// way, and a wall straight across the line stops it.
class StraightPlanner final : public PathPlanner {
public:
    bool plan(engine::World&, glm::vec3, glm::vec3 to, std::vector<glm::vec3>& corners,
              std::string&) override {
        corners.assign(1, to);
        return true;
    }
};

// The stick (each axis in [-1, 1], length 1) that walks along the floor
// direction `direction` for a player whose stick is turned by `camera` (its
// right and forward, laid on the floor); world axes without one.
glm::vec2 stickFor(glm::vec3 direction, const engine::Transform* camera);

// The first active object tagged "Player" with a CharacterMovement, or nullptr
// with `error` saying what is missing.
Character::Scripts::CharacterMovement* findPlayer(engine::World& world, std::string& error);

struct WalkRequest {
    glm::vec3 target{0.0f};
    float radius = 0.3f;   // arrived within this distance along the floor
    double timeout = 30.0; // game seconds
};

struct WalkOutcome {
    bool arrived = false;
    std::string error; // why not
    glm::vec3 position{0.0f};
    double seconds = 0.0;  // game time it took
    float distance = 0.0f; // from the target along the floor, at the end
};

WalkOutcome walkTo(GameSession& game, PathPlanner& planner, const WalkRequest& request);
