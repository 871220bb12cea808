#pragma once
// A collider is a footprint on the floor that is either a trigger zone or
// solid. Colliders with a Rigidbody (or a CharacterController) on their object
// or above it move with that body; the others are static: walls, furniture,
// zones. See physics_world.h for how they meet and trigger_pairs.h for the
// reports.
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/physics/floor_mapping.h"
#include "engine/physics/pose_watch.h"

class b2Body;
class b2Fixture;

namespace engine {

class GameObject;
class PhysicsWorld;

// A footprint in its own object's floor frame (x-z as Box2D x-y), scaled.
struct FloorShape {
    enum class Kind : uint8_t { Circle, Box };
    Kind kind = Kind::Circle;
    glm::vec2 center{0.0f};
    glm::vec2 halfExtents{0.0f}; // Box: the core rectangle
    float radius = 0.0f;         // Circle: its radius; Box: rounding of the corners
    bool operator==(const FloorShape&) const = default;
};

// An axis-aligned rectangle on the floor: x and z in world units.
struct FloorRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    bool contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class Collider : public Component {
public:
    // A trigger zone reports who enters, stays and leaves; a solid collider
    // blocks character controllers when it is static.
    bool isTrigger = false;
    // Offset of the shape from the object's origin, in the object's frame.
    glm::vec3 center{0.0f};
    // Colliders that share a non-zero pair group never meet: no pair, no
    // report. For a crowd whose own zones only look for the places they walk
    // into, so that a crowd standing together costs nothing per step.
    int pairGroup = 0;

    void visitFields(FieldVisitor& visitor) override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // The object whose body this collider moves with (the nearest object at or
    // above it with an enabled Rigidbody or CharacterController), or nullptr
    // for a static collider.
    GameObject* attachedBody() const;
    // True while its shape is in the physics world (active and enabled).
    bool inPhysicsWorld() const { return physics_.slot >= 0; }
    // Whether it counts as a trigger zone; a character controller never does.
    virtual bool actsAsTrigger() const { return isTrigger; }

    // The footprint in world x-z, from the current transform.
    FloorRect bounds() const;
    // The footprint in the object's floor frame for the given lossy scale.
    // Sizes that are negative or not numbers come back clamped; `bad` says so.
    virtual FloorShape floorShape(glm::vec3 scale, bool* bad = nullptr) const = 0;
    // For messages: "BoxCollider" and the like.
    virtual const char* kindName() const = 0;

protected:
    // For a type whose trigger flag is isTrigger: the fields its footprint is
    // made of, declared next to each other from `first` up to `end`, so that
    // the physics world notices a change by comparing their bytes rather than
    // working the shape out every step. A type that names none is compared by
    // its floorShape.
    void watchShapeFields(const void* first, const void* end) {
        const auto bytes = static_cast<const char*>(end) - static_cast<const char*>(first);
        if (bytes <= 0 || bytes > kShapeFieldBytes || bytes % 4 != 0) return; // floats and ints
        shapeFields_ = first;
        shapeFieldBytes_ = static_cast<uint8_t>(bytes);
    }

private:
    friend class PhysicsWorld;
    friend class TriggerPairs;

    static constexpr int kShapeFieldBytes = 16;
    const void* shapeFields_ = nullptr;
    uint8_t shapeFieldBytes_ = 0;

    // What the physics world keeps per collider while it is in the world.
    struct PhysicsState {
        uint64_t order = 0;     // creation order: object id, then slot on the object
        int slot = -1;          // index in PhysicsWorld's list; -1 when not in the world
        b2Body* body = nullptr; // own static body, or the shared dynamic one
        b2Fixture* fixture = nullptr;
        GameObject* owner = nullptr;                 // object of the dynamic body; nullptr when static
        PoseWatch watch;                             // the chain up to the body (or the root) as last placed
        glm::vec3 scale{1.0f};                       // the scale the shape was sized with
        FloorShape shape;                            // as built
        b2Transform local{b2Vec2_zero, b2Rot(0.0f)}; // shape frame inside the body
        b2Transform bodyPose{b2Vec2_zero, b2Rot(0.0f)}; // static body: pose last given to Box2D
        int group = 0;                                  // pair group as built
        glm::vec3 center{0.0f};                         // center, as last compared
        unsigned char fields[kShapeFieldBytes] = {};    // the shape fields, as last compared
        bool trigger = false;                           // as built
        bool warned = false;                            // a bad transform was reported
    };
    PhysicsState physics_;
};

} // namespace engine
