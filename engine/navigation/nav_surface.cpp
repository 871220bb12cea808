/*
 * Builds a flat walkable mesh from floor boxes and collider footprints, and drives the agents that
 * walk on it. gatherInput() collects the footprints, buildNavMesh() makes the mesh, and install()
 * puts mesh and crowd parts in place together. rebuild() runs that chain on the spot; startBuild()
 * and takeBuild() split it around a worker, timed by watchSolids() from step(). Both routes use
 * the same tile cache, so rebuild() drops the job before it builds. The crowd refers to the mesh,
 * so it is switched or cleared before the old mesh is released.
 */
#include "engine/navigation/nav_surface.h"

#include <DetourNavMesh.h>
#include <box2d/b2_math.h>

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_floor.h"
#include "engine/navigation/nav_registry.h"
#include "engine/physics/collider.h"
#include "engine/physics/floor_mapping.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {

glm::vec2 toFloor(const b2Transform& xf, b2Vec2 local) {
    const b2Vec2 p = b2Mul(xf, local);
    return {p.x, p.y};
}

// A collider-style footprint placed on the floor. A rounded box becomes the
// octagon around it, so the corners are carved in full.
bool footprintOf(const FloorShape& shape, const b2Transform& xf, NavFootprint& out) {
    // gatherInput() reuses one footprint for many shapes, so the count must start at zero again or
    // points would pile up.
    out = NavFootprint{};
    const b2Vec2 c(shape.center.x, shape.center.y);
    if (shape.kind == FloorShape::Kind::Circle) {
        if (!(shape.radius > 0.0f)) return false;
        out.center = toFloor(xf, c);
        out.radius = shape.radius;
        return true;
    }
    const float hx = shape.halfExtents.x, hy = shape.halfExtents.y, r = shape.radius;
    if (r > 0.0f) {
        // tan(22.5 degrees) makes the slanted edges touch the rounding without cutting into it.
        // With hx 1, hy 0.5 and r 0.2, t is about 0.083 and one corner becomes (1.2, 0.583) and
        // (1.083, 0.7). A zero half extent is fine here, as the radius still gives the shape
        // width.
        const float t = r * std::tan(glm::pi<float>() / 8.0f);
        const b2Vec2 pts[8] = {{hx + r, -hy - t}, {hx + r, hy + t},   {hx + t, hy + r},   {-hx - t, hy + r},
                               {-hx - r, hy + t}, {-hx - r, -hy - t}, {-hx - t, -hy - r}, {hx + t, -hy - r}};
        for (const b2Vec2& p : pts)
            out.points[out.count++] = toFloor(xf, c + p);
        return true;
    }
    // The negated tests reject NaN along with zero and negative extents.
    if (!(hx > 0.0f) || !(hy > 0.0f)) return false;
    const b2Vec2 pts[4] = {{hx, hy}, {-hx, hy}, {-hx, -hy}, {hx, -hy}};
    for (const b2Vec2& p : pts)
        out.points[out.count++] = toFloor(xf, c + p);
    return true;
}

// A box of floor: size and center in the object's frame, scaled.
bool floorBox(const Transform& t, glm::vec3 size, glm::vec3 center, NavFootprint& out) {
    const FloorPose pose = floorPoseOf(t);
    FloorShape shape;
    shape.kind = FloorShape::Kind::Box;
    shape.center = {center.x * pose.scale.x, center.z * pose.scale.z};
    // The transform only turns and moves, so the scale has to go in here: a size.x of -4 at scale
    // 2 gives a half extent of 4.
    shape.halfExtents = {std::fabs(size.x) * 0.5f * pose.scale.x, std::fabs(size.z) * 0.5f * pose.scale.z};
    return footprintOf(shape, pose.xf, out);
}

GameObject& topOf(GameObject& object) {
    GameObject* top = &object;
    while (GameObject* p = top->parent())
        top = p;
    return *top;
}

} // namespace

NavSurface::NavSurface() = default;

NavSurface::~NavSurface() {
    releaseAll();
}

void NavSurface::visitFields(FieldVisitor& v) {
    v.visit("size", size);
    v.visit("center", center);
    v.visit("settings", settings);
    v.visit("settingsAsset", settingsAsset);
    v.visit("obstacleRoot", obstacleRoot);
}

void NavSurface::onEnable() {
    registeredIn_ = &world();
    registerNavSurface(world(), *this);
}

void NavSurface::start() {
    build();
}

