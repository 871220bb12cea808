#pragma once
// How a tween plays its passes after the first one.
#include <cstdint>

#include "engine/core/field_visitor.h"

namespace engine {

enum class LoopType : uint8_t {
    Restart,     // jump back to the start value and play again
    Yoyo,        // play back to the start, then forward again, ...
    Incremental, // continue from the end: each pass adds the first pass's change
};

// Loop count meaning "never stop".
inline constexpr int kEndless = -1;

} // namespace engine

ENGINE_ENUM_NAMES(engine::LoopType, "Restart", "Yoyo", "Incremental")
