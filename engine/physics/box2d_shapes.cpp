#include "engine/physics/box2d_shapes.h"

#include <algorithm>

namespace engine {

namespace {
// Box2D misbehaves on shapes without extent.
constexpr float kMinExtent = 1e-3f;
} // namespace

void makeBox2dShape(const FloorShape& shape, const b2Transform& local, Box2dShape& out,
                    bool roundedAsRectangle) {
    const b2Vec2 center = b2Mul(local, b2Vec2(shape.center.x, shape.center.y));
    if (shape.kind == FloorShape::Kind::Circle) {
        out.isCircle = true;
        out.circle.m_p = center;
        out.circle.m_radius = std::max(shape.radius, kMinExtent);
        return;
    }
    out.isCircle = false;
    float hx = shape.halfExtents.x;
    float hy = shape.halfExtents.y;
    float skin = 0.0f;
    if (shape.radius > 0.0f) {
        if (roundedAsRectangle) {
            hx += shape.radius;
            hy += shape.radius;
        } else {
            // Keep a little core thickness and take it off the skin, so the
            // outer size stays exact.
            const float core = std::min(0.01f, shape.radius * 0.5f);
            hx += core;
            hy += core;
            skin = shape.radius - core;
        }
    }
    out.polygon.SetAsBox(std::max(hx, kMinExtent), std::max(hy, kMinExtent), center, local.q.GetAngle());
    out.polygon.m_radius = skin;
}

} // namespace engine
