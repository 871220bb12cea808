// Tweens of the engine's own components: image fill and camera size.
#include "engine/camera/camera.h"
#include "engine/ui/image.h"
#include "tests/engine/tween/tween_fixture.h"

namespace {

using engine::Ease;

class ComponentTweens : public tweentest::TweenFixture {};

TEST_F(ComponentTweens, ImageFillAndCameraSizeEndOnTheirTargets) {
    engine::GameObject& ui = world.createObject("Progress");
    auto& image = ui.addComponent<engine::Image>();
    auto& camera = world.createObject("Camera").addComponent<engine::Camera>();
    image.fillAmount = 0.0f;
    tweens.fill(image, 1.0f, 2.0f).ease(Ease::Linear);
    tweens.orthographicSize(camera, 8.0f, 0.2f);
    // 12 frames are 0.2 s: the camera's whole tween, but a tenth of the fill's 2 s. Another 108
    // make 120 frames and finish the fill.
    frames(12);
    EXPECT_EQ(camera.orthographicSize, 8.0f);
    EXPECT_NEAR(image.fillAmount, 0.1f, 1e-4f);
    // Tweens are tracked per component, so the camera's end leaves the image's tween running.
    EXPECT_TRUE(tweens.isTweening(image));
    EXPECT_FALSE(tweens.isTweening(camera));
    frames(108);
    EXPECT_EQ(image.fillAmount, 1.0f);
}

} // namespace
