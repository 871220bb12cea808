#pragma once
// Moves a character by its transform, sliding along walls and furniture (solid
// colliders without a body) and never through them. Height is separate from
// the floor plan: the floor is y = 0, and the controller stands on it.
//
// It is also the character's collider: a circle of `radius` around `center`
// that meets trigger zones (the character's own body carries it).
#include <cstdint>

#include "engine/physics/collider.h"

namespace engine {

enum class CollisionFlags : uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };
inline CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
inline CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<uint8_t>(a) & static_cast<uint8_t>(b));
}
inline bool any(CollisionFlags f) {
    return f != CollisionFlags::None;
}

class CharacterController : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    // Stored for content; the floor is flat, so neither is used.
    float slopeLimit = 45.0f;
    float stepOffset = 0.3f;

    // By default the capsule stands on the object's origin.
    CharacterController() { center = glm::vec3(0.0f, 1.0f, 0.0f); }

    void visitFields(FieldVisitor& visitor) override;
    void onEnable() override;
    void onDisable() override;

    // Moves by `delta` (world units), sliding along solid static colliders.
    // Long moves go in sub-steps shorter than half the radius, so no wall is
    // skipped. A wall met nearly head-on whose end is at the body's edge (a
    // door frame) is walked round instead of stopping the character.
    // Returns what was touched: Sides (a wall), Below (the floor).
    // A disabled or inactive controller does not move.
    CollisionFlags move(glm::vec3 delta);
    // True while the bottom of the capsule rests on the floor (after a move).
    bool isGrounded() const { return grounded_; }
    CollisionFlags collisionFlags() const { return flags_; }

    bool actsAsTrigger() const override { return false; }
    FloorShape floorShape(glm::vec3 scale, bool* bad = nullptr) const override;
    const char* kindName() const override { return "CharacterController"; }

private:
    bool grounded_ = false;
    CollisionFlags flags_ = CollisionFlags::None;
};

} // namespace engine
