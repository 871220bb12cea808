#pragma once
// Draws the world's Shapes with OpenGL 3.3 core: one unit mesh per shape kind,
// built once at init, and one instanced draw per kind and pass. A frame:
//   1. clear to the camera's background colour;
//   2. gather every active, enabled Shape in view with its model matrix
//      (reused buffers: nothing is allocated once their capacity has grown);
//   3. opaque shapes, one draw per kind, depth write on;
//   4. translucent ones with depth write off: flat patches on the floor, then
//      the blob shadows over them, then everything else with alpha < 1, each
//      group back to front; consecutive instances of one kind share a draw.
// Needs a current GL 3.3 context from init() to shutdown(); the header keeps
// GL out so callers need not include it. Meshes are closed except the flat
// kinds, which are drawn two-sided; a negative object scale (a mirror) would
// turn a closed mesh inside out under back-face culling.
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/mesh_builder.h"
#include "engine/render/shape_models.h"
#include "engine/render/shape_placement.h"

namespace engine {

class Camera;
class GameObject;
class Shape;
class World;

class Renderer {
public:
    Renderer() = default;
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    bool init(std::string& error); // GL 3.3 context must be current; shaders, meshes
    void shutdown();
    // Clears to camera.backgroundColor and draws every active, enabled Shape of
    // the world, except the objects of the raised tag and their children.
    void draw(World& world, const Camera& camera, glm::ivec2 viewportPixels);
    // Then, once the floor's UI is drawn over that, the raised objects that
    // draw() left out, depth-tested against it (walls still hide them).
    void drawRaised();
    // The tag of what stands over the world's UI (the player over its rings); "" for none.
    void setRaisedTag(std::string tag) { raisedTag_ = std::move(tag); }
    // Drawing only (a bought object's bounce): each object and its children are
    // drawn scaled about a world point; the game's transforms stay as they are.
    struct DrawScale {
        const GameObject* object = nullptr;
        glm::vec3 pivot{0.0f};
        float scale = 1.0f;
    };
    static constexpr int kMaxDrawScales = 8;
    // Replaces the set (the first kMaxDrawScales count); it holds until set again.
    void setDrawScales(const DrawScale* scales, int count);
    struct Stats {
        int shapes = 0; // drawn: active, enabled and in view
        int drawCalls = 0;
    };
    const Stats& stats() const { return stats_; }

private:
    // What the GPU gets per drawn shape; the layout the shaders' instance
    // attributes read.
    struct Instance {
        glm::mat4 model;
        glm::vec4 color;
        float lit;   // 1 shaded, 0 flat colour
        float morph; // amount along the mesh's morph directions
    };
    // One shape (or blob shadow) waiting for the translucent pass.
    struct Translucent {
        int layer;   // floor patches, then shadows over them, then the rest
        float depth; // view-space z: more negative is farther, drawn first
        int mesh;    // mesh slot, or kShadow
        Instance instance;
    };
    // Consecutive instances drawn with one call.
    struct Run {
        int mesh;
        int first;
        int count;
        bool translucent;
    };
    struct GpuMesh {
        unsigned int vao = 0;
        unsigned int vertexBuffer = 0;
        unsigned int indexBuffer = 0;
        int indexCount = 0;
        bool closed = true;
    };

    static constexpr int kShadow = -1;
    // One mesh per kind and level of detail (kinds without levels use Fine).
    static constexpr int kMeshSlots = kMeshKindCount * kMeshDetailCount;
    static int slotOf(ShapeKind kind, MeshDetail detail) {
        return static_cast<int>(kind) * kMeshDetailCount + static_cast<int>(detail);
    }

    void gather(const GameObject& object, const glm::mat4& parentWorld);
    // Draws this frame's runs with the shape state set up; keeps the depth buffer.
    void submit();
    bool visible(glm::vec3 center, float radius) const;
    MeshDetail detailFor(ShapeKind kind, const glm::mat4& model) const;
    // One primitive into this frame's opaque or translucent set.
    void add(ShapeKind kind, const ShapePlacement& placed, glm::vec4 color, bool lit);
    // A shape drawn as its model's parts (a figure posed by its stride).
    void gatherModel(const Shape& shape, const glm::mat4& objectWorld);
    void buildRuns();
    void drawRun(const Run& run);

    bool ready_ = false;
    unsigned int shapeProgram_ = 0;
    unsigned int shadowProgram_ = 0;
    int shapeViewProjection_ = -1;
    int shapeLightDirection_ = -1;
    int shapeLightTerms_ = -1;
    int shadowViewProjection_ = -1;
    unsigned int instanceBuffer_ = 0;
    GpuMesh meshes_[kMeshSlots];

    // This frame's camera: view (for depth order), view-projection and the
    // pixels a world unit covers at clip w = 1 (for the level of detail), and
    // frustum planes (xyz normal pointing in, w offset) for culling.
    glm::mat4 view_{1.0f};
    glm::mat4 viewProjection_{1.0f};
    float pixelsPerUnit_ = 1.0f;
    glm::vec4 frustum_[6];

    // Per-frame working sets, cleared and refilled each frame; they keep
    // their capacity, so steady frames allocate nothing.
    std::vector<Instance> opaque_[kMeshSlots];
    std::vector<Translucent> translucent_;
    std::vector<Instance> upload_;
    std::vector<Run> runs_;
    // Raised subtrees met by this frame's draw(), with their parents' world matrix.
    struct Raised {
        const GameObject* object;
        glm::mat4 parentWorld;
    };
    std::vector<Raised> raised_;
    std::string raisedTag_;
    DrawScale drawScales_[kMaxDrawScales];
    int drawScaleCount_ = 0;
    glm::ivec2 viewport_{0};
    bool raisedPending_ = false;   // draw() met raised objects that drawRaised() has not drawn yet
    bool gatheringRaised_ = false; // inside drawRaised(): the raised tag is drawn, not set aside
    ModelPart modelParts_[kMaxModelParts];
    float frameDelta_ = 0.0f; // game seconds since the last frame, for the figures' strides
    Stats stats_;
};

} // namespace engine
