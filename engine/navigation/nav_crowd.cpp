/*
 * Walks the attached agents over a navmesh with a dtCrowd and writes the outcome to their
 * transforms. On a crowd update, step() lets prepare() settle who belongs in the crowd and where
 * they are steered, runs dtCrowd::update, then lets collect() read back path, position and
 * arrival. With an update interval set, collect() stores a segment instead of writing, and glide()
 * moves the transform along it frame by frame. NavAgent::State carries what one phase leaves for
 * the next, and walking_ counts the agents that hold a crowd slot. Nothing moves until reset() or
 * adopt() has brought in a crowd.
 */
#include "engine/navigation/nav_crowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_agent.h"

namespace engine {

namespace {

// Arrival tolerance floor for an agent that barely moves.
constexpr float kArriveEpsilon = 0.01f;
// A transform that differs from what we wrote by more than this was moved by
// other code; below it is the float noise of parent transforms.
constexpr float kMovedTolerance = 1e-3f;
// Our own queries look at few nodes: nearest polygon and straight paths only.
constexpr int kQueryNodes = 256;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

float distance2d(const float* a, glm::vec3 b) {
    const float dx = b.x - a[0], dz = b.z - a[2];
    return std::sqrt(dx * dx + dz * dz);
}
float distance2d(glm::vec3 a, glm::vec3 b) {
    const float dx = b.x - a.x, dz = b.z - a.z;
    return std::sqrt(dx * dx + dz * dz);
}

// Length of the corners ahead, from `from`; the last corner is the path's end.
float cornerLength(const dtCrowdAgent& ag, glm::vec3 from) {
    float len = 0.0f;
    glm::vec3 prev = from;
    for (int i = 0; i < ag.ncorners; ++i) {
        const glm::vec3 c(ag.cornerVerts[i * 3], ag.cornerVerts[i * 3 + 1], ag.cornerVerts[i * 3 + 2]);
        len += distance2d(prev, c);
        prev = c;
    }
    return len;
}

// A dtCrowdAgent holds just the next few corners. The flag on the last one tells a path that ends
// there from a corner buffer that was simply full.
bool endInSight(const dtCrowdAgent& ag) {
    return ag.ncorners > 0 && (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END);
}

// The lower setting wins. 0 leaves avoidance off in fillParams(), and a q above 0 picks
// configuration q - 1.
int effectiveAvoidance(AvoidanceQuality agent, AvoidanceQuality cap) {
    const int q = std::min(static_cast<int>(agent), static_cast<int>(cap));
    return std::clamp(q, 0, static_cast<int>(AvoidanceQuality::High));
}

// Obstacle-avoidance configurations 0..3 for Low..High.
void setAvoidanceConfigs(dtCrowd& crowd) {
    // A copy of Detour's own configuration 0, so the fields not set below keep its values in all
    // four slots.
    dtObstacleAvoidanceParams p = *crowd.getObstacleAvoidanceParams(0);
    p.velBias = 0.5f;
    const unsigned char configs[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}}; // divs, rings, depth
    for (int i = 0; i < 4; ++i) {
        p.adaptiveDivs = configs[i][0];
        p.adaptiveRings = configs[i][1];
        p.adaptiveDepth = configs[i][2];
        crowd.setObstacleAvoidanceParams(i, &p);
    }
}

std::string where(const NavAgent& agent) {
    const glm::vec3 p = agent.transform().position();
    return "NavAgent '" + agent.gameObject().path() + "' at (" + std::to_string(p.x) + ", " +
           std::to_string(p.z) + ")";
}

} // namespace

NavCrowd::NavCrowd() = default;

NavCrowd::~NavCrowd() {
    clear();
}

// Frees the old pair before taking over the pointers, and nulls them in `o` so that its destructor
// does not free them a second time.
NavCrowdParts& NavCrowdParts::operator=(NavCrowdParts&& o) noexcept {
    if (this != &o) {
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
        crowd = o.crowd;
        query = o.query;
        o.crowd = nullptr;
        o.query = nullptr;
    }
    return *this;
}

