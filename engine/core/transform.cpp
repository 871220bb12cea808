/*
 * Stores each pose relative to the parent and works out world values by walking up the parent
 * chain on every call, so nothing cached can go stale. World setters convert into the parent's
 * space and then use the same private setters as the local ones, which keeps the change count
 * right. Re-parenting updates both sides of the link before the world hears of it.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {

glm::quat Transform::fromEuler(glm::vec3 degrees) {
    glm::vec3 r = glm::radians(degrees);
    return glm::normalize(glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z)));
}

glm::vec3 Transform::toEuler(glm::quat q) {
    float y = 0, x = 0, z = 0;
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(q)), y, x, z);
    glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
    // Report angles in [0, 360) as engines usually do.
    for (int i = 0; i < 3; ++i) {
        // fmod keeps the sign, so -90 stays -90 here and becomes 270 on the next line.
        d[i] = std::fmod(d[i], 360.0f);
        if (d[i] < 0) d[i] += 360.0f;
        // A tiny negative such as -0.0001 has just become 359.9999; it reads as 0, so rounding
        // noise does not look like a full turn.
        if (d[i] >= 359.9995f) d[i] = 0.0f;
    }
    return d;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    // Setting the same parent again leaves the sibling order alone and runs no callbacks.
    if (parent == parent_) return;
    // Refuse cycles: an object cannot become a child of its own descendant.
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) return;

    glm::vec3 worldPos{}, worldScale{};
    glm::quat worldRot{};
    // The world pose must be read while the old parent is still linked, since it is derived
    // through that link.
    if (worldPositionStays) {
        worldPos = position();
        worldRot = rotation();
        worldScale = lossyScale();
    }
    Transform* old = parent_;
    if (old) old->children_.erase(std::find(old->children_.begin(), old->children_.end(), this));
    parent_ = parent;
    if (parent) parent->children_.push_back(this);
    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        glm::vec3 ps = parent ? parent->lossyScale() : glm::vec3(1.0f);
        glm::vec3 scale;
        // A world scale of 3 under a parent scale of 2 needs a local scale of 1.5. An axis the
        // parent flattens to 0 cannot be divided out, so it takes the world value.
        for (int i = 0; i < 3; ++i)
            scale[i] = ps[i] != 0.0f ? worldScale[i] / ps[i] : worldScale[i];
        putScale(scale);
    }
    // Comes last because it can run enable and disable callbacks, which then see the finished link
    // and pose.
    owner_->world().onParentChanged(*owner_, old);
}

int Transform::siblingIndex() const {
    if (!parent_) {
        // Roots have no parent list to search, so their order is the world's; an object missing
        // from that list reports 0.
        const auto& roots = owner_->world().roots();
        auto it = std::find(roots.begin(), roots.end(), owner_);
        return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
    }
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& c = parent_->children_;
    c.erase(std::find(c.begin(), c.end(), this));
    // Clamped after this child was taken out: with three siblings the size is now 2, so an index
    // of 9 becomes 2 and puts it last.
    index = std::clamp(index, 0, static_cast<int>(c.size()));
    c.insert(c.begin() + index, this);
}

// Each part takes the first child of that name and never backtracks, so a second "Seat" is not
// searched when the first has no "Spot". An empty path gives this transform itself.
Transform* Transform::find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Skips empty parts, so "Seat//Spot" and "/Seat/Spot" read like "Seat/Spot".
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (c->owner_->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<Transform*>(at);
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* p = this; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

glm::vec3 Transform::localEulerAngles() const {
    return toEuler(localRotation_);
}
void Transform::setLocalEulerAngles(glm::vec3 degrees) {
    putRotation(fromEuler(degrees));
}

glm::mat4 Transform::localMatrix() const {
    // Translation times rotation times scale: a point is scaled first and moved last, as in
    // transformPoint.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

glm::mat4 Transform::localToWorldMatrix() const {
    return parent_ ? parent_->localToWorldMatrix() * localMatrix() : localMatrix();
}

glm::mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

glm::vec3 Transform::position() const {
    return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(glm::vec3 p) {
    putPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}

glm::quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(glm::quat q) {
    q = glm::normalize(q);
    // World rotation is parent times local, so the parent's inverse goes on the left. Normalizing
    // again stops rounding from building up.
    putRotation(parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q);
}

glm::vec3 Transform::eulerAngles() const {
    return toEuler(rotation());
}
void Transform::setEulerAngles(glm::vec3 degrees) {
    setRotation(fromEuler(degrees));
}

// Multiplies axis by axis without regard to rotation, so it is only an approximation when a
// rotated child sits under an unevenly scaled parent.
glm::vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::transformPoint(glm::vec3 p) const {
    glm::vec3 local = localPosition_ + localRotation_ * (localScale_ * p);
    return parent_ ? parent_->transformPoint(local) : local;
}

glm::vec3 Transform::inverseTransformPoint(glm::vec3 p) const {
    // Undoes transformPoint in reverse, outermost parent first, then this transform's position,
    // rotation and scale.
    glm::vec3 inParent = parent_ ? parent_->inverseTransformPoint(p) : p;
    glm::vec3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
    // An axis scaled to 0 is left undivided, which avoids infinities.
    for (int i = 0; i < 3; ++i)
        if (localScale_[i] != 0.0f) unrotated[i] /= localScale_[i];
    return unrotated;
}

void Transform::lookAt(glm::vec3 worldTarget, glm::vec3 worldUp) {
    glm::vec3 dir = worldTarget - position();
    // Compares the squared length, so targets nearer than a millionth of a unit are ignored;
    // normalizing a zero vector would give NaN.
    if (glm::dot(dir, dir) < 1e-12f) return;
    dir = glm::normalize(dir);
    glm::vec3 up = worldUp;
    // Within about 0.8 degrees of `up` the sideways axis all but vanishes, so looking straight up
    // or down takes +z as its up instead.
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
    setRotation(glm::quatLookAtLH(dir, up));
}

} // namespace engine
