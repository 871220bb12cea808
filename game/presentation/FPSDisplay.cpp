#include "game/presentation/FPSDisplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/world.h"
#include "engine/routine/routine.h"
#include "engine/ui/text.h"

namespace {
constexpr double kMeasureEverySeconds = 0.1;
} // namespace

void FPSDisplay::visitFields(engine::FieldVisitor& v) {
    v.visit("display_Text", display_Text);
    v.visit("count", count);
}

void FPSDisplay::start() {
    startRoutine(measure());
}

// The renderer draws the read-out with the rest of the UI, so there is no
// drawing depth to set before measuring.
engine::Routine FPSDisplay::measure() {
    for (;;) {
        const float frame = world().time().unscaledDeltaTime;
        if (frame > 0.0f) count = 1.0f / frame;
        co_await engine::wait(kMeasureEverySeconds);
    }
}

void FPSDisplay::update() {
    if (!display_Text) return;
    // Formatted in place: the label changes every frame and must not allocate.
    char buffer[48];
    const int n = std::snprintf(buffer, sizeof buffer, "%.0f FPS", RoundHalfToEven(count));
    if (n > 0) display_Text->setText({buffer, static_cast<size_t>(std::min<int>(n, sizeof buffer - 1))});
}

double FPSDisplay::RoundHalfToEven(double value) {
    const double down = std::floor(value);
    const double rest = value - down;
    if (rest < 0.5) return down;
    if (rest > 0.5) return down + 1.0;
    return std::fmod(down, 2.0) == 0.0 ? down : down + 1.0;
}