NavCrowdParts::~NavCrowdParts() {
    dtFreeCrowd(crowd);
    dtFreeNavMeshQuery(query);
}

// Builds into a local, so on failure its destructor frees a half-made pair and `out` keeps what it
// had. No state of a NavCrowd is touched, which lets NavBuildJob::run() call this on its worker
// thread.
bool NavCrowd::makeParts(dtNavMesh& mesh, const NavBuildSettings& settings, NavCrowdParts& out) {
    NavCrowdParts parts;
    parts.query = dtAllocNavMeshQuery();
    parts.crowd = dtAllocCrowd();
    if (!parts.query || !parts.crowd || dtStatusFailed(parts.query->init(&mesh, kQueryNodes)) ||
        !parts.crowd->init(settings.maxAgents, settings.maxAgentRadius, &mesh))
        return false;
    setAvoidanceConfigs(*parts.crowd);
    out = std::move(parts);
    return true;
}

// The new parts are made before anything old is given up: on false the previous crowd goes on as
// it was.
bool NavCrowd::reset(dtNavMesh& mesh, const NavBuildSettings& settings, float floorY) {
    NavCrowdParts parts;
    if (!makeParts(mesh, settings, parts)) return false;
    adopt(std::move(parts), settings, floorY);
    return true;
}

// Swaps in a crowd made for another mesh. The agents stay attached but lose their slots, and
// prepare() joins those that still want to walk at the next update.
void NavCrowd::adopt(NavCrowdParts&& parts, const NavBuildSettings& settings, float floorY) {
    dtCrowd* crowd = parts.crowd;
    dtNavMeshQuery* query = parts.query;
    parts.crowd = nullptr;
    parts.query = nullptr;

    // The old crowd goes with every agent in it; what was left of their paths
    // is measured on it first.
    for (NavAgent* a : agents_) {
        NavAgent::State& s = a->state_;
        keepRemaining(*a);
        s.crowdIndex = -1;
        s.approach = false;
        s.velocity = glm::vec3(0.0f);
        s.appliedSpeed = -1.0f;
    }
    walking_ = 0;
    dtFreeCrowd(crowd_);
    dtFreeNavMeshQuery(query_);
    crowd_ = crowd;
    query_ = query;
    settings_ = settings;
    floorY_ = floorY;
    // A rate of 10 gives an interval of 0.1 s; an interval of 0 means a crowd update on every
    // step.
    interval_ = settings.crowdUpdateRate > 0.0f ? 1.0f / settings.crowdUpdateRate : 0.0f;
    sinceUpdate_ = 0.0f;
    warnedFull_ = false;

    // Targets live on polygons of the old mesh: sample them again.
    for (NavAgent* a : agents_) {
        NavAgent::State& s = a->state_;
        if (!s.hasTarget || s.failed) continue;
        uint64_t ref = 0;
        // Samples the point as asked, not the old s.target, so the shift made by the old mesh is
        // not carried into the new one.
        if (!nearest(s.destination, settings_.searchRadius, s.target, &ref)) {
            fail(*a, "its destination is no longer near the rebuilt navmesh");
            continue;
        }
        s.targetRef = ref;
        // An arrived agent gets its new polygon but no request, so a rebuild does not set it
        // walking again.
        if (!s.arrived) {
            s.needsRequest = true;
            s.stale = true;
        }
    }
}

// The agents stay attached, and with crowd_ null step() returns at once. The destructor comes
// through here and writes to their state, so an agent must be detached before it is destroyed.
void NavCrowd::clear() {
    for (NavAgent* a : agents_) {
        keepRemaining(*a);
        a->state_.crowdIndex = -1;
        a->state_.velocity = glm::vec3(0.0f);
    }
    walking_ = 0;
    dtFreeCrowd(crowd_);
    dtFreeNavMeshQuery(query_);
    crowd_ = nullptr;
    query_ = nullptr;
}

