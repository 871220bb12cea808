#pragma once
// Easing curves: map the normalised time of one pass (0..1) to the share of the
// way covered. The standard Penner set; back and elastic overshoot, so results
// may leave 0..1 in between, but every curve gives exactly 0 at 0 and 1 at 1.
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/field_visitor.h"

namespace engine {

enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;
// What a tween uses when it is given no ease.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The curve between the ends, where evaluate() calls it.
float easeCurve(Ease ease, float t);
// Inline for the tween pass; the ends are pinned so that a finished tween
// lands exactly on its value, whatever rounding the curve's formula has there.
inline float evaluate(Ease ease, float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::OutQuad:
        return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InQuad:
        return t * t;
    case Ease::OutBack: {
        // Written as easeCurve has it, so both give the same bits.
        constexpr float back = 1.70158f;
        const float u = t - 1.0f;
        return 1.0f + (back + 1.0f) * u * u * u + back * u * u;
    }
    default:
        return easeCurve(ease, t);
    }
}

// "OutBack", "Linear", ...: the member names, as content writes them.
std::string_view easeName(Ease ease);
std::optional<Ease> easeFromName(std::string_view name);

} // namespace engine

ENGINE_ENUM_NAMES(engine::Ease, "Linear", "InSine", "OutSine", "InOutSine", "InQuad", "OutQuad", "InOutQuad",
                  "InCubic", "OutCubic", "InOutCubic", "InQuart", "OutQuart", "InOutQuart", "InQuint",
                  "OutQuint", "InOutQuint", "InExpo", "OutExpo", "InOutExpo", "InCirc", "OutCirc",
                  "InOutCirc", "InElastic", "OutElastic", "InOutElastic", "InBack", "OutBack", "InOutBack",
                  "InBounce", "OutBounce", "InOutBounce")
static_assert(engine::EnumNames<engine::Ease>::count == engine::kEaseCount,
              "every Ease member needs its name in ENGINE_ENUM_NAMES, in declaration order");
