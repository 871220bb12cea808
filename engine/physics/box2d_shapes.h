#pragma once
// FloorShape to Box2D shapes, for fixtures, bounds and ray tests.
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>

#include "engine/physics/collider.h"

namespace engine {

// Box2D shapes of one footprint; `get()` is the one that applies.
struct Box2dShape {
    b2CircleShape circle;
    b2PolygonShape polygon;
    bool isCircle = true;
    const b2Shape* get() const { return isCircle ? static_cast<const b2Shape*>(&circle) : &polygon; }
};

// `local` places the shape's frame inside the body. A rounded box becomes a
// polygon with Box2D's skin radius set to the rounding; plain boxes get no
// skin, so they collide at exactly their size. With `roundedAsRectangle` the
// rounding is folded into a plain rectangle (ray tests: Box2D's polygon ray
// cast ignores the skin).
void makeBox2dShape(const FloorShape& shape, const b2Transform& local, Box2dShape& out,
                    bool roundedAsRectangle = false);

} // namespace engine