// A second entry for the same agent would have it prepared and collected twice in one update,
// hence the search.
void NavCrowd::attach(NavAgent& agent) {
    if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
}

void NavCrowd::detach(NavAgent& agent) {
    leave(agent, false);
    agents_.erase(std::remove(agents_.begin(), agents_.end(), &agent), agents_.end());
}

// Ignores p.y: the search box is centred on floorY_, and the point found is returned at that
// height too.
bool NavCrowd::nearest(glm::vec3 p, float radius, glm::vec3& out, uint64_t* ref) const {
    if (!query_) return false;
    const float center[3] = {p.x, floorY_, p.z};
    const float extents[3] = {radius, std::max(2.0f, settings_.agentHeight), radius};
    dtQueryFilter filter;
    dtPolyRef found = 0;
    float point[3];
    if (dtStatusFailed(query_->findNearestPoly(center, extents, &filter, &found, point)) || !found)
        return false;
    // The box reaches farther in its corners than the radius. With radius 2, a point 1.9 off on
    // both axes lies inside the box but 2.69 away, and is turned down here.
    if (distance2d(point, p) > radius) return false;
    out = glm::vec3(point[0], floorY_, point[2]);
    if (ref) *ref = found;
    return true;
}

float NavCrowd::pathLength(const NavAgent& agent) const {
    const NavAgent::State& s = agent.state_;
    if (!crowd_ || s.crowdIndex < 0) return s.remaining;
    const dtCrowdAgent* ag = crowd_->getAgent(s.crowdIndex);
    const glm::vec3 from(ag->npos[0], ag->npos[1], ag->npos[2]);
    // The final approach heads straight for the end, so the straight line is all that is left.
    if (s.approach) return distance2d(from, s.pathEnd);
    const dtPathCorridor& corridor = ag->corridor;
    int count = 0;
    // Pulls a taut line through the corridor's polygons. Its first corner is the start itself and
    // adds next to nothing.
    query_->findStraightPath(ag->npos, corridor.getTarget(), corridor.getPath(), corridor.getPathCount(),
                             straight_, straightFlags_, nullptr, &count, kMaxStraight, 0);
    float len = 0.0f;
    glm::vec3 prev = from;
    for (int i = 0; i < count; ++i) {
        const glm::vec3 c(straight_[i * 3], straight_[i * 3 + 1], straight_[i * 3 + 2]);
        len += distance2d(prev, c);
        prev = c;
    }
    // A path with more corners than the buffer: the rest as the crow flies.
    if (count == kMaxStraight && !(straightFlags_[count - 1] & DT_STRAIGHTPATH_END))
        len += distance2d(corridor.getTarget(), prev);
    return len;
}

// Detour sets targetReplan when it plans a path again by itself, and requestMoveTarget() clears
// it. This is therefore true during Detour's own replanning, not during a request made here.
bool NavCrowd::replanning(const NavAgent& agent) const {
    const int idx = agent.state_.crowdIndex;
    if (!crowd_ || idx < 0) return false;
    const dtCrowdAgent* ag = crowd_->getAgent(idx);
    return ag->targetReplan && ag->targetState != DT_CROWDAGENT_TARGET_VALID;
}

// collect() leaves remainingKnown false when it had no cheap length. This fills the value in while
// the corridor still exists, as that goes with the crowd slot.
void NavCrowd::keepRemaining(NavAgent& agent) {
    NavAgent::State& s = agent.state_;
    if (crowd_ && s.crowdIndex >= 0 && s.hasPath && !s.pending && !s.arrived && !s.remainingKnown) {
        s.remaining = pathLength(agent);
        s.remainingKnown = true;
    }
}

