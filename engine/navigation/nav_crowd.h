#pragma once
// The walking side of a NavSurface: a dtCrowd on its mesh, the agents that use
// the surface, and the per-frame step that joins DetourCrowd to NavAgent.
//
// What it guarantees
//   - Only walking agents are in the dtCrowd: an agent joins when it has a
//     request and is not stopped, and leaves when it arrives, stops, is
//     disabled, warps or drops its path. Standing agents cost nothing.
//   - Agents are handled in the order they first used the surface, and every
//     crowd call happens inside step() in that order, so the same inputs give
//     the same crowd slots and the same positions.
//   - No heap allocation per step: dtCrowd allocates at init, the scratch
//     buffers here are fixed arrays.
//
// How it works, per step
//   1. prepare, per agent: join or leave the crowd as its state asks; a
//      transform moved by other code since our last write re-places the agent
//      (leave, join where it now stands, ask again for the same target); hand
//      new requests to the crowd; push changed speed or radius; steer the
//      final approach (below).
//   2. dtCrowd::update(dt).
//   3. collect, per walking agent: map the crowd's request state onto
//      pathPending (REQUESTING and WAITING_* are pending, VALID resolves it,
//      FAILED fails it); measure what is left of the path; decide arrival;
//      write position (at the floor's height) and turn.
// With a crowdUpdateRate below the frame rate, 1-3 run only on frames where
// an update is due (with the time since the last one), and collect sets a
// glide instead of writing: each frame moves the transform along the straight
// segment the crowd just walked, which lies on the mesh.
//
// Arrival and braking. DetourCrowd has no arrival state, and near the end it
// scales speed down linearly within two agent radii, so an agent crawls
// towards the goal and never quite gets there. Once the end is the only
// corner ahead (in straight sight) and within braking range, the agent is
// switched to a velocity request aimed at the end: full speed, braking at
// `acceleration` when autoBraking is on (like a kinematic stop), never past the
// end. It arrives when what is left is within stoppingDistance plus one frame's
// step at its speed; within the step it is put on the end exactly.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/navigation/nav_settings.h"

class dtCrowd;
class dtNavMesh;
class dtNavMeshQuery;
struct dtCrowdAgent;
struct dtCrowdAgentParams;

namespace engine {

class NavAgent;

// A dtCrowd and a query made for one mesh, not yet in use: made on any
// thread (they touch only the mesh), handed to NavCrowd::adopt.
struct NavCrowdParts {
    dtCrowd* crowd = nullptr;
    dtNavMeshQuery* query = nullptr;
    NavCrowdParts() = default;
    NavCrowdParts(NavCrowdParts&& o) noexcept : crowd(o.crowd), query(o.query) {
        o.crowd = nullptr, o.query = nullptr;
    }
    NavCrowdParts& operator=(NavCrowdParts&& o) noexcept;
    ~NavCrowdParts();
};

class NavCrowd {
public:
    NavCrowd();
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    // A crowd and a query on `mesh` (made again on a rebuild). Agents that were
    // walking walk on from where they stand, their targets sampled again on
    // the new mesh; their paths count as stale until the new ones are in.
    bool reset(dtNavMesh& mesh, const NavBuildSettings& settings, float floorY);
    // reset() in two halves: the parts for a mesh (false when DetourCrowd
    // cannot start), then the switch to them.
    static bool makeParts(dtNavMesh& mesh, const NavBuildSettings& settings, NavCrowdParts& out);
    void adopt(NavCrowdParts&& parts, const NavBuildSettings& settings, float floorY);
    // Before the mesh goes: no crowd, no agent in it.
    void clear();
    bool ready() const { return crowd_ != nullptr; }

    void attach(NavAgent& agent);
    void detach(NavAgent& agent);
    const std::vector<NavAgent*>& agents() const { return agents_; }
    size_t walkingCount() const { return walking_; }

    // The nearest mesh point within `radius` (along the floor) of `p`.
    bool nearest(glm::vec3 p, float radius, glm::vec3& out, uint64_t* ref = nullptr) const;
    // Length of the agent's path from where it is to its end.
    float pathLength(const NavAgent& agent) const;
    // Whether DetourCrowd is planning the agent's path again.
    bool replanning(const NavAgent& agent) const;
    // Takes the agent out of the crowd now; with `keepRemaining` its remaining
    // distance is measured first (a stop keeps its path).
    void leave(NavAgent& agent, bool keepRemaining);

    void step(float dt);

private:
    bool join(NavAgent& agent);
    void fail(NavAgent& agent, const char* why);
    // Measures the path left while the agent is still in the crowd, if nobody has since the last step.
    void keepRemaining(NavAgent& agent);
    void prepare(NavAgent& agent, float dt);
    void collect(NavAgent& agent, float dt);
    void write(NavAgent& agent, glm::vec3 position, glm::vec3 heading, float dt);
    void glide(NavAgent& agent, float dt);
    void applyParams(NavAgent& agent);
    void fillParams(const NavAgent& agent, dtCrowdAgentParams& out) const;
    float approachDistance(const NavAgent& agent, float dt) const;

    static constexpr int kMaxStraight = 64;

    dtCrowd* crowd_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    NavBuildSettings settings_;
    float floorY_ = 0.0f;
    std::vector<NavAgent*> agents_; // first use order
    size_t walking_ = 0;
    float interval_ = 0.0f;    // seconds between crowd updates; 0: every frame
    float sinceUpdate_ = 0.0f; // game time since the last one
    bool warnedFull_ = false;
    // findStraightPath output for pathLength.
    mutable float straight_[kMaxStraight * 3];
    mutable unsigned char straightFlags_[kMaxStraight];
};

} // namespace engine
