#pragma once
// Notices whether an object's place changed without computing its pose: keeps
// the local position, rotation and scale of every link of the parent chain
// (up to a frame, or the root) and compares them bit for bit. Every collider is
// looked at every fixed step and almost none has moved, so this is the cheap
// path; the pose is computed only when something in the chain changed.
#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/transform.h"

namespace engine {

class PoseWatch {
public:
    enum class Change : uint8_t { None, Moved, Reparented };

    // Remembers the chain from `t` up to, not including, `frame` (nullptr: the root).
    void watch(const Transform& t, const Transform* frame) {
        depth_ = 0;
        const Transform* at = &t;
        for (; at && at != frame; at = at->parent()) {
            if (depth_ == kMaxDepth) {
                depth_ = kTooDeep;
                return;
            }
            links_[depth_++] = Link{at, at->localPosition(), at->localRotation(), at->localScale()};
        }
    }

    Change check(const Transform& t, const Transform* frame) const {
        if (depth_ == kTooDeep) return Change::Moved; // compute every time
        const Transform* at = &t;
        for (int i = 0; i < depth_; ++i) {
            const Link& link = links_[i];
            if (at != link.transform) return Change::Reparented;
            if (at->localPosition() != link.position || at->localRotation() != link.rotation ||
                at->localScale() != link.scale)
                return Change::Moved;
            at = at->parent();
        }
        return at == frame ? Change::None : Change::Reparented;
    }

private:
    static constexpr int kMaxDepth = 8;
    static constexpr int kTooDeep = -1;
    struct Link {
        const Transform* transform = nullptr;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
    };
    Link links_[kMaxDepth];
    int depth_ = 0;
};

} // namespace engine
