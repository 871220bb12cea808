/*
 * Turns a shape into coloured primitives that together look like a person, a face or a carried
 * supply. buildModelParts picks the builder for the shape's model, and the builder appends parts
 * through a PartWriter wrapped around the caller's array. Dimensions are fractions of the shape's
 * size, so a model scales with its shape. For a walking figure, advanceStride runs first, once per
 * frame, and the pose it returns bends the limbs. The only state kept between frames is the Stride
 * the caller passes in.
 */
#include "engine/render/shape_models.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {

const glm::vec4 kSkin{0.96f, 0.8f, 0.66f, 1.0f};
const glm::vec4 kShoes{0.22f, 0.18f, 0.16f, 1.0f};
const glm::vec4 kEyes{0.12f, 0.09f, 0.08f, 1.0f};
// Stands in when the shape's trim has alpha 0, which the builders read as no trim given.
const glm::vec4 kTrousers{0.25f, 0.27f, 0.36f, 1.0f};

// Peak angles either side of hanging straight down, reached when the walk amount is 1.
constexpr float kLegSwingDegrees = 32.0f;
constexpr float kArmSwingDegrees = 28.0f;
constexpr float kCarryArmDegrees = 80.0f; // arms out ahead, under the stack
// One step cycle (two steps) per this many heights walked.
constexpr float kCycleHeights = 1.3f;

// Appends to the caller's array without owning it. Parts past kMaxModelParts are dropped silently,
// so a model that outgrows the limit loses its last parts; the figure, the largest here, uses 9 of
// the 12.
class PartWriter {
public:
    explicit PartWriter(std::span<ModelPart, kMaxModelParts> out) : out_(out) {}
    void add(ShapeKind kind, glm::vec3 size, const glm::mat4& local, glm::vec4 color) {
        if (count_ < kMaxModelParts) out_[count_++] = {kind, size, local, color};
    }
    int count() const { return count_; }

private:
    std::span<ModelPart, kMaxModelParts> out_;
    int count_ = 0;
};

// A limb hanging from `pivot`, swung forward by `degrees` about the x axis;
// `along` is how far down the limb the part's middle is.
glm::mat4 limb(glm::vec3 pivot, float degrees, float along) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), pivot);
    // The minus sign makes positive degrees swing the hanging end towards +z, the side the eyes
    // and shoe tips are on.
    m = glm::rotate(m, glm::radians(-degrees), glm::vec3(1.0f, 0.0f, 0.0f));
    // Applied in the rotated frame, so the part moves down the limb itself and parts given the
    // same pivot and angle stay in line.
    return glm::translate(m, glm::vec3(0.0f, -along, 0.0f));
}

void buildFigure(const Shape& shape, const FigurePose& pose, PartWriter& w) {
    const float W = shape.size.x, H = shape.size.y;
    const glm::vec3 base = shape.center - glm::vec3(0.0f, H * 0.5f, 0.0f);
    const glm::vec4 shirt = shape.color;
    const glm::vec4 trousers = shape.trim.a > 0.0f ? shape.trim : kTrousers;
    // Runs from -1 to 1; at walk 0 the legs hang straight whatever the phase.
    const float swing = std::sin(pose.phase) * pose.walk;

    // Legs and shoes: from the hips down, swinging opposite each other.
    const float legLength = 0.48f * H;
    // The side mirrors the position and also flips the angle: at swing 1 one leg is at 32 degrees
    // and the other at -32.
    for (int side = -1; side <= 1; side += 2) {
        const glm::vec3 hip = base + glm::vec3(0.2f * W * side, 0.47f * H, 0.0f);
        const float degrees = kLegSwingDegrees * swing * side;
        w.add(ShapeKind::Capsule, {0.32f * W, legLength, 0.32f * W}, limb(hip, degrees, legLength * 0.5f),
              trousers);
        // Built on the leg's angle so the shoe turns with it. At rest its centre is 0.02 H above
        // the base: the hip at 0.47 H less 0.45 H down the leg.
        glm::mat4 foot = glm::translate(limb(hip, degrees, legLength - 0.03f * H), {0.0f, 0.0f, 0.06f * W});
        w.add(ShapeKind::Box, {0.3f * W, 0.07f * H, 0.46f * W}, foot, kShoes);
    }
    // The body, a little flatter front to back than across.
    glm::mat4 body = glm::translate(glm::mat4(1.0f), base + glm::vec3(0.0f, 0.69f * H, 0.0f));
    // The flattening has to be in the matrix, because placement takes a capsule's depth from
    // size.x and ignores size.z.
    body = glm::scale(body, {1.0f, 1.0f, 0.82f});
    w.add(ShapeKind::Capsule, {0.8f * W, 0.52f * H, 0.8f * W}, body, shirt);

    // Arms and hands: swinging against the legs, or held out under a stack.
    const float armLength = 0.4f * H;
    for (int side = -1; side <= 1; side += 2) {
        // Carrying draws the shoulders in from 0.5 W to 0.42 W.
        const float out = 0.5f - 0.08f * pose.carry;
        const glm::vec3 shoulder = base + glm::vec3(out * W * side, 0.86f * H, 0.0f);
        const float walking = -kArmSwingDegrees * swing * side;
        // Blends from the walking swing to the carrying angle, so a full carry has no swing left.
        // With walking at -28 and carry 0.5 the arm is at 26 degrees.
        const float degrees = walking + (kCarryArmDegrees - walking) * pose.carry;
        w.add(ShapeKind::Capsule, {0.22f * W, armLength, 0.22f * W},
              limb(shoulder, degrees, armLength * 0.5f), shirt);
        w.add(ShapeKind::Sphere, glm::vec3(0.27f * W), limb(shoulder, degrees, armLength), kSkin);
    }
}

