/*
 * Draws the world's shapes with instanced GL calls. A frame starts in draw(), which clears the
 * target, derives the camera's matrices and frustum, and walks the object tree to sort visible
 * shapes into opaque lists per mesh and one translucent list. submit() packs those lists into runs
 * and issues one draw call per run. Objects carrying the raised tag are set aside during the walk,
 * and drawRaised() later sends them down the same path with the camera state draw() stored. init()
 * must succeed before anything is drawn, and GL calls need the context current.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>

#include <GL/gl.h>
#include <GL/glext.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "engine/render/gl_program.h"
#include "engine/render/shaders.h"
#include "engine/render/shape_models.h"
#include "engine/render/shape_placement.h"
#include "engine/shape/shape.h"
#include "engine/ui/image.h"

namespace engine {

namespace {

// Light from above, in front of the camera's usual place (it sits at -z
// looking down and ahead), a little from the left.
const glm::vec3 kTowardsLight = glm::normalize(glm::vec3(-0.35f, 1.0f, -0.6f));
// The light's y is about 0.821, so kDiffuse comes to about 0.487, and for an upward face 0.6 +
// 0.487 * 0.821 = 1.
constexpr float kAmbient = 0.6f;
// Chosen so a face looking straight up shows its colour exactly: the floor
// and the tops of things keep the content's palette.
const float kDiffuse = (1.0f - kAmbient) / kTowardsLight.y;

const glm::vec4 kShadowColor{0.0f, 0.0f, 0.0f, 0.38f};

// Decides the layer of a translucent shape in add(): flat kinds go under the blob shadows, solids
// over them.
bool isFlat(ShapeKind kind) {
    return kind == ShapeKind::Quad || kind == ShapeKind::Ring || kind == ShapeKind::Arrow;
}

// With a buffer bound, GL takes the attribute "pointer" as a byte offset into that buffer.
void* offsetPointer(size_t bytes) {
    return reinterpret_cast<void*>(bytes);
}

} // namespace

// Deletes GL objects if init() succeeded, so the context must still be current here.
Renderer::~Renderer() {
    shutdown();
}

bool Renderer::init(std::string& error) {
    // The instance attributes read these as tightly packed floats.
    static_assert(sizeof(Instance) == 22 * sizeof(float));
    // `lit` and `morph` are fetched together as one two-float attribute, so they must be
    // neighbours.
    static_assert(offsetof(Instance, morph) == offsetof(Instance, lit) + sizeof(float));
    if (ready_) return true;
    if (glGetString(GL_VERSION) == nullptr) {
        error = "renderer: no current OpenGL context (create the window's GL 3.3 context first)";
        return false;
    }
    shapeProgram_ = buildGlProgram("shapes", shaders::kShapeVertex, shaders::kShapeFragment, error);
    if (shapeProgram_ == 0) return false;
    shadowProgram_ = buildGlProgram("blob shadows", shaders::kShadowVertex, shaders::kShadowFragment, error);
    // shutdown() does nothing until ready_ is set, so the first program has to be released by hand
    // here.
    if (shadowProgram_ == 0) {
        glDeleteProgram(shapeProgram_);
        shapeProgram_ = 0;
        return false;
    }
    shapeViewProjection_ = glGetUniformLocation(shapeProgram_, "uViewProjection");
    shapeLightDirection_ = glGetUniformLocation(shapeProgram_, "uLightDirection");
    shapeLightTerms_ = glGetUniformLocation(shapeProgram_, "uLightTerms");
    shadowViewProjection_ = glGetUniformLocation(shadowProgram_, "uViewProjection");

    glGenBuffers(1, &instanceBuffer_);
    // A slot is kind * kMeshDetailCount + detail: slot 7 is kind 2 at detail 1, Medium.
    for (int slot = 0; slot < kMeshSlots; ++slot) {
        const auto kind = static_cast<ShapeKind>(slot / kMeshDetailCount);
        const auto detail = static_cast<MeshDetail>(slot % kMeshDetailCount);
        // Kinds without levels fill only their Fine slot. The others keep vao 0, which shutdown()
        // skips, and detailFor() answers Fine for these kinds, so an empty slot is not picked for
        // drawing.
        if (!hasDetailLevels(kind) && detail != MeshDetail::Fine) continue;
        MeshData data = buildMesh(kind, detail);
        GpuMesh& mesh = meshes_[slot];
        mesh.indexCount = static_cast<int>(data.indices.size());
        mesh.closed = data.closed;
        glGenVertexArrays(1, &mesh.vao);
        glBindVertexArray(mesh.vao);
        glGenBuffers(1, &mesh.vertexBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, data.vertices.size() * sizeof(MeshVertex), data.vertices.data(),
                     GL_STATIC_DRAW);
        glGenBuffers(1, &mesh.indexBuffer);
        // The vertex array object records this binding, so it must be bound already; drawRun()
        // then needs only the vao to find the indices.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, data.indices.size() * sizeof(uint32_t), data.indices.data(),
                     GL_STATIC_DRAW);
        const GLsizei vertexStride = sizeof(MeshVertex);
        glEnableVertexAttribArray(shaders::kPosition);
        // Each attribute pointer remembers the array buffer bound at the time of the call, so the
        // mesh attributes are set up before the instance buffer is bound below.
        glVertexAttribPointer(shaders::kPosition, 3, GL_FLOAT, GL_FALSE, vertexStride,
                              offsetPointer(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(shaders::kNormal);
        glVertexAttribPointer(shaders::kNormal, 3, GL_FLOAT, GL_FALSE, vertexStride,
                              offsetPointer(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(shaders::kMorph);
        glVertexAttribPointer(shaders::kMorph, 3, GL_FLOAT, GL_FALSE, vertexStride,
                              offsetPointer(offsetof(MeshVertex, morph)));

        // Instance attributes read the shared instance buffer from its start:
        // each run is uploaded there before it is drawn. (Pointing them at
        // different offsets per run makes Mesa's software driver rebuild its
        // vertex fetch code every draw.)
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        const GLsizei stride = sizeof(Instance);
        // A matrix attribute takes four consecutive locations, one for each column.
        for (int column = 0; column < 4; ++column)
            glVertexAttribPointer(shaders::kModel + column, 4, GL_FLOAT, GL_FALSE, stride,
                                  offsetPointer(offsetof(Instance, model) + column * sizeof(glm::vec4)));
        glVertexAttribPointer(shaders::kColor, 4, GL_FLOAT, GL_FALSE, stride,
                              offsetPointer(offsetof(Instance, color)));
        glVertexAttribPointer(shaders::kParams, 2, GL_FLOAT, GL_FALSE, stride,
                              offsetPointer(offsetof(Instance, lit)));
        // Relies on the locations from kModel to kParams being contiguous. Divisor 1 advances
        // these attributes once per instance instead of once per vertex.
        for (int a = shaders::kModel; a <= shaders::kParams; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    // Set before the error check, because shutdown() frees nothing while ready_ is false.
    ready_ = true;
    GLenum glError = glGetError();
    if (glError != GL_NO_ERROR) {
        char code[16];
        std::snprintf(code, sizeof code, "0x%04x", glError);
        error = std::string("renderer: OpenGL error ") + code + " while creating the meshes";
        shutdown();
        return false;
    }
    // The lists are cleared, not freed, between frames, so this capacity is reused and ordinary
    // frames need few allocations.
    for (auto& list : opaque_)
        list.reserve(256);
    translucent_.reserve(128);
    upload_.reserve(1024);
    runs_.reserve(64);
    raised_.reserve(4);
    return true;
}

// A second call returns at once, and init() can build everything again afterwards.
void Renderer::shutdown() {
    if (!ready_) return;
    for (GpuMesh& mesh : meshes_) {
        if (mesh.vao == 0) continue;
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(1, &mesh.vertexBuffer);
        glDeleteBuffers(1, &mesh.indexBuffer);
        mesh = {};
    }
    glDeleteBuffers(1, &instanceBuffer_);
    instanceBuffer_ = 0;
    glDeleteProgram(shapeProgram_);
    glDeleteProgram(shadowProgram_);
    shapeProgram_ = shadowProgram_ = 0;
    ready_ = false;
}

void Renderer::draw(World& world, const Camera& camera, glm::ivec2 viewportPixels) {
    stats_ = {};
    if (!ready_ || viewportPixels.x <= 0 || viewportPixels.y <= 0) return;

    // 1. Clear. Every state this pass relies on is set here, whatever the
    // UI drawing left behind last frame.
    glViewport(0, 0, viewportPixels.x, viewportPixels.y);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_FRAMEBUFFER_SRGB);
    // glClear obeys the write masks and the scissor box: with depth writes still off, last frame's
    // depth would stay and hide new shapes.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    const glm::vec4 bg = camera.backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, bg.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // 2. Gather what the camera sees.
    view_ = camera.viewMatrix();
    const float aspect = static_cast<float>(viewportPixels.x) / static_cast<float>(viewportPixels.y);
    const glm::mat4 projection = camera.projectionMatrix(aspect);
    const glm::mat4 viewProjection = projection * view_;
    viewProjection_ = viewProjection;
    // A length L at clip depth w covers L * pixelsPerUnit_ / w pixels. With a viewport 1080 high
    // and projection[1][1] = 1.732, this is about 935, so one unit at w = 10 spans about 94
    // pixels.
    pixelsPerUnit_ = 0.5f * static_cast<float>(viewportPixels.y) * projection[1][1];
    for (int i = 0; i < 3; ++i) {
        // Gribb-Hartmann: each clip-space bound -w <= x_i <= w is a plane.
        glm::vec4 row3 = glm::row(viewProjection, 3), rowI = glm::row(viewProjection, i);
        frustum_[2 * i] = row3 + rowI;
        frustum_[2 * i + 1] = row3 - rowI;
    }
    // Scaled to unit normals, the planes give distances in world units, which visible() can
    // compare with a radius.
    for (glm::vec4& plane : frustum_)
        plane /= glm::length(glm::vec3(plane));
    for (auto& list : opaque_)
        list.clear();
    translucent_.clear();
    raised_.clear();
    frameDelta_ = world.time().deltaTime;
    viewport_ = viewportPixels;
    // Lets drawRaised() run once for this draw().
    raisedPending_ = true;
    const glm::mat4 identity(1.0f);
    for (const GameObject* root : world.roots())
        gather(*root, identity);
    submit();
}

// Call after draw() and before the world changes: it reuses that frame's view, frustum and
// viewport, and raised_ holds plain pointers to the objects. A second call in the same frame does
// nothing. Depth is not cleared here, so raised shapes are tested against whatever the depth
// buffer holds by then.
void Renderer::drawRaised() {
    if (!ready_ || !raisedPending_) return;
    raisedPending_ = false;
    if (raised_.empty()) return;
    glViewport(0, 0, viewport_.x, viewport_.y);
    glDisable(GL_SCISSOR_TEST);
    for (auto& list : opaque_)
        list.clear();
    translucent_.clear();
    // Turns off the tag test in gather(). Without it each object would be appended to raised_
    // again, while this loop is walking it, and never drawn.
    gatheringRaised_ = true;
    for (const Raised& r : raised_)
        gather(*r.object, r.parentWorld);
    gatheringRaised_ = false;
    submit();
}

void Renderer::submit() {
    buildRuns();
    if (runs_.empty()) return;

    glEnable(GL_DEPTH_TEST);
    // Less-or-equal lets a shape at exactly the depth of an earlier one still be drawn over it.
    glDepthFunc(GL_LEQUAL);
    // The view matrix mirrors our left-handed world into GL's view space, so
    // outward faces (counter-clockwise in world coordinates) arrive clockwise.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);

    // Uniforms belong to the program in use, so each program is made current to receive its own
    // copy of the matrix.
    glUseProgram(shapeProgram_);
    glUniformMatrix4fv(shapeViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection_));
    glUniform3f(shapeLightDirection_, kTowardsLight.x, kTowardsLight.y, kTowardsLight.z);
    glUniform2f(shapeLightTerms_, kAmbient, kDiffuse);
    glUseProgram(shadowProgram_);
    glUniformMatrix4fv(shadowViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection_));

    // 3. Opaque, then 4. translucent (runs come in that order).
    unsigned int program = 0;
    bool translucentPass = false;
    // drawRun() uploads into whatever is bound here. Binding a vertex array object does not change
    // this binding, so once is enough for all runs.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    for (const Run& run : runs_) {
        // Happens once, since buildRuns() puts every opaque run first. Depth is still tested but
        // no longer written: opaque shapes hide translucent ones, while translucent ones blend
        // over each other.
        if (run.translucent && !translucentPass) {
            translucentPass = true;
            glDepthMask(GL_FALSE);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        unsigned int wanted = run.mesh == kShadow ? shadowProgram_ : shapeProgram_;
        if (wanted != program) {
            glUseProgram(wanted);
            program = wanted;
        }
        drawRun(run);
    }

    // Depth writes go back on, and blending, culling and bindings are reset, so later drawing does
    // not inherit them.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glUseProgram(0);
}

// Tests a bounding sphere against the six planes. With radius 0.5, a centre 0.4 outside a plane
// passes and one 0.6 outside fails. A sphere near a frustum corner may pass though it is out of
// view, which costs a draw but loses nothing.
bool Renderer::visible(glm::vec3 center, float radius) const {
    for (const glm::vec4& plane : frustum_)
        if (glm::dot(glm::vec3(plane), center) + plane.w < -radius) return false;
    return true;
}

MeshDetail Renderer::detailFor(ShapeKind kind, const glm::mat4& model) const {
    if (!hasDetailLevels(kind)) return MeshDetail::Fine;
    // The round outline's width on screen: the wider floor axis, scaled by
    // the projection at the shape's depth.
    const float diameter = std::max(glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[2])));
    // This is the centre's clip-space w. The floor keeps a centre level with or behind the camera
    // from dividing by zero or a negative; the huge result then picks Fine. A diameter of 0.5 at
    // 935 pixels per unit and w = 20 gives about 23 pixels, so Medium.
    const float w = std::max(glm::dot(glm::row(viewProjection_, 3), model[3]), 1e-4f);
    return detailForDiameter(diameter * pixelsPerUnit_ / w);
}

// Replaces the whole set, and draw() does not reset it, so the scales hold until the next call.
// Entries beyond kMaxDrawScales are dropped, and a count of 0 or less removes them all.
void Renderer::setDrawScales(const DrawScale* scales, int count) {
    drawScaleCount_ = std::clamp(count, 0, kMaxDrawScales);
    std::copy_n(scales, drawScaleCount_, drawScales_);
}

// Walks the tree depth first, passing each object's world matrix to its children. An inactive
// object ends the walk for its whole subtree.
void Renderer::gather(const GameObject& object, const glm::mat4& parentWorld) {
    if (!object.activeInHierarchy()) return;
    // The whole subtree is put off, not just this object; the parent's matrix is kept so
    // drawRaised() can resume the walk from here.
    if (!gatheringRaised_ && !raisedTag_.empty() && object.tag() == raisedTag_) {
        raised_.push_back({&object, parentWorld});
        return;
    }
    glm::mat4 world = parentWorld * object.transform().localMatrix();
    for (int i = 0; i < drawScaleCount_; ++i) {
        const DrawScale& d = drawScales_[i];
        if (d.object != &object) continue;
        // Scales about the pivot in world space: with the pivot at x = 2 and scale 1.5, a point at
        // x = 4 moves to 5. Children inherit it through `world`. Only what is drawn changes; the
        // transform keeps its values.
        world = glm::translate(glm::mat4(1.0f), d.pivot) * glm::scale(glm::mat4(1.0f), glm::vec3(d.scale)) *
                glm::translate(glm::mat4(1.0f), -d.pivot) * world;
    }
    for (const auto& component : object.components()) {
        const auto* shape = dynamic_cast<const Shape*>(component.get());
        if (shape == nullptr || !shape->enabled() || shape->isDestroyed()) continue;
        // A fully transparent shape is skipped before its shadow is considered, so it casts none.
        if (shape->color.a <= 0.0f) continue;
        const ShapePlacement placed = placeShape(*shape, world);
        const glm::vec3 middle(placed.model[3]);
        if (shape->blobShadow) {
            // The shadow can be in view while its caster is not (tall things
            // near the bottom edge), so it is culled on its own.
            const glm::mat4 disc = blobShadowModel(placed.model);
            // The disc is drawn with the unit quad mesh, so half the length of its x column is its
            // radius. Layer 1 sorts it over flat translucent shapes and under translucent solids.
            const glm::vec3 discMiddle(disc[3]);
            if (visible(discMiddle, glm::length(glm::vec3(disc[0])) * 0.5f))
                translucent_.push_back({1, (view_ * disc[3]).z, kShadow, {disc, kShadowColor, 0.0f, 0.0f}});
        }
        if (!visible(middle, placed.radius)) continue;
        // A model is culled as a whole by its shape's radius; its parts are not tested one by one.
        if (shape->model != ShapeModel::None) {
            gatherModel(*shape, world);
            continue;
        }
        glm::vec4 color = shape->color;
        if (shape->tintByImage)
            if (const Image* image = object.getComponent<Image>(); image != nullptr && image->enabled())
                color = glm::vec4(glm::vec3(color) * glm::vec3(image->color), color.a * image->color.a);
        add(shape->kind, placed, color, shape->lit);
    }
    // Reached even when this object's own shapes were culled, because children may be in view when
    // their parent is not.
    for (const Transform* child : object.transform().children())
        gather(child->gameObject(), world);
}

// Shapes and model parts both end up here, so both count in stats_.shapes; blob shadows bypass it
// and do not.
void Renderer::add(ShapeKind kind, const ShapePlacement& placed, glm::vec4 color, bool lit) {
    const Instance instance{placed.model, color, lit ? 1.0f : 0.0f, placed.morph};
    const int mesh = slotOf(kind, detailFor(kind, placed.model));
    ++stats_.shapes;
    // Translucent instances need sorting by depth, so they share one list. Opaque ones can go in
    // any order thanks to the depth test, and are grouped by mesh to draw each group in one call.
    if (color.a < 1.0f)
        translucent_.push_back({isFlat(kind) ? 0 : 2, (view_ * placed.model[3]).z, mesh, instance});
    else
        opaque_[mesh].push_back(instance);
}

// Expands one shape into the parts of its model. It runs only for shapes that passed the
// visibility test, so this stride update is skipped for a figure out of view.
void Renderer::gatherModel(const Shape& shape, const glm::mat4& objectWorld) {
    FigurePose pose;
    if (shape.model == ShapeModel::Figure) {
        bool carrying = false;
        // One active child under `carry` is enough; inactive ones do not count.
        if (shape.carry != nullptr)
            for (const Transform* held : shape.carry->children())
                carrying = carrying || held->gameObject().activeSelf();
        // Height in world units: a size.y of 2 under a vertical scale of 1.5 gives 3.
        const float height = shape.size.y * glm::length(glm::vec3(objectWorld[1]));
        pose = advanceStride(shape.stride, glm::vec3(objectWorld[3]), carrying, frameDelta_, height);
    }
    const int count = buildModelParts(shape, pose, modelParts_);
    for (int i = 0; i < count; ++i) {
        const ModelPart& part = modelParts_[i];
        glm::vec4 color = part.color;
        // Parts keep their own colours but take the shape's alpha, so the whole model fades
        // together.
        color.a = shape.color.a;
        add(part.kind,
            placePrimitive(part.kind, part.size, glm::vec3(0.0f), shape.innerRatio, objectWorld * part.local),
            color, shape.lit);
    }
}

// Lays all instances out in upload_, with each run naming a contiguous stretch of it by start and
// count. Opaque runs come first, as submit() expects.
void Renderer::buildRuns() {
    upload_.clear();
    runs_.clear();
    for (int k = 0; k < kMeshSlots; ++k) {
        if (opaque_[k].empty()) continue;
        runs_.push_back({k, static_cast<int>(upload_.size()), static_cast<int>(opaque_[k].size()), false});
        upload_.insert(upload_.end(), opaque_[k].begin(), opaque_[k].end());
    }
    // Back to front inside each layer; std::sort works in place.
    std::sort(translucent_.begin(), translucent_.end(), [](const Translucent& a, const Translucent& b) {
        // View-space z is negative ahead of the camera, so ascending order is farthest first: -30
        // is drawn before -5.
        return a.layer != b.layer ? a.layer < b.layer : a.depth < b.depth;
    });
    for (const Translucent& t : translucent_) {
        // Only neighbours in the sorted order are merged, since joining others would break back to
        // front: box, box, sphere, box gives runs of 2, 1 and 1. A translucent instance also never
        // joins an opaque run of the same mesh.
        if (runs_.empty() || !runs_.back().translucent || runs_.back().mesh != t.mesh)
            runs_.push_back({t.mesh, static_cast<int>(upload_.size()), 0, true});
        ++runs_.back().count;
        upload_.push_back(t.instance);
    }
}

void Renderer::drawRun(const Run& run) {
    // kShadow is a marker and not a slot, so shadows borrow the quad mesh.
    const GpuMesh& mesh = meshes_[run.mesh == kShadow ? slotOf(ShapeKind::Quad, MeshDetail::Fine) : run.mesh];
    // Open meshes are flat and have to show from both sides, so culling is only for closed ones.
    if (mesh.closed)
        glEnable(GL_CULL_FACE);
    else
        glDisable(GL_CULL_FACE);
    // Fresh storage for each run, so the driver never waits on the last draw.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(run.count * sizeof(Instance)),
                 upload_.data() + run.first, GL_STREAM_DRAW);
    glBindVertexArray(mesh.vao);
    // The null pointer means offset 0 in the index buffer recorded in the vao.
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, run.count);
    ++stats_.drawCalls;
}

} // namespace engine
