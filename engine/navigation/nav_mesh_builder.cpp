#include "engine/navigation/nav_mesh_builder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>

namespace engine {

void NavMeshDeleter::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}

namespace {

// Recast's intermediate products, freed on every way out.
struct RecastData {
    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* compact = rcAllocCompactHeightfield();
    rcContourSet* contours = rcAllocContourSet();
    rcPolyMesh* polys = rcAllocPolyMesh();
    rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
    ~RecastData() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polys);
        rcFreePolyMeshDetail(detail);
    }
    bool allocated() const { return solid && compact && contours && polys && detail; }
};

// Cells of the voxel grid we accept: a salon at 0.1 is 72,000.
constexpr long kMaxCells = 4'000'000;
// Every polygon is walkable ground; the crowd's filter includes this flag.
constexpr unsigned short kWalkFlag = 1;

} // namespace

NavMeshResult buildNavMesh(const NavMeshInput& in, const NavBuildSettings& s) {
    NavMeshResult out;
    if (in.floors.empty()) {
        out.error = "there is no floor (give the NavSurface a size, or put NavFloor boxes under it)";
        return out;
    }

    float bmin[3] = {INFINITY, in.floorY - 1.0f, INFINITY};
    float bmax[3] = {-INFINITY, in.floorY + s.agentHeight + 1.0f, -INFINITY};
    for (const NavFootprint& f : in.floors)
        for (int i = 0; i < f.count; ++i) {
            bmin[0] = std::min(bmin[0], f.points[i].x);
            bmin[2] = std::min(bmin[2], f.points[i].y);
            bmax[0] = std::max(bmax[0], f.points[i].x);
            bmax[2] = std::max(bmax[2], f.points[i].y);
        }
    if (!(bmax[0] > bmin[0]) || !(bmax[2] > bmin[2])) {
        out.error = "the floor has no area";
        return out;
    }

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = 45.0f;
    cfg.walkableHeight = std::max(3, static_cast<int>(std::ceil(s.agentHeight / cfg.ch)));
    cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = s.maxEdgeError;
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = static_cast<int>(s.mergeRegionArea / (cfg.cs * cfg.cs));
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    // Height samples every six cells, as in Recast's own demo; on a flat floor
    // they add few triangles.
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    out.gridWidth = cfg.width;
    out.gridHeight = cfg.height;
    if (static_cast<long>(cfg.width) * cfg.height > kMaxCells) {
        out.error = "the floor is " + std::to_string(cfg.width) + " x " + std::to_string(cfg.height) +
                    " cells, more than " + std::to_string(kMaxCells) + "; use a larger cellSize";
        return out;
    }

    rcContext ctx(false);
    RecastData rc;
    if (!rc.allocated()) {
        out.error = "out of memory";
        return out;
    }
    if (!rcCreateHeightfield(&ctx, *rc.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        out.error = "Recast could not make the height field";
        return out;
    }

    // 1. The floor: each convex footprint as a triangle fan at the floor's height.
    std::vector<float> verts;
    std::vector<int> tris;
    for (const NavFootprint& f : in.floors) {
        if (f.count < 3) continue;
        const int base = static_cast<int>(verts.size() / 3);
        for (int i = 0; i < f.count; ++i) {
            verts.push_back(f.points[i].x);
            verts.push_back(in.floorY);
            verts.push_back(f.points[i].y);
        }
        for (int i = 1; i + 1 < f.count; ++i) {
            tris.push_back(base);
            tris.push_back(base + i);
            tris.push_back(base + i + 1);
        }
    }
    const int triCount = static_cast<int>(tris.size() / 3);
    std::vector<unsigned char> areas(static_cast<size_t>(triCount), RC_WALKABLE_AREA);
    if (!rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(verts.size() / 3), tris.data(),
                              areas.data(), triCount, *rc.solid, cfg.walkableClimb) ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *rc.solid, *rc.compact)) {
        out.error = "Recast could not rasterise the floor";
        return out;
    }

    // 2. Obstacles become holes before the erosion, so it keeps the agent
    //    radius around them as well as along the floor's edge.
    const float low = in.floorY - 1.0f;
    const float high = in.floorY + 1000.0f;
    for (const NavFootprint& o : in.obstacles) {
        if (o.count >= 3) {
            float poly[NavFootprint::kMaxPoints * 3];
            for (int i = 0; i < o.count; ++i) {
                poly[i * 3 + 0] = o.points[i].x;
                poly[i * 3 + 1] = in.floorY;
                poly[i * 3 + 2] = o.points[i].y;
            }
            rcMarkConvexPolyArea(&ctx, poly, o.count, low, high, RC_NULL_AREA, *rc.compact);
        } else if (o.count == 0 && o.radius > 0.0f) {
            const float pos[3] = {o.center.x, low, o.center.y};
            rcMarkCylinderArea(&ctx, pos, o.radius, high - low, RC_NULL_AREA, *rc.compact);
        }
    }
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *rc.compact)) {
        out.error = "Recast could not keep the agent radius off the edges";
        return out;
    }

    // 3. Regions (watershed: the best polygons for open rooms), outlines, polygons.
    if (!rcBuildDistanceField(&ctx, *rc.compact) ||
        !rcBuildRegions(&ctx, *rc.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea) ||
        !rcBuildContours(&ctx, *rc.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *rc.contours) ||
        !rcBuildPolyMesh(&ctx, *rc.contours, cfg.maxVertsPerPoly, *rc.polys)) {
        out.error = "Recast could not make polygons of the floor";
        return out;
    }
    if (rc.polys->npolys == 0) {
        out.error = "nothing is walkable once the obstacles and agentRadius (" +
                    std::to_string(s.agentRadius) + ") are taken off the floor";
        return out;
    }
    if (!rcBuildPolyMeshDetail(&ctx, *rc.polys, *rc.compact, cfg.detailSampleDist, cfg.detailSampleMaxError,
                               *rc.detail)) {
        out.error = "Recast could not make the detail mesh";
        return out;
    }
    for (int i = 0; i < rc.polys->npolys; ++i) {
        rc.polys->areas[i] = 0;
        rc.polys->flags[i] = kWalkFlag;
    }

    // 4. One Detour tile.
    dtNavMeshCreateParams params{};
    params.verts = rc.polys->verts;
    params.vertCount = rc.polys->nverts;
    params.polys = rc.polys->polys;
    params.polyAreas = rc.polys->areas;
    params.polyFlags = rc.polys->flags;
    params.polyCount = rc.polys->npolys;
    params.nvp = rc.polys->nvp;
    params.detailMeshes = rc.detail->meshes;
    params.detailVerts = rc.detail->verts;
    params.detailVertsCount = rc.detail->nverts;
    params.detailTris = rc.detail->tris;
    params.detailTriCount = rc.detail->ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.maxClimb;
    rcVcopy(params.bmin, rc.polys->bmin);
    rcVcopy(params.bmax, rc.polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        out.error = "Detour could not make the navmesh data (" + std::to_string(rc.polys->nverts) +
                    " vertices; at most 65535)";
        return out;
    }
    NavMeshPtr mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        out.error = "Detour could not load the navmesh";
        return out;
    }
    out.mesh = std::move(mesh);
    out.polygons = rc.polys->npolys;
    out.vertices = rc.polys->nverts;
    return out;
}

} // namespace engine
