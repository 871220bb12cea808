#pragma once
// Floor plan to Detour navmesh, with Recast. The floor is flat: a union of
// convex footprints at one height. Obstacles are footprints seen from above
// (rotated boxes, circles) carved out of it; the walkable area then shrinks by
// the agent radius around every carved cell and along the floor's edge, so an
// agent's centre on the mesh keeps its body clear of walls and furniture.
//
// The mesh is cut into square tiles fixed in the world. A tile depends only on
// the footprints that reach into it (and a border the agent radius wide), so a
// rebuild given the tiles of the last one builds again only the tiles whose
// footprints changed and copies the rest: a table bought in one corner costs
// one or two tiles, not the salon.
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/navigation/nav_settings.h"

class dtNavMesh;

namespace engine {

// A footprint on the floor in world x-z (glm y is world z): a convex polygon
// when count > 0, otherwise a circle.
struct NavFootprint {
    static constexpr int kMaxPoints = 8;
    glm::vec2 points[kMaxPoints]{};
    int count = 0;
    glm::vec2 center{0.0f};
    float radius = 0.0f;
};

struct NavMeshInput {
    float floorY = 0.0f;
    std::vector<NavFootprint> floors;    // walkable, polygons only
    std::vector<NavFootprint> obstacles; // carved out
};

// The tiles of the last build with what each was built from. Owned by one
// surface; used by one build at a time.
struct NavTileCache {
    struct Tile {
        int x = 0;
        int y = 0;
        std::vector<NavFootprint> floors;
        std::vector<NavFootprint> obstacles;
        std::vector<unsigned char> data; // Detour tile data; empty: nothing walkable
        int polygons = 0;
        int vertices = 0;
    };
    NavBuildSettings settings;
    float floorY = 0.0f;
    std::vector<Tile> tiles;
    void clear() { tiles.clear(); }
};

// Cells along one side of a tile.
constexpr int kNavTileCells = 48;

struct NavMeshDeleter {
    void operator()(dtNavMesh* mesh) const;
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

struct NavMeshResult {
    NavMeshPtr mesh;   // null when the build failed
    std::string error; // why, when it failed
    int polygons = 0;
    int vertices = 0;
    int gridWidth = 0;   // cells along x
    int gridHeight = 0;  // cells along z
    int tilesBuilt = 0;  // run through Recast in this build
    int tilesReused = 0; // copied from the cache
};

// Settings are assumed checked (checkNavBuildSettings). With a cache, tiles
// built from the same footprints last time are reused and the cache then holds
// this build's tiles; the mesh is the same either way.
NavMeshResult buildNavMesh(const NavMeshInput& input, const NavBuildSettings& settings,
                           NavTileCache* cache = nullptr);

} // namespace engine