void NavCrowd::leave(NavAgent& agent, bool keepRemaining) {
    NavAgent::State& s = agent.state_;
    // Makes a repeated call do nothing, so walking_ drops once for one join().
    if (s.crowdIndex < 0) return;
    // Has to precede removeAgent(), since the length is read from the slot. The parameter hides
    // the method of the same name, hence this->.
    if (keepRemaining) this->keepRemaining(agent);
    if (crowd_) crowd_->removeAgent(s.crowdIndex);
    s.crowdIndex = -1;
    s.velocity = glm::vec3(0.0f);
    s.approach = false;
    --walking_;
}

// The lower bounds keep height and both ranges above 0 even when a field is 0 or negative. A
// radius of 0.5 gives a collision range of 3 m and a path optimization range of 15 m.
void NavCrowd::fillParams(const NavAgent& a, dtCrowdAgentParams& p) const {
    p = dtCrowdAgentParams{};
    p.radius = std::max(0.05f, a.radius);
    p.height = std::max(0.1f, a.height);
    p.maxAcceleration = std::max(0.0f, a.acceleration);
    p.maxSpeed = std::max(0.0f, a.speed);
    p.collisionQueryRange = p.radius * 6.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.separationWeight = 0.0f;
    const int q = effectiveAvoidance(a.avoidance, settings_.maxAvoidance);
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (q > 0) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    p.obstacleAvoidanceType = static_cast<unsigned char>(q > 0 ? q - 1 : 0);
    p.queryFilterType = 0;
    p.userData = const_cast<NavAgent*>(&a);
}

// The crowd holds its own copy of these values, so a field changed while the agent walks takes
// effect through this call. stoppingDistance and autoBraking are not compared because prepare()
// and collect() read them directly.
void NavCrowd::applyParams(NavAgent& a) {
    NavAgent::State& s = a.state_;
    const int q = effectiveAvoidance(a.avoidance, settings_.maxAvoidance);
    if (s.appliedSpeed == a.speed && s.appliedAcceleration == a.acceleration && s.appliedRadius == a.radius &&
        s.appliedHeight == a.height && s.appliedAvoidance == q)
        return;
    dtCrowdAgentParams p;
    fillParams(a, p);
    crowd_->updateAgentParameters(s.crowdIndex, &p);
    s.appliedSpeed = a.speed;
    s.appliedAcceleration = a.acceleration;
    s.appliedRadius = a.radius;
    s.appliedHeight = a.height;
    s.appliedAvoidance = q;
}

// Takes a slot at the mesh point nearest the transform. Standing off the mesh ends the request
// through fail(); a full crowd leaves it in place, so prepare() tries again at the next update.
bool NavCrowd::join(NavAgent& a) {
    NavAgent::State& s = a.state_;
    const glm::vec3 at = a.transform().position();
    glm::vec3 onMesh;
    if (!nearest(at, settings_.searchRadius, onMesh)) {
        fail(a, "stands farther than searchRadius from the navmesh, so it cannot walk");
        return false;
    }
    dtCrowdAgentParams p;
    fillParams(a, p);
    const float pos[3] = {onMesh.x, onMesh.y, onMesh.z};
    const int idx = crowd_->addAgent(pos, &p);
    if (idx < 0) {
        // One warning for a spell without room: the next join that succeeds arms it again.
        if (!warnedFull_)
            logWarning(where(a) + ": the crowd is full (maxAgents " + std::to_string(settings_.maxAgents) +
                       " walking at once); it waits for room");
        warnedFull_ = true;
        return false;
    }
    warnedFull_ = false;
    s.crowdIndex = idx;
    // The transform's own position, not onMesh: a glide starts from here, and glide() would take
    // any difference from the transform for a move by other code.
    s.lastWritten = at;
    s.appliedSpeed = a.speed;
    s.appliedAcceleration = a.acceleration;
    s.appliedRadius = a.radius;
    s.appliedHeight = a.height;
    s.appliedAvoidance = effectiveAvoidance(a.avoidance, settings_.maxAvoidance);
    ++walking_;
    return true;
}

