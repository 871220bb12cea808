#pragma once
// What a paying ring (a lock area, a station pad) tells the player on it. A
// ring takes money only from a player who stops, so while they walk on it a
// "stand still" hint shows. When the wallet is short of the ring's next step,
// the ring refuses once per visit: its drawing shakes, the fail sound plays and
// the price turns red; the red stays until the player leaves or can pay again.
// Every part is optional: a ring without them pays the same, silently.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/tween/tween_handle.h"

namespace engine {
class AudioSource;
class GameObject;
class Text;
class World;
} // namespace engine

class PayRingFeedback {
public:
    struct Parts {
        engine::GameObject* hint = nullptr; // shown while the player walks on the ring
        engine::Text* price = nullptr;      // red while the wallet is short
        engine::AudioSource* failSound = nullptr;
        engine::GameObject* shaken = nullptr; // the ring's drawing, never its zone
    };

    // Remembers the price's own colour and where the shaken drawing rests (once
    // each, before either changes).
    void capture(const Parts& parts);
    // What the ring does with the player standing on it this stay.
    void walking(const Parts& parts);
    void paying(const Parts& parts);
    void shortOfMoney(engine::World& world, const Parts& parts);
    // Nothing to pay for now (paid off, or a level granted this visit).
    void idle(const Parts& parts);
    // The player left, or the ring went away: everything back as it was.
    void left(const Parts& parts);

    bool refusedThisVisit() const { return refused_; }

private:
    void setPriceRed(const Parts& parts, bool red);
    void stopShake(const Parts& parts);

    bool priceKnown_ = false;
    bool restKnown_ = false;
    bool refused_ = false;
    glm::vec4 priceColour_{1.0f};
    glm::vec3 rest_{0.0f};
    engine::TweenHandle shake_;
};
