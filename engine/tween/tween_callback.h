#pragma once
// The completion callback of a tween: the same move-only void() callable that
// a delayed call holds, kept inside the tween's record, never on the heap.
#include "engine/routine/delayed_fn.h"

namespace engine {

using TweenCallback = DelayedFn;

} // namespace engine