void buildFace(const Shape& shape, PartWriter& w) {
    const float d = shape.size.x;
    const glm::mat4 middle = glm::translate(glm::mat4(1.0f), shape.center);
    w.add(ShapeKind::Sphere, glm::vec3(d), middle, shape.color);
    // Eye centres lie about 0.47 d from the middle, so with a radius of 0.07 d they stand slightly
    // out of the head's 0.5 d surface.
    for (int side = -1; side <= 1; side += 2)
        w.add(ShapeKind::Sphere, glm::vec3(0.14f * d),
              glm::translate(middle, glm::vec3(0.19f * d * side, 0.05f * d, 0.43f * d)), kEyes);
    if (shape.trim.a > 0.0f) {
        // A cap of hair over the top and the back, leaving the face free.
        glm::mat4 hair = glm::translate(middle, glm::vec3(0.0f, 0.14f * d, -0.08f * d));
        // A sphere is sized by size.x alone, so the 0.8 squash goes in the matrix.
        w.add(ShapeKind::Sphere, glm::vec3(1.07f * d), glm::scale(hair, {1.0f, 0.8f, 1.0f}), shape.trim);
    }
}

glm::vec4 shade(glm::vec4 c, float k) {
    // Alpha is kept, so a darkened part is as translucent as the shape.
    return {c.r * k, c.g * k, c.b * k, c.a};
}

// The supplies fill the shape's box (size about the centre), so a stack of
// them keeps its spacing.
glm::mat4 at(const Shape& shape, glm::vec3 fraction) {
    // Fractions of -0.5 and 0.5 are the box's faces. The frame is only moved, never scaled; each
    // part carries its own size.
    return glm::translate(glm::mat4(1.0f), shape.center + fraction * shape.size);
}

void buildKitCase(const Shape& shape, PartWriter& w) {
    const glm::vec3 s = shape.size;
    const glm::vec4 metal{0.85f, 0.85f, 0.8f, 1.0f};
    w.add(ShapeKind::Box, s * glm::vec3(1.0f, 0.78f, 1.0f), at(shape, {0.0f, -0.11f, 0.0f}), shape.color);
    // Slightly wider than the case, so its sides stand clear of the case's faces instead of
    // flickering in the same plane.
    w.add(ShapeKind::Box, s * glm::vec3(1.03f, 0.12f, 1.03f), at(shape, {0.0f, 0.2f, 0.0f}),
          shade(shape.color, 0.7f));
    for (int side = -1; side <= 1; side += 2)
        w.add(ShapeKind::Box, s * glm::vec3(0.12f, 0.3f, 0.06f), at(shape, {0.3f * side, 0.08f, -0.5f}),
              metal);
    w.add(ShapeKind::Box, s * glm::vec3(0.4f, 0.24f, 0.12f), at(shape, {0.0f, 0.4f, 0.0f}),
          shade(shape.color, 0.45f));
}

