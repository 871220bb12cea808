#pragma once
// A character that walks the navmesh of its environment's NavSurface.
//
// Which surface: the NavSurface of the nearest ancestor that has one (pooled
// customers live under their environment), else the only enabled surface in
// the world. The choice is made when the agent is enabled and on its first
// request, and kept until the next enable.
//
// What game code sees (the NavSystem moves agents once a frame, after tweens):
//   - setDestination(p) samples p onto the mesh (the nearest point within the
//     surface's searchRadius) and asks for a path; pathPending() is true until
//     the crowd has it, normally by the end of the same frame. A destination
//     that cannot be reached gives a partial path to the nearest reachable
//     point, where the agent then arrives.
//   - remainingDistance() is the length of the whole path from the agent to
//     its end: 0 without a path, infinity while a path is pending or after a
//     request failed, about 0 (at most stoppingDistance) once arrived.
//   - Arrival: within stoppingDistance (plus one frame's step at `speed`) of
//     the path's end. An arrived agent stands: zero velocity, out of the crowd,
//     its path kept (hasPath()) until the next request.
//   - isStopped halts the agent where it is and keeps its path; clearing it
//     walks on from wherever the transform is then. A request made while
//     stopped stays pending until then.
//   - Disabling the agent (or its object) drops its path and clears isStopped;
//     it then leaves its transform alone, so other code can seat it. Enabling
//     puts it back on the mesh where it stands (the nearest point) when it next
//     walks. An enabled agent that stands also leaves its transform alone.
//   - A transform moved by other code while the agent walks counts as a warp
//     to that spot: it walks on from there, same destination.
//   - The position written is on the mesh, at the surface's floor height; with
//     updateRotation the agent turns towards where it walks at angularSpeed.
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/navigation/nav_settings.h"

namespace engine {

class NavSurface;
class NavCrowd;

class NavAgent : public Component {
public:
    float speed = 3.5f;          // m/s
    float acceleration = 8.0f;   // m/s^2, also how hard it brakes
    float angularSpeed = 120.0f; // degrees per second
    float stoppingDistance = 0.0f;
    bool autoBraking = true; // slow down to stop at the end rather than arrive at full speed
    bool updateRotation = true;
    float radius = 0.5f; // for avoidance between agents; walls keep the surface's agentRadius
    float height = 2.0f;
    bool isStopped = false;
    AvoidanceQuality avoidance = AvoidanceQuality::High; // capped by the surface's maxAvoidance

    ~NavAgent() override;

    void visitFields(FieldVisitor& visitor) override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // False (with a warning) when the agent is disabled or inactive, has no
    // surface, or it or `target` is farther than searchRadius from the mesh;
    // the current path is then kept.
    bool setDestination(glm::vec3 target);
    // The last destination asked for, as given; the agent's position without one.
    glm::vec3 destination() const;
    // Moves agent and transform to the nearest mesh point at once and drops the path.
    bool warp(glm::vec3 position);
    // Drops the path; the agent stands where it is.
    void resetPath();

    float remainingDistance() const;
    bool pathPending() const { return state_.pending; }
    // The mesh changed under the path (a rebuild) and the new one is not in yet.
    bool isPathStale() const;
    bool hasPath() const { return state_.hasPath; }
    // The path ends short of the destination (it cannot be reached).
    bool isPathPartial() const { return state_.hasPath && state_.partial; }
    // Where the current path ends (the destination, or the nearest reachable point).
    glm::vec3 pathEnd() const { return state_.pathEnd; }
    // Zero unless it walks.
    glm::vec3 velocity() const;
    // Moving: in its surface's crowd, or still gliding to where the crowd put
    // it (crowdUpdateRate).
    bool isWalking() const { return (state_.crowdIndex >= 0 || state_.gliding) && !isStopped; }
    NavSurface* surface() const { return state_.surface; }

private:
    friend class NavCrowd;
    friend class NavSurface;

    // Kept by the agent, driven by its surface's crowd (nav_crowd.cpp).
    struct State {
        NavSurface* surface = nullptr;
        int crowdIndex = -1; // slot in the dtCrowd while walking
        // The request.
        bool hasTarget = false;
        glm::vec3 destination{0.0f}; // as asked
        glm::vec3 target{0.0f};      // on the mesh
        uint64_t targetRef = 0;      // its polygon
        bool needsRequest = false;   // to be handed to the crowd at the next step
        bool pending = false;
        bool stale = false;
        bool failed = false;
        // The path.
        bool hasPath = false;
        bool partial = false;
        bool arrived = false;
        bool approach = false; // the end is in sight: steered by us, see nav_crowd.cpp
        glm::vec3 pathEnd{0.0f};
        float remaining = 0.0f;
        bool remainingKnown = true;
        glm::vec3 velocity{0.0f};
        glm::vec3 lastWritten{0.0f}; // where we last put the transform
        // Between crowd updates (crowdUpdateRate): from where to where it glides.
        bool gliding = false;
        float glided = 0.0f;    // m along the segment so far
        float glideRate = 0.0f; // m/s
        glm::vec3 glideFrom{0.0f}, glideTo{0.0f};
        // What the crowd agent was last configured with.
        float appliedSpeed = -1.0f, appliedAcceleration = -1.0f, appliedRadius = -1.0f, appliedHeight = -1.0f;
        int appliedAvoidance = -1;
    };

    NavSurface* resolveSurface(bool warn);
    void clearPath();

    mutable State state_;
};

} // namespace engine