// Ends the request: prepare() passes over a failed agent, and adopt() does not sample its target
// again. agents_ is left alone, so loops over it may call this.
void NavCrowd::fail(NavAgent& a, const char* why) {
    logWarning(where(a) + ": " + why);
    leave(a, false);
    NavAgent::State& s = a.state_;
    s.failed = true;
    s.pending = false;
    s.stale = false;
    s.needsRequest = false;
    s.hasPath = false;
    s.remaining = kInfinity;
    s.remainingKnown = true;
}

// How far from the end the final approach may begin. At speed 3.5 and acceleration 8, braking
// takes 12.25 / 16 = 0.77 m, so two radii of 0.5 win with 1 m; at speed 6 braking takes 2.25 m and
// wins. The last term covers the way walked during one update.
float NavCrowd::approachDistance(const NavAgent& a, float dt) const {
    const float speed = std::max(0.0f, a.speed);
    const float brake =
        a.autoBraking && a.acceleration > 0.0f ? speed * speed / (2.0f * a.acceleration) : 0.0f;
    // Never later than DetourCrowd's own slow-down starts (two radii out).
    return std::max(2.0f * std::max(0.05f, a.radius), brake) + std::max(0.0f, a.stoppingDistance) +
           speed * dt;
}

void NavCrowd::prepare(NavAgent& a, float dt) {
    NavAgent::State& s = a.state_;
    if (!a.isActiveAndEnabled()) return; // onDisable took it out
    const bool wantsToWalk = s.hasTarget && !s.arrived && !s.failed && !a.isStopped;
    if (s.crowdIndex >= 0) {
        if (!wantsToWalk) {
            leave(a, true);
            return;
        }
        // Giving up the slot drops the corridor from the old place; join() below then samples the
        // new one and the same target is requested from there.
        if (distance2d(a.transform().position(), s.lastWritten) > kMovedTolerance) {
            leave(a, false);
            s.needsRequest = true;
        }
    }
    if (!wantsToWalk) return;
    if (s.crowdIndex < 0) {
        if (!join(a)) return;
        s.needsRequest = true; // a new crowd agent has no target
    }
    applyParams(a);
    if (s.needsRequest) {
        const float target[3] = {s.target.x, s.target.y, s.target.z};
        // This merely files the request; Detour plans the path in update(), so there is nothing to
        // steer by until a later call.
        crowd_->requestMoveTarget(s.crowdIndex, static_cast<dtPolyRef>(s.targetRef), target);
        s.needsRequest = false;
        s.approach = false;
        return;
    }
    if (s.pending || !s.hasPath) return;

    const dtCrowdAgent* ag = crowd_->getAgent(s.crowdIndex);
    const float reach = approachDistance(a, dt);
    const float d = distance2d(ag->npos, s.pathEnd);
    // The approach steers by velocity alone and does not turn corners, so it waits until the end
    // is the one corner left and within reach.
    if (!s.approach) {
        if (ag->targetState != DT_CROWDAGENT_TARGET_VALID || ag->ncorners != 1 || !endInSight(*ag) ||
            d > reach)
            return;
        s.approach = true;
    } else if (d > 2.0f * reach + 0.5f) {
        // Pushed well away from the end (by others): plan the way back.
        const float target[3] = {s.target.x, s.target.y, s.target.z};
        // The limit lies well beyond `reach`, which keeps a small nudge from switching back and
        // forth between the two modes: a reach of 1.06 m gives 2.62 m.
        crowd_->requestMoveTarget(s.crowdIndex, static_cast<dtPolyRef>(s.targetRef), target);
        s.approach = false;
        return;
    }
    // Final approach: straight at the end, at full speed or braking to stop there.
    const float speed = std::max(0.0f, a.speed);
    float v = speed;
    // The speed from which braking at `acceleration` stops in the distance left: 0.25 m at 8 m/s^2
    // gives sqrt(4) = 2 m/s.
    if (a.autoBraking && a.acceleration > 0.0f)
        v = std::min(
            v, std::sqrt(2.0f * a.acceleration * std::max(0.0f, d - std::max(0.0f, a.stoppingDistance))));
    // Keeps one update from stepping past the end: 0.02 m left with a dt of 0.02 allows 1 m/s.
    v = std::min(v, d / dt);
    float vel[3] = {0.0f, 0.0f, 0.0f};
    // At the end itself there is no direction to divide out, and the velocity stays zero.
    if (d > 1e-6f) {
        vel[0] = (s.pathEnd.x - ag->npos[0]) / d * v;
        vel[2] = (s.pathEnd.z - ag->npos[2]) / d * v;
    }
    // Replaces the move target, so targetState is no longer VALID from here on. That is why
    // collect() accepts s.approach as well as `valid`.
    crowd_->requestMoveVelocity(s.crowdIndex, vel);
}