void buildTowels(const Shape& shape, PartWriter& w) {
    const glm::vec3 s = shape.size;
    const glm::vec4 stripe = shape.trim.a > 0.0f ? shape.trim : shade(shape.color, 0.7f);
    for (int layer = 0; layer < 2; ++layer) {
        // Layer centres are at -0.25 and 0.25; at 0.46 high each, a gap of 0.04 of the height
        // separates the two towels.
        const float y = -0.25f + 0.5f * layer;
        const float dx = layer == 0 ? -0.03f : 0.03f;
        w.add(ShapeKind::Box, s * glm::vec3(0.96f, 0.46f, 0.96f), at(shape, {dx, y, 0.0f}), shape.color);
        // The fold: a rounded edge along the front.
        glm::mat4 fold = glm::rotate(at(shape, {dx, y, -0.48f}), glm::radians(90.0f), glm::vec3(0, 0, 1));
        // The quarter turn lays the cylinder's axis along x, so its size.y is the towel's width
        // and its diameter the towel's thickness.
        w.add(ShapeKind::Cylinder, {0.46f * s.y, 0.96f * s.x, 0.46f * s.y}, fold, shade(shape.color, 0.92f));
        w.add(ShapeKind::Box, s * glm::vec3(0.98f, 0.47f, 0.16f), at(shape, {dx, y, 0.22f}), stripe);
    }
}

void buildBottle(const Shape& shape, PartWriter& w) {
    const glm::vec3 s = shape.size;
    const glm::vec4 white{0.95f, 0.95f, 0.95f, 1.0f};
    w.add(ShapeKind::Cylinder, s * glm::vec3(1.0f, 0.62f, 1.0f), at(shape, {0.0f, -0.19f, 0.0f}),
          shape.color);
    // The label is 4% wider than the body so that it shows around it.
    w.add(ShapeKind::Cylinder, s * glm::vec3(1.04f, 0.26f, 1.04f), at(shape, {0.0f, -0.17f, 0.0f}), white);
    w.add(ShapeKind::Sphere, s * glm::vec3(1.0f, 0.3f, 1.0f), at(shape, {0.0f, 0.12f, 0.0f}), shape.color);
    w.add(ShapeKind::Cylinder, s * glm::vec3(0.42f, 0.22f, 0.42f), at(shape, {0.0f, 0.3f, 0.0f}),
          shape.color);
    w.add(ShapeKind::Cylinder, s * glm::vec3(0.5f, 0.12f, 0.5f), at(shape, {0.0f, 0.44f, 0.0f}), white);
}

} // namespace

// Only the figure reads the pose. Entries of out beyond the returned count are left as they were.
int buildModelParts(const Shape& shape, const FigurePose& pose, std::span<ModelPart, kMaxModelParts> out) {
    PartWriter w(out);
    switch (shape.model) {
    case ShapeModel::None:
        break;
    case ShapeModel::Figure:
        buildFigure(shape, pose, w);
        break;
    case ShapeModel::Face:
        buildFace(shape, w);
        break;
    case ShapeModel::KitCase:
        buildKitCase(shape, w);
        break;
    case ShapeModel::Towels:
        buildTowels(shape, w);
        break;
    case ShapeModel::Bottle:
        buildBottle(shape, w);
        break;
    }
    return w.count();
}

FigurePose advanceStride(Shape::Stride& stride, glm::vec3 worldPosition, bool carrying, float dt,
                         float height) {
    float walked = 0.0f;
    // The first call has no earlier position to measure from, so it counts as standing still.
    if (stride.seen)
        walked =
            glm::length(glm::vec2(worldPosition.x - stride.lastSeen.x, worldPosition.z - stride.lastSeen.z));
    // Stored even when dt is 0, so movement during a pause is not counted as a step afterwards. It
    // must follow the distance above, which needs the old position.
    stride.lastSeen = worldPosition;
    stride.seen = true;
    if (dt > 0.0f) {
        // A jump (a warp, a respawn from the pool) is not a step.
        if (walked > 2.0f) walked = 0.0f;
        // The floor of 0.1 keeps the division below away from zero. A height of 2 gives a cycle of
        // 2.6 units, so walking 0.26 advances the phase by a tenth of a turn.
        const float cycle = std::max(height, 0.1f) * kCycleHeights;
        stride.phase = std::fmod(stride.phase + walked / cycle * 2.0f * std::numbers::pi_v<float>,
                                 2.0f * std::numbers::pi_v<float>);
        const float speed = walked / dt;
        // Capped at 1 so a long frame lands on the target instead of overshooting; at 60 frames a
        // second each step closes a fifth of the gap.
        const float ease = std::min(1.0f, dt * 12.0f);
        // Full swing is reached at 1.5 units a second. When the object stops, the phase freezes
        // and this fades to 0, bringing the legs back to straight.
        stride.walk += (std::clamp(speed / 1.5f, 0.0f, 1.0f) - stride.walk) * ease;
        stride.carry += ((carrying ? 1.0f : 0.0f) - stride.carry) * ease;
    }
    return {stride.phase, stride.walk, stride.carry};
}

} // namespace engine
