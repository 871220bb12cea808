/*
 * Names the build and crowd settings for field visitors and checks their ranges. The check stops
 * at the first bad field and returns its message. buildNavMesh depends on it having passed, as it
 * divides by cellSize and cellHeight without testing them.
 */
#include "engine/navigation/nav_settings.h"

#include <cmath>

namespace engine {

void NavBuildSettings::visitFields(FieldVisitor& v) {
    v.visit("cellSize", cellSize);
    v.visit("cellHeight", cellHeight);
    v.visit("agentRadius", agentRadius);
    v.visit("agentHeight", agentHeight);
    v.visit("maxClimb", maxClimb);
    v.visit("minRegionArea", minRegionArea);
    v.visit("mergeRegionArea", mergeRegionArea);
    v.visit("maxEdgeError", maxEdgeError);
    v.visit("maxEdgeLength", maxEdgeLength);
    v.visit("maxAgents", maxAgents);
    v.visit("maxAgentRadius", maxAgentRadius);
    v.visit("searchRadius", searchRadius);
    visitNamedEnum(v, "maxAvoidance", maxAvoidance);
    v.visit("crowdUpdateRate", crowdUpdateRate);
}

namespace {

// Infinity would pass the comparison alone, so isfinite is needed as well; NaN fails both.
bool positive(float x) {
    return std::isfinite(x) && x > 0.0f;
}
bool nonNegative(float x) {
    return std::isfinite(x) && x >= 0.0f;
}

} // namespace

std::string checkNavBuildSettings(const NavBuildSettings& s) {
    if (!positive(s.cellSize) || s.cellSize > 1.0f) return "cellSize must be above 0 and at most 1";
    if (!positive(s.cellHeight) || s.cellHeight > 1.0f) return "cellHeight must be above 0 and at most 1";
    if (!nonNegative(s.agentRadius)) return "agentRadius must be 0 or more";
    if (!positive(s.agentHeight)) return "agentHeight must be above 0";
    if (!nonNegative(s.maxClimb)) return "maxClimb must be 0 or more";
    if (!nonNegative(s.minRegionArea)) return "minRegionArea must be 0 or more";
    if (!nonNegative(s.mergeRegionArea)) return "mergeRegionArea must be 0 or more";
    if (!nonNegative(s.maxEdgeError)) return "maxEdgeError must be 0 or more";
    // Zero is allowed: Recast then leaves long border edges unsplit.
    if (!nonNegative(s.maxEdgeLength)) return "maxEdgeLength must be 0 or more";
    if (s.maxAgents < 1 || s.maxAgents > 4096) return "maxAgents must be between 1 and 4096";
    if (!positive(s.maxAgentRadius)) return "maxAgentRadius must be above 0";
    if (!positive(s.searchRadius)) return "searchRadius must be above 0";
    // An enum variable can hold a number that has no name, for instance after a cast, so the range
    // is tested as an int: None is 0 and High is 4.
    const int q = static_cast<int>(s.maxAvoidance);
    if (q < 0 || q > static_cast<int>(AvoidanceQuality::High)) return "maxAvoidance is not a known quality";
    if (!nonNegative(s.crowdUpdateRate)) return "crowdUpdateRate must be 0 (every frame) or more";
    return {};
}

} // namespace engine
