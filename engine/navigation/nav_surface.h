#pragma once
// The walkable floor of one environment and the crowd that walks it.
//
// The floor is the surface's own rectangle (`size` x-z around `center`, turned
// with the object's yaw; a zero size adds none) together with every active,
// enabled NavFloor under the surface's object; it is flat, at the height of
// the surface's centre. Obstacles are the solid colliders without a body
// (walls and furniture: not triggers, no Rigidbody or CharacterController at
// or above them) that are active and enabled under `obstacleRoot`, by default
// the surface's top-most ancestor. Colliders on the surface's own object and
// on NavFloor objects belong to the floor and are not obstacles.
//
// The mesh is built when the surface starts (or on the first agent request
// before that), in world coordinates: move the environment, then rebuild().
// rebuild() builds again from the objects as they are now (an area opened,
// furniture appeared) and costs what the first build did (bench_navigation:
// about 25 ms for a 30 x 24 salon with 62 colliders at the default cell size,
// most of it Recast's distance field and erosion); requestRebuild() does it at
// the next navigation step, once however often it is asked for. Walking agents
// carry on over the new mesh from where they stand. A failed rebuild keeps the
// old mesh.
//
// The surface rebuilds by itself when the solid static colliders under its
// obstacle root's top-level object come or go (furniture activated or
// hidden, added or destroyed; see PhysicsWorld::staticSolidsVersion): the new
// mesh is in from the first navigation step after such changes have been
// quiet for kSolidsSettleSeconds, or kSolidsMaxWaitSeconds after the first of
// them, so an area whose objects appear over a few frames costs one rebuild.
// Changes in another environment (another top-level object) leave it alone.
// Moving or resizing a collider is not noticed: call requestRebuild().
//
// Such a rebuild does not stall a frame: kBuildLeadSeconds before the mesh is
// due, the scene is gathered and a worker thread builds from it; the step
// where it is due takes the result, waiting for the worker if it is not done
// yet. The mesh thus changes at the same step however fast the machine is,
// and it is the mesh a build at that step would give, so runs stay
// reproducible. A change under the root while the worker builds makes its
// result stale: a new build starts once that one is done, or, when the mesh
// is due before then, the due step builds on the spot as rebuild() does.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/navigation/nav_build_job.h"
#include "engine/navigation/nav_crowd.h"
#include "engine/navigation/nav_mesh_builder.h"
#include "engine/navigation/nav_settings.h"

class dtNavMesh;

namespace engine {

class Collider;
class NavAgent;
class NavFloor;
class World;

class NavSurface : public Component {
public:
    glm::vec3 size{30.0f, 0.0f, 24.0f}; // y is not used
    glm::vec3 center{0.0f};             // in the object's frame
    NavBuildSettings settings;
    AssetRef<NavBuildSettingsAsset> settingsAsset; // used instead of `settings` when set
    GameObject* obstacleRoot = nullptr;

    NavSurface();
    ~NavSurface() override;

    void visitFields(FieldVisitor& visitor) override;
    void onEnable() override;
    void start() override;
    void onDisable() override;
    void onDestroy() override;

    // Builds the mesh unless there is one (or the last try failed). True when
    // a mesh is there.
    bool build();
    // Builds again from the scene as it is now; false (and the old mesh stays)
    // when the build fails.
    bool rebuild();
    void requestRebuild() { rebuildRequested_ = true; }
    bool isBuilt() const { return mesh_ != nullptr; }
    // Successful builds so far, the first included.
    int buildCount() const { return builds_; }
    // Whether a rebuild's worker is building (or holds a result not taken yet).
    bool building() const { return job_.running(); }

    static constexpr float kSolidsSettleSeconds = 0.1f;
    static constexpr float kSolidsMaxWaitSeconds = 0.5f;
    static constexpr float kBuildLeadSeconds = 0.07f;

    const NavBuildSettings& activeSettings() const;
    float floorHeight() const { return floorY_; }
    int polygonCount() const { return polygons_; }
    // The next build runs every tile through Recast again (benchmarks).
    void forgetTiles() { tiles_.clear(); }
    // Obstacles carved out by the last build.
    int obstacleCount() const { return obstacles_; }
    // The nearest mesh point within `maxDistance` (along the floor) of `p`.
    bool samplePosition(glm::vec3 p, float maxDistance, glm::vec3& out) const;

    size_t agentCount() const { return crowd_.agents().size(); }
    size_t walkingAgentCount() const { return crowd_.walkingCount(); }
    const dtNavMesh* navMesh() const { return mesh_.get(); }

    // One navigation step: pending rebuild, then the crowd. Called by NavSystem.
    void step(float dt);

private:
    friend class NavAgent;

    void attachAgent(NavAgent& agent);
    void detachAgent(NavAgent& agent);
    NavCrowd& crowd() { return crowd_; }
    const NavCrowd& crowd() const { return crowd_; }
    bool settingsUsable();
    void gatherInput(NavMeshInput& input);
    bool install(const NavMeshInput& input, NavMeshResult& result, NavCrowdParts& parts, bool crowdFailed);
    void startBuild();
    void takeBuild();
    void releaseAll();
    void watchSolids(float dt);

    NavMeshPtr mesh_;
    NavCrowd crowd_;
    // Before job_: its worker fills the cache, so the job goes first.
    NavTileCache tiles_;
    NavBuildJob job_;
    bool noWorker_ = false; // a worker could not be started: rebuilds happen in the frame
    float floorY_ = 0.0f;
    int polygons_ = 0;
    int obstacles_ = 0;
    bool buildFailed_ = false;
    bool rebuildRequested_ = false;
    int builds_ = 0;
    // Static solids: the physics version last looked at, and a change under
    // our root waiting for the burst to end.
    uint64_t solidsSeen_ = 0;
    bool solidsPending_ = false;
    float solidsQuiet_ = 0.0f;  // seconds since the last change under our root
    float solidsWaited_ = 0.0f; // seconds since the first unbuilt one
    World* registeredIn_ = nullptr;
    std::vector<Collider*> colliderScratch_;
    std::vector<NavFloor*> floorScratch_;
};

} // namespace engine
