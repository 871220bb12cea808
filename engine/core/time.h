#pragma once
#include <cstdint>

namespace engine {

// The clock the game reads. The world advances it; components only read it.
// Inside fixedUpdate, deltaTime is the fixed step (as game code expects).
struct Time {
    double time = 0.0;              // scaled game time since the world started
    double unscaledTime = 0.0;      // real (or headless-real) time since start
    double fixedTime = 0.0;         // scaled time of the current fixed step
    float deltaTime = 0.0f;         // scaled time of this frame (or the fixed step inside fixedUpdate)
    float unscaledDeltaTime = 0.0f; // unscaled time of this frame
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    int64_t frameCount = 0;
    int64_t fixedStepCount = 0;
    bool inFixedStep = false;
    int targetFrameRate = 60;
};

} // namespace engine
