#pragma once
// The height one box adds to a stack of boxes: the current salon's
// Box_StackValuetoAdd (0.05 when there is none) plus 0.06.
#include "engine/core/component.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace BoxStack {

float Step(const engine::Component& asker);

// Moves `box` under `anchor` keeping its place in the world, then jumps it
// to (0, height, 0) there with its rotation zeroed.
void JumpOnto(const engine::Component& asker, engine::GameObject& box, engine::Transform* anchor,
              float height, float jumpHeight);

} // namespace BoxStack
