#include "nav_planner.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_surface.h"

namespace {

constexpr int kMaxPolys = 512;
constexpr int kMaxCorners = 128;
constexpr int kSearchNodes = 2048;

// The one enabled, built surface whose floor lies under `to`; else the first built one.
engine::NavSurface* surfaceFor(const std::vector<engine::WeakRef<engine::NavSurface>>& all, glm::vec3 to) {
    engine::NavSurface* first = nullptr;
    for (engine::NavSurface* s : all) {
        if (!s || !s->isActiveAndEnabled() || !s->build()) continue;
        glm::vec3 onMesh;
        if (s->samplePosition(to, s->activeSettings().searchRadius, onMesh)) return s;
        if (!first) first = s;
    }
    return first;
}

} // namespace

void NavPlanner::QueryDeleter::operator()(dtNavMeshQuery* q) const {
    dtFreeNavMeshQuery(q);
}

bool NavPlanner::plan(engine::World& world, glm::vec3 from, glm::vec3 to, std::vector<glm::vec3>& corners,
                      std::string& error) {
    used_ = "straight";
    // The surfaces are scene objects made with the scene: look them up again only once one is gone.
    bool stale = surfaces_.empty();
    for (engine::NavSurface* s : surfaces_)
        stale = stale || !s;
    if (stale) {
        std::vector<engine::NavSurface*> found;
        for (engine::GameObject* root : world.roots())
            root->getComponentsInChildren(found, true);
        surfaces_.assign(found.begin(), found.end());
    }
    engine::NavSurface* surface = surfaceFor(surfaces_, to);
    if (!surface || !surface->navMesh()) return straight_.plan(world, from, to, corners, error);

    // One query for every plan: init points it at the mesh of the moment and
    // keeps its node pools, so a plan allocates nothing.
    if (!query_) query_.reset(dtAllocNavMeshQuery());
    dtNavMeshQuery* query = query_.get();
    if (!query || dtStatusFailed(query->init(surface->navMesh(), kSearchNodes))) {
        error = "the navmesh of " + surface->gameObject().path() + " cannot be searched";
        return false;
    }
    const float y = surface->floorHeight();
    const float reach = surface->activeSettings().searchRadius;
    const float extents[3] = {reach, 2.0f, reach};
    dtQueryFilter filter;
    const float start[3] = {from.x, y, from.z};
    const float goal[3] = {to.x, y, to.z};
    dtPolyRef startRef = 0, goalRef = 0;
    float startPoint[3], goalPoint[3];
    if (dtStatusFailed(query->findNearestPoly(start, extents, &filter, &startRef, startPoint)) || !startRef) {
        error = "the player is off the navmesh of " + surface->gameObject().path();
        return false;
    }
    if (dtStatusFailed(query->findNearestPoly(goal, extents, &filter, &goalRef, goalPoint)) || !goalRef) {
        error = "the target is farther than " + std::to_string(reach) + " from the navmesh of " +
                surface->gameObject().path();
        return false;
    }
    dtPolyRef polys[kMaxPolys];
    int polyCount = 0;
    if (dtStatusFailed(query->findPath(startRef, goalRef, startPoint, goalPoint, &filter, polys, &polyCount,
                                       kMaxPolys)) ||
        polyCount == 0) {
        error = "no path on the navmesh of " + surface->gameObject().path();
        return false;
    }
    // A goal that cannot be reached: walk to the nearest point of the last polygon.
    if (polys[polyCount - 1] != goalRef)
        query->closestPointOnPoly(polys[polyCount - 1], goalPoint, goalPoint, nullptr);
    float straight[kMaxCorners * 3];
    int count = 0;
    if (dtStatusFailed(query->findStraightPath(startPoint, goalPoint, polys, polyCount, straight, nullptr,
                                               nullptr, &count, kMaxCorners)) ||
        count == 0) {
        error = "no path on the navmesh of " + surface->gameObject().path();
        return false;
    }
    corners.clear();
    // The first corner is where the search started: the player is there already.
    for (int i = 1; i < count; ++i)
        corners.emplace_back(straight[i * 3], y, straight[i * 3 + 2]);
    // The last step goes to the spot itself when it lies just off the mesh
    // (within the margin the mesh keeps from furniture); one farther off, inside
    // furniture or an unreachable room, leaves the way ending short of it.
    const float offMesh = std::hypot(goalPoint[0] - to.x, goalPoint[2] - to.z);
    if (polys[polyCount - 1] == goalRef && offMesh <= surface->activeSettings().agentRadius + 0.1f) {
        if (corners.empty())
            corners.push_back(to);
        else
            corners.back() = to;
    }
    if (corners.empty()) corners.emplace_back(goalPoint[0], y, goalPoint[2]);
    used_ = "navmesh";
    return true;
}