// Ends only the registration; the mesh, the crowd and a running job stay in place.
void NavSurface::onDisable() {
    if (registeredIn_) unregisterNavSurface(*registeredIn_, *this);
    registeredIn_ = nullptr;
}

void NavSurface::onDestroy() {
    releaseAll();
}

// Runs from onDestroy() and again from the destructor; the second run finds registeredIn_ null and
// no agents left.
void NavSurface::releaseAll() {
    job_.drop();
    if (registeredIn_) unregisterNavSurface(*registeredIn_, *this);
    registeredIn_ = nullptr;
    // Agents outlive us only as far as their pointer: they find a surface again.
    for (NavAgent* a : crowd_.agents()) {
        a->state_.surface = nullptr;
        a->state_.crowdIndex = -1;
        a->clearPath();
    }
    crowd_.clear();
    while (!crowd_.agents().empty())
        crowd_.detach(*crowd_.agents().back());
    mesh_.reset();
}

const NavBuildSettings& NavSurface::activeSettings() const {
    return settingsAsset ? settingsAsset->settings : settings;
}

// A failed first build is remembered, so repeated calls do not gather and log again; rebuild() is
// the way to retry.
bool NavSurface::build() {
    if (mesh_) return true;
    if (buildFailed_) return false;
    return rebuild();
}

void NavSurface::gatherInput(NavMeshInput& in) {
    in.floorY = transform().transformPoint(center).y;
    NavFootprint f;
    if (size.x != 0.0f && size.z != 0.0f && floorBox(transform(), size, center, f)) in.floors.push_back(f);
    floorScratch_.clear();
    gameObject().getComponentsInChildren<NavFloor>(floorScratch_, false);
    for (NavFloor* nf : floorScratch_)
        if (nf->enabled() && floorBox(nf->transform(), nf->size, nf->center, f)) in.floors.push_back(f);

    // The default starts at the top-most ancestor, so walls that are siblings of the surface are
    // found too.
    GameObject& root = obstacleRoot ? *obstacleRoot : topOf(gameObject());
    colliderScratch_.clear();
    root.getComponentsInChildren<Collider>(colliderScratch_, false);
    for (Collider* c : colliderScratch_) {
        if (!c->enabled() || c->actsAsTrigger() || c->attachedBody()) continue;
        GameObject& owner = c->gameObject();
        if (&owner == &gameObject() || owner.getComponent<NavFloor>()) continue;
        const FloorPose pose = floorPoseOf(c->transform());
        if (footprintOf(c->floorShape(pose.scale), pose.xf, f)) in.obstacles.push_back(f);
    }
}

bool NavSurface::settingsUsable() {
    const NavBuildSettings& s = activeSettings();
    const std::string bad = checkNavBuildSettings(s);
    if (bad.empty()) return true;
    logError("NavSurface '" + gameObject().path() + "'" +
             (settingsAsset ? " (settings from asset '" + settingsAsset->assetName() + "')" : std::string()) +
             ": " + bad + "; no navmesh is built");
    buildFailed_ = true;
    return false;
}

bool NavSurface::rebuild() {
    job_.drop();
    // Cleared before anything can fail, so a failing build is not repeated every step.
    rebuildRequested_ = false;
    // What is gathered below is the scene as it is now: every change so far is in.
    solidsSeen_ = world().physics().staticSolidsVersion();
    solidsPending_ = false;
    if (!settingsUsable()) return false;
    const NavBuildSettings& s = activeSettings();
    NavMeshInput input;
    gatherInput(input);
    NavMeshResult result = buildNavMesh(input, s, &tiles_);
    NavCrowdParts parts;
    const bool crowdFailed = result.mesh && !NavCrowd::makeParts(*result.mesh, s, parts);
    return install(input, result, parts, crowdFailed);
}