// Needs an agent with a crowd slot, after dtCrowd::update. The cheap lengths are tried first, and
// the whole path is measured just when arrival may depend on it.
void NavCrowd::collect(NavAgent& a, float dt) {
    NavAgent::State& s = a.state_;
    const dtCrowdAgent* ag = crowd_->getAgent(s.crowdIndex);
    if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) {
        fail(a, "no path could be found from here");
        return;
    }
    const bool valid = ag->targetState == DT_CROWDAGENT_TARGET_VALID;
    if (valid) {
        const float* end = ag->corridor.getTarget();
        s.pathEnd = glm::vec3(end[0], floorY_, end[2]);
        // For an unreachable target Detour ends the corridor at the nearest polygon it could
        // reach, so a last polygon other than the requested one means a partial path.
        s.partial = ag->corridor.getLastPoly() != static_cast<dtPolyRef>(s.targetRef);
        if (s.pending) {
            s.pending = false;
            s.hasPath = true;
        }
        s.stale = false;
    }
    glm::vec3 pos(ag->npos[0], floorY_, ag->npos[2]);
    s.velocity = glm::vec3(ag->vel[0], 0.0f, ag->vel[2]);
    s.remainingKnown = false;

    if (!s.pending && s.hasPath && (valid || s.approach)) {
        // Negative means not measured: the arrival test is then skipped and remainingKnown stays
        // false.
        float left = -1.0f;
        if (s.approach)
            left = distance2d(pos, s.pathEnd);
        else if (endInSight(*ag))
            left = cornerLength(*ag, pos);
        else if (a.stoppingDistance > 0.0f &&
                 cornerLength(*ag, pos) <= a.stoppingDistance + std::max(kArriveEpsilon, a.speed * dt))
            // The corners ahead are the start of the path, so a path longer
            // than them cannot end within reach; the whole length is then
            // measured only if someone asks (remainingDistance, the same value).
            left = pathLength(a);
        if (left >= 0.0f) {
            s.remaining = left;
            s.remainingKnown = true;
            const float step = std::max(kArriveEpsilon, a.speed * dt);
            // At speed 3.5 and a dt of 0.02 the step is 0.07 m. With stoppingDistance 1 the agent
            // arrives at 1.07 m and stays there; it is put on the end itself just when that is
            // within 0.07 m.
            if (left <= std::max(0.0f, a.stoppingDistance) + step) {
                if (left <= step) {
                    pos = s.pathEnd;
                    s.remaining = 0.0f;
                }
                s.arrived = true;
                s.velocity = glm::vec3(0.0f);
            }
        }
    }
    if (interval_ > 0.0f) {
        // Starts where the transform was last put, even if the previous glide did not get to its
        // end, so there is no jump.
        s.glideFrom = s.lastWritten;
        s.glideTo = pos;
        s.glided = 0.0f;
        // Done by the next update; the last stretch to the end (arrival puts
        // the agent on it, up to a step further) at walking pace instead.
        s.glideRate = distance2d(s.glideFrom, s.glideTo) / interval_;
        // With an interval of 0.1 s, a last segment of 0.7 m would go at 7 m/s; at speed 3.5 it is
        // held to that and takes 0.2 s. The glide then outlasts the crowd slot, and the lower
        // bound lets it finish even at speed 0.
        if (s.arrived) s.glideRate = std::min(s.glideRate, std::max(a.speed, kArriveEpsilon / interval_));
        s.gliding = true;
    } else {
        write(a, pos, s.velocity, dt);
    }
    // Comes last because `ag` points into the slot given back here. The remaining distance is
    // already set, so there is nothing to measure.
    if (s.arrived) leave(a, false);
}

