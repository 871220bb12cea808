/*
 * Turns floor and obstacle footprints into a Detour navmesh, one square tile at a time.
 * buildNavMesh converts the settings to voxels, walks the tile grid over the floor's bounds and
 * gives each tile the footprints that reach its padded box. A tile whose footprints match the
 * cached ones is copied; otherwise buildTile runs Recast and Detour on it. The tiles' bytes are
 * then loaded into one dtNavMesh. The cache is only read until every tile has loaded and is
 * replaced at the very end, so a failed build leaves it as it was.
 */
#include "engine/navigation/nav_mesh_builder.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

// The mesh comes from dtAllocNavMesh, so it has to go back through Detour's allocator; a plain
// delete would not match.
void NavMeshDeleter::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}

namespace {

// Recast's intermediate products, freed on every way out.
struct RecastData {
    // Any of these may come back null. The destructor still runs over all five, which works
    // because Recast's free functions accept null.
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
// Detour's 32-bit polygon references: tile and polygon bits share 22.
constexpr int kRefBits = 22;

// Compares floats exactly, so the smallest move of a footprint makes its tile build again. Points
// past count are ignored.
bool sameFootprint(const NavFootprint& a, const NavFootprint& b) {
    if (a.count != b.count || a.center != b.center || a.radius != b.radius) return false;
    for (int i = 0; i < a.count; ++i)
        if (a.points[i] != b.points[i]) return false;
    return true;
}

// Compares in list order: the same footprints in another order count as a change, which costs a
// rebuild but never reuses a wrong tile.
bool sameFootprints(const std::vector<NavFootprint>& a, const std::vector<NavFootprint>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!sameFootprint(a[i], b[i])) return false;
    return true;
}

// Tests the footprint's axis-aligned bounds against a tile's padded box, with glm y against world
// z (index 2). Touching counts: along x, a circle at 5 with radius 1 spans 4 to 6 and reaches a
// box that ends at 4. A slanted shape may pass without really entering the box, which only lists a
// footprint that changes nothing there.
bool reaches(const NavFootprint& f, const float bmin[3], const float bmax[3]) {
    glm::vec2 lo = f.center - glm::vec2(f.radius);
    glm::vec2 hi = f.center + glm::vec2(f.radius);
    if (f.count > 0) {
        lo = hi = f.points[0];
        for (int i = 1; i < f.count; ++i) {
            lo = glm::min(lo, f.points[i]);
            hi = glm::max(hi, f.points[i]);
        }
    }
    return lo.x <= bmax[0] && hi.x >= bmin[0] && lo.y <= bmax[2] && hi.y >= bmin[2];
}

// One copy serves all tiles of a build; buildNavMesh rewrites only the bounds in cfg between
// tiles.
struct TileConfig {
    rcConfig cfg{};
    float floorY = 0.0f;
};

// One tile through Recast and Detour. False with `error` set when a step
// failed; true with empty data when nothing in the tile is walkable.
bool buildTile(const std::vector<NavFootprint>& floors, const std::vector<NavFootprint>& obstacles,
               const TileConfig& tc, const NavBuildSettings& s, int tx, int ty, NavTileCache::Tile& tile,
               std::string& error) {
    const rcConfig& cfg = tc.cfg;
    // False turns Recast's logging and timers off; failures are told through `error` instead.
    rcContext ctx(false);
    RecastData rc;
    if (!rc.allocated()) {
        error = "out of memory";
        return false;
    }
    if (!rcCreateHeightfield(&ctx, *rc.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        error = "Recast could not make the height field";
        return false;
    }

    // 1. The floor: each convex footprint as a triangle fan at the floor's height.
    std::vector<float> verts;
    std::vector<int> tris;
    for (const NavFootprint& f : floors) {
        if (f.count < 3) continue;
        const int base = static_cast<int>(verts.size() / 3);
        for (int i = 0; i < f.count; ++i) {
            verts.push_back(f.points[i].x);
            verts.push_back(tc.floorY);
            verts.push_back(f.points[i].y);
        }
        // A polygon of n points gives n - 2 triangles around its first point: four points from
        // base 0 give 0,1,2 and 0,2,3. The fan covers the shape exactly only because it is convex.
        for (int i = 1; i + 1 < f.count; ++i) {
            tris.push_back(base);
            tris.push_back(base + i);
            tris.push_back(base + i + 1);
        }
    }
    const int triCount = static_cast<int>(tris.size() / 3);
    // Triangles are marked walkable outright, not by their slope, so the winding of a footprint's
    // points does not matter.
    std::vector<unsigned char> areas(static_cast<size_t>(triCount), RC_WALKABLE_AREA);
    if (!rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(verts.size() / 3), tris.data(),
                              areas.data(), triCount, *rc.solid, cfg.walkableClimb) ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *rc.solid, *rc.compact)) {
        error = "Recast could not rasterise the floor";
        return false;
    }

