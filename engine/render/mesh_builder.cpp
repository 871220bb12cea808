#include "engine/render/mesh_builder.h"

namespace engine {

MeshData buildMesh(ShapeKind kind) {
    return {};
}

MeshData buildShadowQuad() {
    return {};
}

} // namespace engine
