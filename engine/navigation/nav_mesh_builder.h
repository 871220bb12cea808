#pragma once
// Floor plan to Detour navmesh, with Recast. The floor is flat: a union of
// convex footprints at one height. Obstacles are footprints seen from above
// (rotated boxes, circles) carved out of it; the walkable area then shrinks by
// the agent radius around every carved cell and along the floor's edge, so an
// agent's centre on the mesh keeps its body clear of walls and furniture. The
// result is one Detour tile of convex polygons with a BV tree.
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

struct NavMeshDeleter {
    void operator()(dtNavMesh* mesh) const;
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

struct NavMeshResult {
    NavMeshPtr mesh;   // null when the build failed
    std::string error; // why, when it failed
    int polygons = 0;
    int vertices = 0;
    int gridWidth = 0;  // cells along x
    int gridHeight = 0; // cells along z
};

// Settings are assumed checked (checkNavBuildSettings).
NavMeshResult buildNavMesh(const NavMeshInput& input, const NavBuildSettings& settings);

} // namespace engine
