// The navmesh is built in tiles fixed in the world; a rebuild given the last
// build's tiles runs Recast only where the footprints changed, and the mesh it
// gives is the one a build from nothing gives.
#include <gtest/gtest.h>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstring>
#include <vector>

#include "engine/navigation/nav_mesh_builder.h"

namespace {

using engine::NavFootprint;
using engine::NavMeshInput;
using engine::NavTileCache;

NavFootprint box(glm::vec2 lo, glm::vec2 hi) {
    NavFootprint f;
    f.points[0] = {lo.x, lo.y};
    f.points[1] = {lo.x, hi.y};
    f.points[2] = {hi.x, hi.y};
    f.points[3] = {hi.x, lo.y};
    f.count = 4;
    return f;
}

NavFootprint circle(glm::vec2 c, float r) {
    NavFootprint f;
    f.center = c;
    f.radius = r;
    return f;
}

// A salon-sized room, 20 x 16 m, with a few pieces of furniture.
NavMeshInput room() {
    NavMeshInput in;
    in.floors.push_back(box({-10, -8}, {10, 8}));
    in.obstacles.push_back(box({-6, -5}, {-5, -4}));
    in.obstacles.push_back(circle({4, 3}, 0.5f));
    return in;
}

// Every tile's bytes, in the order of their grid places.
std::vector<std::vector<unsigned char>> tileBytes(const dtNavMesh& mesh) {
    std::vector<std::vector<unsigned char>> out;
    const dtNavMesh& m = mesh;
    for (int i = 0; i < m.getMaxTiles(); ++i) {
        const dtMeshTile* t = m.getTile(i);
        if (!t || !t->header) continue;
        out.emplace_back(t->data, t->data + t->dataSize);
    }
    return out;
}

TEST(NavTiles, ARebuildRunsOnlyTheTilesTheChangeReaches) {
    const engine::NavBuildSettings s;
    NavTileCache cache;
    NavMeshInput in = room();
    const auto first = engine::buildNavMesh(in, s, &cache);
    ASSERT_TRUE(first.mesh) << first.error;
    EXPECT_EQ(first.tilesReused, 0);
    EXPECT_GT(first.tilesBuilt, 8) << "a 20 x 16 m room is many tiles";

    // Nothing changed: nothing is built.
    const auto same = engine::buildNavMesh(in, s, &cache);
    ASSERT_TRUE(same.mesh) << same.error;
    EXPECT_EQ(same.tilesBuilt, 0);
    EXPECT_EQ(same.tilesReused, first.tilesBuilt);
    EXPECT_EQ(same.polygons, first.polygons);

    // A chair well inside one tile touches that tile alone (with the border,
    // at most its neighbours when it sits near an edge).
    in.obstacles.push_back(box({2.5f, -2.5f}, {3.0f, -2.0f}));
    const auto chair = engine::buildNavMesh(in, s, &cache);
    ASSERT_TRUE(chair.mesh) << chair.error;
    EXPECT_GE(chair.tilesBuilt, 1);
    EXPECT_LE(chair.tilesBuilt, 4);
    EXPECT_EQ(chair.tilesBuilt + chair.tilesReused, first.tilesBuilt);

    // What was reused is what a build from nothing makes, byte for byte.
    const auto fresh = engine::buildNavMesh(in, s);
    ASSERT_TRUE(fresh.mesh) << fresh.error;
    EXPECT_EQ(fresh.tilesReused, 0);
    EXPECT_EQ(tileBytes(*chair.mesh), tileBytes(*fresh.mesh));
}

TEST(NavTiles, OtherSettingsOrAnotherFloorHeightBuildEverything) {
    NavTileCache cache;
    const NavMeshInput in = room();
    engine::NavBuildSettings s;
    ASSERT_TRUE(engine::buildNavMesh(in, s, &cache).mesh);

    s.agentRadius = 0.3f;
    const auto thinner = engine::buildNavMesh(in, s, &cache);
    ASSERT_TRUE(thinner.mesh) << thinner.error;
    EXPECT_EQ(thinner.tilesReused, 0);

    NavMeshInput raised = in;
    raised.floorY = 0.5f;
    const auto up = engine::buildNavMesh(raised, s, &cache);
    ASSERT_TRUE(up.mesh) << up.error;
    EXPECT_EQ(up.tilesReused, 0);
}

TEST(NavTiles, AFloorThatGrowsKeepsTheTilesItHad) {
    // Buying an area extends the floor; the tiles of the old floor far from
    // the new part stay as they were (the grid does not move with the extent).
    const engine::NavBuildSettings s;
    NavTileCache cache;
    NavMeshInput in = room();
    const auto before = engine::buildNavMesh(in, s, &cache);
    ASSERT_TRUE(before.mesh) << before.error;
    in.floors.push_back(box({10, -8}, {20, 8}));
    const auto grown = engine::buildNavMesh(in, s, &cache);
    ASSERT_TRUE(grown.mesh) << grown.error;
    EXPECT_GT(grown.tilesReused, before.tilesBuilt / 2);
    EXPECT_GT(grown.polygons, 0);
}

TEST(NavTiles, PathsCrossTileSeams) {
    // The room spans several tiles; a walk from one corner to the other goes
    // through them and reaches the far corner, not the edge of its own tile.
    const engine::NavBuildSettings s;
    const auto built = engine::buildNavMesh(room(), s);
    ASSERT_TRUE(built.mesh) << built.error;
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    ASSERT_TRUE(query);
    ASSERT_TRUE(dtStatusSucceed(query->init(built.mesh.get(), 2048)));
    const dtQueryFilter filter;
    const float ext[3] = {1.0f, 2.0f, 1.0f};
    const float from[3] = {-9.0f, 0.0f, -7.0f};
    const float to[3] = {9.0f, 0.0f, 7.0f};
    dtPolyRef start = 0;
    dtPolyRef end = 0;
    float a[3];
    float b[3];
    ASSERT_TRUE(dtStatusSucceed(query->findNearestPoly(from, ext, &filter, &start, a)) && start);
    ASSERT_TRUE(dtStatusSucceed(query->findNearestPoly(to, ext, &filter, &end, b)) && end);
    EXPECT_NE(built.mesh->decodePolyIdTile(start), built.mesh->decodePolyIdTile(end));
    dtPolyRef path[256];
    int count = 0;
    const dtStatus st = query->findPath(start, end, a, b, &filter, path, &count, 256);
    EXPECT_TRUE(dtStatusSucceed(st));
    EXPECT_FALSE(dtStatusDetail(st, DT_PARTIAL_RESULT)) << "the walk stops at a tile's seam";
    ASSERT_GT(count, 0);
    EXPECT_EQ(path[count - 1], end);
    dtFreeNavMeshQuery(query);
}

} // namespace