    // 2. Obstacles become holes before the erosion, so it keeps the agent
    //    radius around them as well as along the floor's edge.
    const float low = tc.floorY - 1.0f;
    // The marked range only has to enclose the floor's spans, which lie at about floorY, so an
    // obstacle's own height plays no part.
    const float high = tc.floorY + 1000.0f;
    for (const NavFootprint& o : obstacles) {
        if (o.count >= 3) {
            // Sized by kMaxPoints, so count must stay within it.
            float poly[NavFootprint::kMaxPoints * 3];
            for (int i = 0; i < o.count; ++i) {
                poly[i * 3 + 0] = o.points[i].x;
                poly[i * 3 + 1] = tc.floorY;
                poly[i * 3 + 2] = o.points[i].y;
            }
            rcMarkConvexPolyArea(&ctx, poly, o.count, low, high, RC_NULL_AREA, *rc.compact);
        } else if (o.count == 0 && o.radius > 0.0f) {
            // Recast takes the centre of the cylinder's base, hence low; the height then carries
            // it up to high.
            const float pos[3] = {o.center.x, low, o.center.y};
            rcMarkCylinderArea(&ctx, pos, o.radius, high - low, RC_NULL_AREA, *rc.compact);
        }
    }
    // The radius is in cells here. Erosion also eats inwards from the edge of the grid, which the
    // border around the tile absorbs.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *rc.compact)) {
        error = "Recast could not keep the agent radius off the edges";
        return false;
    }

    // 3. Regions (watershed: the best polygons for open rooms), outlines, polygons.
    if (!rcBuildDistanceField(&ctx, *rc.compact) ||
        !rcBuildRegions(&ctx, *rc.compact, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea) ||
        !rcBuildContours(&ctx, *rc.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *rc.contours) ||
        !rcBuildPolyMesh(&ctx, *rc.contours, cfg.maxVertsPerPoly, *rc.polys)) {
        error = "Recast could not make polygons of the floor";
        return false;
    }
    // An obstacle may cover the whole tile. That is a success with empty data, and it has to leave
    // here because Detour refuses to make a tile without polygons.
    if (rc.polys->npolys == 0) return true;
    if (!rcBuildPolyMeshDetail(&ctx, *rc.polys, *rc.compact, cfg.detailSampleDist, cfg.detailSampleMaxError,
                               *rc.detail)) {
        error = "Recast could not make the detail mesh";
        return false;
    }
    // Recast leaves the flags at 0, and a Detour filter passes only polygons that share a flag
    // with it, so without this no path could be found.
    for (int i = 0; i < rc.polys->npolys; ++i) {
        rc.polys->areas[i] = 0;
        rc.polys->flags[i] = kWalkFlag;
    }

    // 4. The Detour tile.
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
    // These three are in world units, unlike the voxel counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.maxClimb;
    params.tileX = tx;
    params.tileY = ty;
    params.tileLayer = 0;
    // Recast has already taken the border off these bounds, so they are the tile proper and
    // neighbouring tiles meet edge to edge.
    rcVcopy(params.bmin, rc.polys->bmin);
    rcVcopy(params.bmax, rc.polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        error = "Detour could not make the navmesh data of tile " + std::to_string(tx) + ", " +
                std::to_string(ty) + " (" + std::to_string(rc.polys->nverts) + " vertices; at most 65535)";
        return false;
    }
    // Copied into the tile's own vector so that the cache can keep it; Detour's buffer goes back
    // through dtFree, the match of its allocation.
    tile.data.assign(data, data + size);
    dtFree(data);
    tile.polygons = rc.polys->npolys;
    tile.vertices = rc.polys->nverts;
    return true;
}

} // namespace

