#pragma once
// Notices whether an object's place changed without computing its pose: keeps
// the change count of every link of the parent chain (up to a frame, or the
// root) and compares them. Every collider is looked at every fixed step and
// almost none has moved, so this is the cheap path: a few numbers per
// collider; the pose is computed only when something in the chain changed.
#include <cmath>
#include <cstdint>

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
            if (!finite(*at)) {
                depth_ = kTooDeep; // never settles: looked at in full every step
                return;
            }
            links_[depth_++] = Link{at, at->localChanges()};
        }
    }

    // As check, given `verified`: a watch up to the same frame that check found
    // unchanged a moment ago, with nothing moved since. Where this watch holds
    // the same links above its first one (siblings under one parent, the
    // common case), only the first link is read from its transform.
    Change checkBeside(const Transform& t, const Transform* frame, const PoseWatch& verified) const {
        if (depth_ < 2 || depth_ != verified.depth_) return check(t, frame);
        for (int i = 1; i < depth_; ++i)
            if (links_[i].transform != verified.links_[i].transform ||
                links_[i].changes != verified.links_[i].changes)
                return check(t, frame);
        if (&t != links_[0].transform) return Change::Reparented;
        if (t.localChanges() != links_[0].changes) return Change::Moved;
        return t.parent() == links_[1].transform ? Change::None : Change::Reparented;
    }

    Change check(const Transform& t, const Transform* frame) const {
        if (depth_ == kTooDeep) return Change::Moved; // compute every time
        const Transform* at = &t;
        for (int i = 0; i < depth_; ++i) {
            const Link& link = links_[i];
            if (at != link.transform) return Change::Reparented;
            if (at->localChanges() != link.changes) return Change::Moved;
            at = at->parent();
        }
        return at == frame ? Change::None : Change::Reparented;
    }

private:
    static bool finite(const Transform& t) {
        const glm::vec3 p = t.localPosition();
        const glm::quat q = t.localRotation();
        const glm::vec3 s = t.localScale();
        const float all[10] = {p.x, p.y, p.z, q.w, q.x, q.y, q.z, s.x, s.y, s.z};
        for (float v : all)
            if (!std::isfinite(v)) return false;
        return true;
    }

    static constexpr int kMaxDepth = 8;
    static constexpr int kTooDeep = -1;
    struct Link {
        const Transform* transform = nullptr;
        uint32_t changes = 0;
    };
    Link links_[kMaxDepth];
    int depth_ = 0;
};

} // namespace engine
