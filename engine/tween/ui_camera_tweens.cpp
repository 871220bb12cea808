// The tweens of engine components with a float to drive: image fill and
// camera size. Kept apart so the core of the engine needs neither header.
#include "engine/camera/camera.h"
#include "engine/tween/tween_engine.h"
#include "engine/ui/image.h"

namespace engine {

TweenHandle TweenEngine::fill(Image& image, float to, float duration) {
    return value(image, image.fillAmount, to, duration);
}

TweenHandle TweenEngine::orthographicSize(Camera& camera, float to, float duration) {
    return value(camera, camera.orthographicSize, to, duration);
}

} // namespace engine
