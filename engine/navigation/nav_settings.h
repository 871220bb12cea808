#pragma once
// How a NavSurface turns its floor into a navmesh and runs its crowd. The
// defaults suit a salon of about 30 x 24 with people of radius 0.4; a surface
// keeps them inline or takes them from a data asset:
//
//     {"type": "NavBuildSettings", "fields": {"cellSize": 0.1, "agentRadius": 0.4}}
#include <string>

#include "engine/core/field_visitor.h"
#include "engine/scene/asset.h"

namespace engine {

// Obstacle avoidance of a walking agent, cheapest first. DetourCrowd samples
// more candidate velocities per agent at each step up.
enum class AvoidanceQuality { None, Low, Medium, Good, High };

} // namespace engine

ENGINE_ENUM_NAMES(engine::AvoidanceQuality, "None", "Low", "Medium", "Good", "High")

namespace engine {

struct NavBuildSettings {
    // Recast voxels (m): the finer, the closer the mesh follows obstacle edges
    // and the slower the build.
    float cellSize = 0.1f;
    float cellHeight = 0.1f;
    // The people the mesh is made for: the walkable area keeps agentRadius
    // away from every obstacle and from the floor's edge.
    float agentRadius = 0.4f;
    float agentHeight = 2.0f;
    float maxClimb = 0.4f;
    // Walkable islands smaller than this (m^2) are dropped; regions smaller
    // than mergeRegionArea merge into a neighbour (fewer, larger polygons).
    float minRegionArea = 0.25f;
    float mergeRegionArea = 4.0f;
    // How far a polygon edge may stray from the voxel outline (in cells), and
    // the longest edge along the floor's border (m).
    float maxEdgeError = 1.0f;
    float maxEdgeLength = 6.0f;

    // Crowd: agents walking at once (standing ones leave the crowd), and the
    // largest agent radius the crowd's neighbour grid is sized for.
    int maxAgents = 128;
    float maxAgentRadius = 1.0f;
    // How far from the mesh a destination, a warp target or the spot an agent
    // starts walking from may lie (m); the nearest point of the mesh is used.
    float searchRadius = 3.0f;
    // Caps every agent's own avoidance quality: a budget knob.
    AvoidanceQuality maxAvoidance = AvoidanceQuality::Medium;
    // Crowd updates per second; 0 updates every frame. Below the frame rate,
    // agents glide each frame from where the last update left them to where
    // the newest one put them (so they trail the crowd by one update), and a
    // request waits for the next update. The other budget knob.
    float crowdUpdateRate = 0.0f;

    void visitFields(FieldVisitor& v);
    bool operator==(const NavBuildSettings&) const = default;
};

// Empty when the settings can be built with; otherwise names the bad field.
std::string checkNavBuildSettings(const NavBuildSettings& settings);

// The same settings kept as a data asset, shared by several surfaces.
class NavBuildSettingsAsset : public DataAsset {
public:
    NavBuildSettings settings;
    void visitFields(FieldVisitor& v) override { settings.visitFields(v); }
};

} // namespace engine
