#include "engine/render/shaders.h"

namespace engine::shaders {

// One directional light plus ambient, per vertex. The normal goes through the
// cofactor of the model matrix (the inverse transpose up to a factor), which
// keeps it right under non-uniform scale without an inverse per vertex.
const char* const kShapeVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aMorph;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec2 iParams;

uniform mat4 uViewProjection;
uniform vec3 uLightDirection; // towards the light, unit length
uniform vec2 uLightTerms;     // ambient, diffuse

out vec4 vColor;

void main() {
    vec4 world = iModel * vec4(aPosition + aMorph * iParams.y, 1.0);
    gl_Position = uViewProjection * world;

    mat3 m = mat3(iModel);
    mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    vec3 n = cofactor * aNormal;
    float len = length(n);
    n = len > 0.0 ? n / len : vec3(0.0, 1.0, 0.0);
    if (dot(m[0], cofactor[0]) < 0.0) n = -n; // mirrored by a negative scale

    float light = uLightTerms.x + uLightTerms.y * max(dot(n, uLightDirection), 0.0);
    vColor = vec4(mix(iColor.rgb, iColor.rgb * light, iParams.x), iColor.a);
}
)";

const char* const kShapeFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;

void main() {
    fragColor = vColor;
}
)";

// Blob shadows: the unit quad, faded from its middle to its edge.
const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec4 iColor;

uniform mat4 uViewProjection;

out vec2 vLocal;
out vec4 vColor;

void main() {
    gl_Position = uViewProjection * (iModel * vec4(aPosition, 1.0));
    vLocal = aPosition.xz * 2.0;
    vColor = iColor;
}
)";

const char* const kShadowFragment = R"(#version 330 core
in vec2 vLocal;
in vec4 vColor;
out vec4 fragColor;

void main() {
    float r = length(vLocal);
    float alpha = vColor.a * (1.0 - smoothstep(0.3, 1.0, r));
    if (alpha <= 0.0) discard;
    fragColor = vec4(vColor.rgb, alpha);
}
)";

} // namespace engine::shaders