void NavCrowd::glide(NavAgent& a, float dt) {
    NavAgent::State& s = a.state_;
    // Stopped, or moved by other code: the glide ends where it is.
    if (a.isStopped || distance2d(a.transform().position(), s.lastWritten) > kMovedTolerance) {
        s.gliding = false;
        return;
    }
    const glm::vec3 heading = s.glideTo - s.glideFrom;
    const float length = distance2d(s.glideFrom, s.glideTo);
    s.glided += s.glideRate * dt;
    // A segment without length is also finished here, ahead of the division by length below.
    if (s.glided >= length || length <= 0.0f) {
        write(a, s.glideTo, heading, dt);
        s.gliding = false;
        return;
    }
    write(a, s.glideFrom + heading * (s.glided / length), heading, dt);
}

// Position and lastWritten have to change together, or the next comparison would take our own
// write for a move by other code.
void NavCrowd::write(NavAgent& a, glm::vec3 position, glm::vec3 heading, float dt) {
    NavAgent::State& s = a.state_;
    Transform& t = a.transform();
    t.setPosition(position);
    s.lastWritten = position;
    if (!a.updateRotation) return;
    const glm::vec3 v = heading;
    // A heading shorter than 0.001 gives no dependable direction, so the agent keeps facing as it
    // did, as when it has just arrived.
    if (v.x * v.x + v.z * v.z < 1e-6f) return;
    const glm::vec3 f = t.forward();
    const float current = std::atan2(f.x, f.z);
    const float wanted = std::atan2(v.x, v.z);
    // Picks the shorter way round: from 170 to -170 degrees the difference of -340 becomes +20. At
    // 120 degrees per second and a dt of 0.02, the clamp below allows 2.4 of them.
    float turn = std::remainder(wanted - current, 2.0f * glm::pi<float>());
    const float most = glm::radians(std::max(0.0f, a.angularSpeed)) * dt;
    turn = std::clamp(turn, -most, most);
    // Built from the yaw alone, so a pitch or roll that the transform had is lost.
    t.setRotation(glm::angleAxis(current + turn, glm::vec3(0.0f, 1.0f, 0.0f)));
}

void NavCrowd::step(float dt) {
    // Written as a negation so that a NaN dt is turned away as well.
    if (!crowd_ || !(dt > 0.0f)) return;
    sinceUpdate_ += dt;
    // The small allowance absorbs rounding in the sum, so that six steps of 1/60 s count as 0.1 s.
    if (interval_ <= 0.0f || sinceUpdate_ + 1e-5f >= interval_) {
        // The crowd gets all the time gathered, not the bare interval: steps of 0.04 s with an
        // interval of 0.1 s update it with 0.12 s, and nothing is carried over.
        const float crowdDt = sinceUpdate_;
        sinceUpdate_ = 0.0f;
        // All agents are prepared before the one update, so that avoidance in it works with the
        // current requests and members of the crowd.
        for (NavAgent* a : agents_)
            prepare(*a, crowdDt);
        if (walking_ > 0) {
            crowd_->update(crowdDt, nullptr);
            for (NavAgent* a : agents_)
                if (a->state_.crowdIndex >= 0) collect(*a, crowdDt);
        }
    }
    // Runs after collect(), so a new segment is already walked in the frame that made it. It goes
    // by the gliding flag, since an arrived agent has left the crowd.
    if (interval_ > 0.0f)
        for (NavAgent* a : agents_)
            if (a->state_.gliding) glide(*a, dt);
}

} // namespace engine
