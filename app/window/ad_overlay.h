#pragma once
// The house-ad network's shown video in the window: a full-screen ad over the
// game with its countdown to the reward and a close button. Closing before
// the countdown ends earns nothing; a tap on the ad counts as a click. The
// window holds the world's frames while it is up.
#include <cstdint>

#include <glm/vec2.hpp>

namespace engine {
class HouseAdNetwork;
}

class AdOverlay {
public:
    // Draws the ad on screen, if any (inside the UI frame); `seconds` is the
    // time since the last frame. True while an ad is up.
    bool draw(engine::HouseAdNetwork& ads, double seconds, glm::vec2 screen);

private:
    uint64_t shown_ = 0; // the show being counted down (ids start at 1)
    double watched_ = 0.0;
    bool clicked_ = false;
};
