#pragma once
// GLSL 330 sources of the renderer's two programs. Attribute locations are
// fixed here and in the renderer's vertex layout.
namespace engine::shaders {

// Per vertex: 0 position, 1 normal, 2 morph. Per instance: 3..6 model matrix,
// 7 colour, 8 (lit, morph amount).
inline constexpr int kPosition = 0;
inline constexpr int kNormal = 1;
inline constexpr int kMorph = 2;
inline constexpr int kModel = 3;
inline constexpr int kColor = 7;
inline constexpr int kParams = 8;

extern const char* const kShapeVertex;
extern const char* const kShapeFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;

} // namespace engine::shaders
