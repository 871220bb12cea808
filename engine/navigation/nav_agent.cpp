/*
 * Holds an agent's side of navigation: it finds a surface, snaps requested points to that
 * surface's navmesh and keeps the path's progress as flags in state_. Setting a destination plans
 * nothing here; it only marks a request as needed and pending. Dropping a path means leaving the
 * crowd first and then clearing the flags, and the distance, staleness and velocity queries
 * combine those flags with what the crowd reports.
 */
#include "engine/navigation/nav_agent.h"

#include <limits>
#include <string>

#include "engine/core/field_checks.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_registry.h"
#include "engine/navigation/nav_surface.h"

namespace engine {

namespace {

std::string describe(glm::vec3 p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
}

} // namespace

NavAgent::~NavAgent() {
    if (state_.surface) state_.surface->detachAgent(*this);
}

void NavAgent::visitFields(FieldVisitor& v) {
    v.visit("speed", speed);
    v.visit("acceleration", acceleration);
    v.visit("angularSpeed", angularSpeed);
    v.visit("stoppingDistance", stoppingDistance);
    v.visit("autoBraking", autoBraking);
    v.visit("updateRotation", updateRotation);
    v.visit("radius", radius);
    v.visit("height", height);
    // The checks follow the visits, so they see values the visitor may just have written.
    checkLength(v, "radius", radius);
    checkLength(v, "height", height);
    v.visit("isStopped", isStopped);
    visitNamedEnum(v, "avoidance", avoidance);
}

void NavAgent::onEnable() {
    // A pooled object may have moved to another environment while inactive.
    NavSurface* above = gameObject().getComponentInParent<NavSurface>();
    // With no surface above, the present attachment stays, including one found as the world's only
    // surface.
    if (above && above != state_.surface) {
        if (state_.surface) state_.surface->detachAgent(*this);
        above->attachAgent(*this);
    }
}

// The agent leaves the crowd but is not detached from its surface. The path and isStopped do not
// survive, so an agent stopped before being disabled comes back free to move.
void NavAgent::onDisable() {
    if (state_.surface) state_.surface->crowd().leave(*this, false);
    clearPath();
    isStopped = false;
}

void NavAgent::onDestroy() {
    if (state_.surface) state_.surface->detachAgent(*this);
}

// Looks in order at the surface already attached, one above the agent, then the world's list,
// which counts only when it holds exactly one. With none or several there the result is null,
// since any pick would be arbitrary.
NavSurface* NavAgent::resolveSurface(bool warn) {
    if (state_.surface) return state_.surface;
    NavSurface* found = gameObject().getComponentInParent<NavSurface>();
    if (!found) {
        const auto& all = navSurfaces(world());
        if (all.size() == 1) {
            found = all.front();
        } else if (warn) {
            logWarning("NavAgent '" + gameObject().path() +
                       "' has no NavSurface above it and the world has " + std::to_string(all.size()) +
                       " enabled; put the agent under its environment's NavSurface");
        }
    }
    if (found) found->attachAgent(*this);
    return found;
}

void NavAgent::clearPath() {
    State& s = state_;
    s.hasTarget = false;
    s.needsRequest = false;
    s.pending = false;
    s.stale = false;
    s.failed = false;
    s.hasPath = false;
    s.partial = false;
    s.arrived = false;
    s.approach = false;
    s.remaining = 0.0f;
    s.remainingKnown = true;
    s.velocity = glm::vec3(0.0f);
    s.gliding = false;
}

// All checks come before the first write to the path state, so a false return leaves the earlier
// path and destination as they were.
bool NavAgent::setDestination(glm::vec3 target) {
    if (!isActiveAndEnabled()) {
        logWarning("NavAgent '" + gameObject().path() +
                   "': setDestination needs an enabled agent on an active object; enable it first");
        return false;
    }
    NavSurface* surface = resolveSurface(true);
    if (!surface || !surface->build()) return false;
    glm::vec3 onMesh;
    uint64_t ref = 0;
    const float reach = surface->activeSettings().searchRadius;
    if (!surface->crowd().nearest(target, reach, onMesh, &ref)) {
        logWarning("NavAgent '" + gameObject().path() + "': destination " + describe(target) +
                   " is farther than searchRadius (" + std::to_string(reach) + ") from the navmesh of '" +
                   surface->gameObject().path() + "'; the agent keeps its current path");
        return false;
    }
    glm::vec3 start;
    // Only an agent without a crowd index has its own position tested; the point found goes
    // unused, as just the success matters.
    if (state_.crowdIndex < 0 && !surface->crowd().nearest(transform().position(), reach, start)) {
        logWarning("NavAgent '" + gameObject().path() + "' stands at " + describe(transform().position()) +
                   ", farther than searchRadius (" + std::to_string(reach) + ") from the navmesh of '" +
                   surface->gameObject().path() + "', so it cannot walk");
        return false;
    }
    State& s = state_;
    // Stored even when the request below turns out to be a repeat, so destination() gives the
    // point last asked for, while target holds the snapped one.
    s.destination = target;
    // Asked again for where it is already going: nothing to plan.
    const glm::vec3 d = onMesh - s.target;
    // Height is ignored and the squared limit means 0.0001 units: a shift of 0.00005 along x gives
    // 2.5e-9 and keeps the path, one of 0.001 gives 1e-6 and plans again. An agent that has
    // arrived or failed always plans again.
    if (s.hasTarget && !s.arrived && !s.failed && ref == s.targetRef && d.x * d.x + d.z * d.z < 1e-8f)
        return true;
    s.hasTarget = true;
    s.target = onMesh;
    s.targetRef = ref;
    // Unlike clearPath, this leaves hasPath, partial and velocity alone, so the old path's state
    // stands while the new request is pending.
    s.needsRequest = true;
    s.pending = true;
    s.failed = false;
    s.arrived = false;
    s.remainingKnown = false;
    return true;
}

glm::vec3 NavAgent::destination() const {
    return state_.hasTarget ? state_.destination : transform().position();
}

bool NavAgent::warp(glm::vec3 position) {
    if (!isActiveAndEnabled()) {
        logWarning("NavAgent '" + gameObject().path() +
                   "': warp needs an enabled agent on an active object; enable it first");
        return false;
    }
    NavSurface* surface = resolveSurface(true);
    if (!surface || !surface->build()) return false;
    glm::vec3 onMesh;
    const float reach = surface->activeSettings().searchRadius;
    if (!surface->crowd().nearest(position, reach, onMesh)) {
        logWarning("NavAgent '" + gameObject().path() + "': cannot warp to " + describe(position) +
                   ", farther than searchRadius (" + std::to_string(reach) + ") from the navmesh of '" +
                   surface->gameObject().path() + "'");
        return false;
    }
    // Done only once a point on the navmesh is found, so a refused warp does not interrupt the
    // current path.
    surface->crowd().leave(*this, false);
    clearPath();
    transform().setPosition(onMesh);
    state_.lastWritten = onMesh;
    return true;
}

void NavAgent::resetPath() {
    if (state_.surface) state_.surface->crowd().leave(*this, false);
    clearPath();
}

// Infinity while a request is pending or has failed keeps a test such as remainingDistance() <=
// stoppingDistance from passing early. The length is measured on the first call that needs it and
// reused until remainingKnown is reset; outside the crowd the last stored value is returned.
float NavAgent::remainingDistance() const {
    State& s = state_;
    if (!s.hasTarget) return 0.0f;
    if (s.pending || s.failed) return std::numeric_limits<float>::infinity();
    if (!s.remainingKnown && s.crowdIndex >= 0 && s.surface) {
        s.remaining = s.surface->crowd().pathLength(*this);
        s.remainingKnown = true;
    }
    return s.remaining;
}

bool NavAgent::isPathStale() const {
    return state_.stale || (state_.surface && state_.surface->crowd().replanning(*this));
}

// The stored velocity may be nonzero while the agent is stopped or outside the crowd, so both
// cases are masked here.
glm::vec3 NavAgent::velocity() const {
    return state_.crowdIndex >= 0 && !isStopped ? state_.velocity : glm::vec3(0.0f);
}

} // namespace engine