NavMeshResult buildNavMesh(const NavMeshInput& in, const NavBuildSettings& s, NavTileCache* cache) {
    NavMeshResult out;
    if (in.floors.empty()) {
        out.error = "there is no floor (give the NavSurface a size, or put NavFloor boxes under it)";
        return out;
    }

    // The x and z bounds start inverted, so the first point sets both ends.
    float bmin[3] = {INFINITY, in.floorY - 1.0f, INFINITY};
    float bmax[3] = {-INFINITY, in.floorY + s.agentHeight + 1.0f, -INFINITY};
    for (const NavFootprint& f : in.floors)
        for (int i = 0; i < f.count; ++i) {
            bmin[0] = std::min(bmin[0], f.points[i].x);
            bmin[2] = std::min(bmin[2], f.points[i].y);
            bmax[0] = std::max(bmax[0], f.points[i].x);
            bmax[2] = std::max(bmax[2], f.points[i].y);
        }
    // Also catches floors without a single point: the bounds are then still inverted, and
    // infinities must not reach the integer conversions below.
    if (!(bmax[0] > bmin[0]) || !(bmax[2] > bmin[2])) {
        out.error = "the floor has no area";
        return out;
    }

    TileConfig tc;
    tc.floorY = in.floorY;
    rcConfig& cfg = tc.cfg;
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = 45.0f;
    // Height and radius round up and climb rounds down, so rounding never lets an agent through
    // where it does not fit. A radius of 0.4 is 4 cells at cellSize 0.1; at 0.3 it is 1.33, which
    // becomes 2 cells or 0.6 m. Recast needs a height of at least 3.
    cfg.walkableHeight = std::max(3, static_cast<int>(std::ceil(s.agentHeight / cfg.ch)));
    cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = s.maxEdgeError;
    // Areas divide by the area of one cell: 4 square metres at cellSize 0.1 are about 400 cells.
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = static_cast<int>(s.mergeRegionArea / (cfg.cs * cfg.cs));
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    // Height samples every six cells, as in Recast's own demo; on a flat floor
    // they add few triangles.
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    // The border lets a tile see the obstacles and floor edges its erosion
    // needs from its neighbours, so tiles meet where they should.
    cfg.tileSize = kNavTileCells;
    cfg.borderSize = cfg.walkableRadius + 3;
    // With a radius of 4 cells the border is 7, so each tile is voxelised as 48 + 14 = 62 cells a
    // side.
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;

    int wholeW = 0;
    int wholeH = 0;
    rcCalcGridSize(bmin, bmax, cfg.cs, &wholeW, &wholeH);
    out.gridWidth = wholeW;
    out.gridHeight = wholeH;
    // The limit applies to the bounding rectangle, so the gap between two distant floor boxes
    // counts as well.
    if (static_cast<long>(wholeW) * wholeH > kMaxCells) {
        out.error = "the floor is " + std::to_string(wholeW) + " x " + std::to_string(wholeH) +
                    " cells, more than " + std::to_string(kMaxCells) + "; use a larger cellSize";
        return out;
    }

    // Tiles sit on a grid fixed at the world's origin, so the same place is
    // the same tile in every build whatever the floor's extent.
    const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
    // Rounding down matters left of the origin: with tiles 4.8 wide, x = -1 belongs to tile -1 and
    // x = 1 to tile 0, while a bare cast would put both in 0.
    const int tx0 = static_cast<int>(std::floor(bmin[0] / tileWorld));
    const int ty0 = static_cast<int>(std::floor(bmin[2] / tileWorld));
    const int tx1 = static_cast<int>(std::floor(bmax[0] / tileWorld));
    const int ty1 = static_cast<int>(std::floor(bmax[2] / tileWorld));

    // Compares every setting, the crowd's included, so a new maxAgents also makes all tiles build
    // again.
    const bool reusable = cache && cache->settings == s && cache->floorY == in.floorY;
    std::vector<NavTileCache::Tile> tiles;
    tiles.reserve(static_cast<size_t>((tx1 - tx0 + 1) * (ty1 - ty0 + 1)));
    const float pad = static_cast<float>(cfg.borderSize) * cfg.cs;
    int maxPolys = 1;
    for (int ty = ty0; ty <= ty1; ++ty)
        for (int tx = tx0; tx <= tx1; ++tx) {
            NavTileCache::Tile tile;
            tile.x = tx;
            tile.y = ty;
            // At the default settings tile 0 covers 0 to 4.8 and its padded box -0.7 to 5.5.
            cfg.bmin[0] = static_cast<float>(tx) * tileWorld - pad;
            cfg.bmin[1] = bmin[1];
            cfg.bmin[2] = static_cast<float>(ty) * tileWorld - pad;
            cfg.bmax[0] = static_cast<float>(tx + 1) * tileWorld + pad;
            cfg.bmax[1] = bmax[1];
            cfg.bmax[2] = static_cast<float>(ty + 1) * tileWorld + pad;
            for (const NavFootprint& f : in.floors)
                if (f.count >= 3 && reaches(f, cfg.bmin, cfg.bmax)) tile.floors.push_back(f);
            if (tile.floors.empty()) continue;
            for (const NavFootprint& o : in.obstacles)
                if (reaches(o, cfg.bmin, cfg.bmax)) tile.obstacles.push_back(o);

            const NavTileCache::Tile* old = nullptr;
            if (reusable)
                for (const NavTileCache::Tile& t : cache->tiles)
                    if (t.x == tx && t.y == ty) {
                        old = &t;
                        break;
                    }
            if (old && sameFootprints(old->floors, tile.floors) &&
                sameFootprints(old->obstacles, tile.obstacles)) {
                // Copied rather than moved, since a later tile can still fail and the cache must
                // then be whole.
                tile.data = old->data;
                tile.polygons = old->polygons;
                tile.vertices = old->vertices;
                ++out.tilesReused;
            } else {
                if (!buildTile(tile.floors, tile.obstacles, tc, s, tx, ty, tile, out.error)) return out;
                ++out.tilesBuilt;
            }
            maxPolys = std::max(maxPolys, tile.polygons);
            out.polygons += tile.polygons;
            out.vertices += tile.vertices;
            // Tiles that came out empty are kept too, so the cache spares them another run through
            // Recast.
            tiles.push_back(std::move(tile));
        }
    if (out.polygons == 0) {
        out.error = "nothing is walkable once the obstacles and agentRadius (" +
                    std::to_string(s.agentRadius) + ") are taken off the floor";
        return out;
    }

    dtNavMeshParams params{};
    // Detour finds the tile of a point from this origin and the tile width, so both must agree
    // with the grid that gave tx and ty.
    params.orig[0] = 0.0f;
    params.orig[1] = bmin[1];
    params.orig[2] = 0.0f;
    params.tileWidth = tileWorld;
    params.tileHeight = tileWorld;
    params.maxTiles = static_cast<int>(tiles.size());
    params.maxPolys = maxPolys;
    // Both counts round up to a power of two, as Detour does itself: 40 tiles take 6 bits (64) and
    // 100 polygons take 7 (128), 13 in all. The bits left over hold the salt that tells a stale
    // reference from a current one.
    const int refBits = dtIlog2(dtNextPow2(static_cast<unsigned>(params.maxTiles))) +
                        dtIlog2(dtNextPow2(static_cast<unsigned>(params.maxPolys)));
    if (refBits > kRefBits) {
        out.error = "the navmesh has " + std::to_string(params.maxTiles) + " tiles of up to " +
                    std::to_string(maxPolys) +
                    " polygons, more than Detour can number; use a larger cellSize";
        return out;
    }
    NavMeshPtr mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(&params))) {
        out.error = "Detour could not make the navmesh";
        return out;
    }
    for (const NavTileCache::Tile& t : tiles) {
        if (t.data.empty()) continue;
        const int size = static_cast<int>(t.data.size());
        // The mesh needs a copy of its own: with DT_TILE_FREE_DATA it later frees the block with
        // dtFree, and Detour writes links between polygons into it, which must not reach the
        // cached bytes.
        auto* data = static_cast<unsigned char*>(dtAlloc(t.data.size(), DT_ALLOC_PERM));
        if (!data) {
            out.error = "out of memory";
            return out;
        }
        std::memcpy(data, t.data.data(), t.data.size());
        if (dtStatusFailed(mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
            // The mesh takes ownership only when addTile succeeds; tiles added earlier go with the
            // mesh.
            dtFree(data);
            out.error = "Detour could not load tile " + std::to_string(t.x) + ", " + std::to_string(t.y);
            return out;
        }
    }
    out.mesh = std::move(mesh);
    if (cache) {
        cache->settings = s;
        cache->floorY = in.floorY;
        // Replaces the whole list, so tiles the floor no longer touches drop out of the cache.
        cache->tiles = std::move(tiles);
    }
    return out;
}

} // namespace engine
