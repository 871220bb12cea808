/*
 * Pins the easing curves down in two ways: by a table of points, and by properties tested across
 * the curves, such as exact ends, mirrored pairs and names that convert back. The loops build
 * curves by casting integers from 0 up to kEaseCount, so they depend on the enum running without
 * gaps from zero, and a curve added within that count joins them without a change here. The table
 * does not grow by itself: a new curve needs its own point there to have its shape checked.
 */
#include <gtest/gtest.h>

#include "engine/tween/ease.h"

namespace {

using engine::Ease;

struct EasePoint {
    Ease ease;
    float t;
    float value;
};

// Reference values of the standard curves (worked out apart from the engine).
const EasePoint kPoints[] = {
    {Ease::Linear, 0.25f, 0.25f},
    {Ease::InSine, 0.5f, 0.292893f},
    {Ease::OutSine, 0.5f, 0.707107f},
    {Ease::InOutSine, 0.25f, 0.146447f},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::OutQuad, 0.25f, 0.4375f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InOutQuart, 0.25f, 0.03125f},
    {Ease::InQuint, 0.5f, 0.03125f},
    {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::InOutQuint, 0.25f, 0.015625f},
    {Ease::InExpo, 0.5f, 0.03125f},
    {Ease::OutExpo, 0.25f, 0.823223f},
    {Ease::InOutExpo, 0.25f, 0.015625f},
    {Ease::InCirc, 0.5f, 0.133975f},
    {Ease::OutCirc, 0.25f, 0.661438f},
    {Ease::InOutCirc, 0.25f, 0.066987f},
    {Ease::InElastic, 0.5f, -0.015625f},
    {Ease::OutElastic, 0.5f, 1.015625f},
    {Ease::InOutElastic, 0.25f, 0.011969f},
    {Ease::InBack, 0.5f, -0.087698f},
    {Ease::OutBack, 0.5f, 1.087697f},
    {Ease::InOutBack, 0.25f, -0.099682f},
    {Ease::InOutBack, 0.75f, 1.099682f},
    {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::OutBounce, 0.25f, 0.472656f},
    {Ease::OutBounce, 0.75f, 0.972656f},
    {Ease::InOutBounce, 0.25f, 0.117188f},
    {Ease::InOutBounce, 0.75f, 0.882812f},
};

// The tolerance leaves room for table values rounded to six decimals and for float arithmetic.
TEST(Ease, CurvesMatchReferenceValues) {
    for (const EasePoint& p : kPoints)
        EXPECT_NEAR(engine::evaluate(p.ease, p.t), p.value, 2e-5f)
            << engine::easeName(p.ease) << " at " << p.t;
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (int i = 0; i < engine::kEaseCount; ++i) {
        const auto ease = static_cast<Ease>(i);
        // Exact equality, not a tolerance: a tween that ends must land on its target, not merely
        // near it.
        EXPECT_EQ(engine::evaluate(ease, 0.0f), 0.0f) << engine::easeName(ease);
        EXPECT_EQ(engine::evaluate(ease, 1.0f), 1.0f) << engine::easeName(ease);
    }
}

TEST(Ease, InIsOutMirroredAndInOutIsHalfwayAtTheMiddle) {
    // Families are laid out In, Out, InOut after Linear.
    for (int family = 1; family + 2 < engine::kEaseCount; family += 3) {
        // An In curve at t must equal one minus its Out curve at 1 - t: InQuad at 0.3 gives 0.09,
        // and OutQuad at 0.7 gives 0.91.
        const auto in = static_cast<Ease>(family);
        const auto out = static_cast<Ease>(family + 1);
        const auto inOut = static_cast<Ease>(family + 2);
        for (float t : {0.1f, 0.3f, 0.6f, 0.9f})
            EXPECT_NEAR(engine::evaluate(in, t), 1.0f - engine::evaluate(out, 1.0f - t), 1e-5f)
                << engine::easeName(in) << " at " << t;
        EXPECT_NEAR(engine::evaluate(inOut, 0.5f), 0.5f, 1e-5f) << engine::easeName(inOut);
    }
}

TEST(Ease, NamesRoundTripAndUnknownNamesAreRefused) {
    for (int i = 0; i < engine::kEaseCount; ++i) {
        const auto ease = static_cast<Ease>(i);
        EXPECT_EQ(engine::easeFromName(engine::easeName(ease)), ease);
    }
    EXPECT_EQ(engine::easeFromName("OutBack"), Ease::OutBack);
    EXPECT_EQ(engine::easeFromName("InOutBounce"), Ease::InOutBounce);
    // Names are matched by case, and a name that fits no curve gives an empty optional, not the
    // default curve.
    EXPECT_EQ(engine::easeFromName("outback"), std::nullopt);
    EXPECT_EQ(engine::easeFromName(""), std::nullopt);
    EXPECT_EQ(engine::kDefaultEase, Ease::OutQuad);
}

} // namespace