// Ends both routes, on the spot and by worker. The failure checks come before anything is moved,
// so the old mesh and its crowd stay paired.
bool NavSurface::install(const NavMeshInput& input, NavMeshResult& result, NavCrowdParts& parts,
                         bool crowdFailed) {
    const NavBuildSettings& s = activeSettings();
    floorY_ = input.floorY;
    if (!result.mesh) {
        logError("NavSurface '" + gameObject().path() + "': " + result.error +
                 (mesh_ ? "; the previous navmesh stays" : "; no navmesh is built"));
        // True only when there is no older mesh to fall back on; build() then stops trying.
        buildFailed_ = !mesh_;
        return false;
    }
    if (crowdFailed) {
        logError("NavSurface '" + gameObject().path() + "': DetourCrowd could not start (maxAgents " +
                 std::to_string(s.maxAgents) + ")");
        buildFailed_ = !mesh_;
        return false;
    }
    crowd_.adopt(std::move(parts), s, floorY_);
    // The crowd now points at the new mesh; the old one may go.
    mesh_ = std::move(result.mesh);
    polygons_ = result.polygons;
    obstacles_ = static_cast<int>(input.obstacles.size());
    buildFailed_ = false;
    ++builds_;
    return true;
}

// Called on each step of the lead time, so a fresh running job makes it return at once. The scene
// is gathered here, on the calling thread, and the worker gets the finished input.
void NavSurface::startBuild() {
    if (job_.running()) {
        // A fresh one is on its way; a stale one is let finish before the next.
        if (!job_.stale || !job_.finished()) return;
        job_.drop();
    }
    // Bad settings: the due step's rebuild() says so. No worker: it builds then.
    if (noWorker_ || !checkNavBuildSettings(activeSettings()).empty()) return;
    NavMeshInput input;
    gatherInput(input);
    if (!job_.start(std::move(input), activeSettings(), &tiles_)) {
        // Stays set, so later steps skip gathering for a worker; takeBuild() then finds no job and
        // calls rebuild().
        noWorker_ = true;
        logWarning("NavSurface '" + gameObject().path() +
                   "': no thread could be started for rebuilds; they are built in the frame");
    }
}

void NavSurface::takeBuild() {
    // Settings changed since the worker started: its mesh is not theirs.
    if (!job_.running() || job_.stale || !(job_.settings() == activeSettings())) {
        rebuild();
        return;
    }
    job_.wait();
    rebuildRequested_ = false;
    solidsSeen_ = world().physics().staticSolidsVersion();
    solidsPending_ = false;
    install(job_.input, job_.result, job_.crowd, job_.crowdFailed);
    // install() reads the job's own fields and moves out of them, so the job can only be dropped
    // afterwards.
    job_.drop();
}

bool NavSurface::samplePosition(glm::vec3 p, float maxDistance, glm::vec3& out) const {
    return crowd_.nearest(p, maxDistance, out);
}

void NavSurface::watchSolids(float dt) {
    PhysicsWorld& physics = world().physics();
    const uint64_t version = physics.staticSolidsVersion();
    if (version != solidsSeen_) {
        GameObject& root = obstacleRoot ? *obstacleRoot : gameObject();
        if (physics.staticSolidsChangedUnder(topOf(root), solidsSeen_)) {
            // The wait clock starts with the first change of a burst and later ones do not restart
            // it, which bounds the delay.
            if (!solidsPending_) solidsWaited_ = 0.0f;
            solidsPending_ = true;
            if (job_.running()) job_.stale = true;
            solidsQuiet_ = -dt; // the quiet time starts after this frame
        }
        solidsSeen_ = version;
    }
    if (!solidsPending_) return;
    // With dt 0.04 and a single change, the quiet time runs 0, 0.04, 0.08, 0.12: the worker starts
    // at 0.04, past 0.1 - 0.07 = 0.03, and the mesh is taken at 0.12. If changes keep coming, the
    // waited time decides instead, starting from 0.43 and taking from 0.5.
    solidsQuiet_ += dt;
    solidsWaited_ += dt;
    if (solidsQuiet_ >= kSolidsSettleSeconds || solidsWaited_ >= kSolidsMaxWaitSeconds)
        takeBuild();
    else if (solidsQuiet_ >= kSolidsSettleSeconds - kBuildLeadSeconds ||
             solidsWaited_ >= kSolidsMaxWaitSeconds - kBuildLeadSeconds)
        startBuild();
}

void NavSurface::step(float dt) {
    // No mesh yet: start() builds from the scene as it is then.
    if (mesh_) watchSolids(dt);
    if (rebuildRequested_) rebuild();
    // The crowd moves last, so agents already walk on a mesh put in during this step.
    crowd_.step(dt);
}

void NavSurface::attachAgent(NavAgent& agent) {
    crowd_.attach(agent);
    agent.state_.surface = this;
}

void NavSurface::detachAgent(NavAgent& agent) {
    crowd_.detach(agent);
    agent.state_.surface = nullptr;
    agent.clearPath();
}

} // namespace engine
