#pragma once
// Position, rotation and scale of a game object, relative to its parent, and
// the object hierarchy itself. y is up; the floor is the x-z plane; forward is +z.
// Euler angles are degrees, applied z, then x, then y (yaw last), so a positive
// yaw turns +z towards +x (clockwise seen from above).
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    // Hierarchy. Re-parenting may change whether objects are active in the
    // hierarchy, and so runs their enable/disable callbacks.
    Transform* parent() const { return parent_; }
    void setParent(Transform* parent, bool worldPositionStays = true);
    size_t childCount() const { return children_.size(); }
    Transform* child(size_t index) const { return children_[index]; }
    const std::vector<Transform*>& children() const { return children_; }
    int siblingIndex() const;
    void setSiblingIndex(int index);
    // Finds a descendant by a relative path of names, "Seat/Spot".
    Transform* find(std::string_view relativePath) const;
    bool isChildOf(const Transform& ancestor) const;

    // Local values.
    glm::vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(glm::vec3 p) { putPosition(p); }
    glm::quat localRotation() const { return localRotation_; }
    void setLocalRotation(glm::quat q) { putRotation(glm::normalize(q)); }
    glm::vec3 localScale() const { return localScale_; }
    void setLocalScale(glm::vec3 s) { putScale(s); }
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(glm::vec3 degrees);

    // World values, derived from the parent chain.
    glm::vec3 position() const;
    void setPosition(glm::vec3 p);
    glm::quat rotation() const;
    void setRotation(glm::quat q);
    glm::vec3 eulerAngles() const;
    void setEulerAngles(glm::vec3 degrees);
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    glm::mat4 localMatrix() const;
    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 transformPoint(glm::vec3 p) const;
    glm::vec3 inverseTransformPoint(glm::vec3 p) const;
    glm::vec3 transformDirection(glm::vec3 d) const { return rotation() * d; }
    glm::vec3 inverseTransformDirection(glm::vec3 d) const { return glm::inverse(rotation()) * d; }

    void translate(glm::vec3 worldDelta) { setPosition(position() + worldDelta); }
    // Turns forward towards a world point; nothing happens when the point is here.
    void lookAt(glm::vec3 worldTarget, glm::vec3 worldUp = glm::vec3(0, 1, 0));

    // Degrees <-> quaternion in the convention above.
    static glm::quat fromEuler(glm::vec3 degrees);
    static glm::vec3 toEuler(glm::quat q);

    // Counts changes of the local position, rotation and scale (a value set
    // to what it already was is no change), so a watcher can tell whether a
    // transform moved by comparing one number instead of its values.
    uint32_t localChanges() const { return localChanges_; }

private:
    void putPosition(glm::vec3 p) {
        if (p != localPosition_) ++localChanges_;
        localPosition_ = p;
    }
    void putRotation(glm::quat q) {
        if (q != localRotation_) ++localChanges_;
        localRotation_ = q;
    }
    void putScale(glm::vec3 s) {
        if (s != localScale_) ++localChanges_;
        localScale_ = s;
    }

    friend class GameObject;
    friend class World;

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    uint32_t localChanges_ = 0;
};

} // namespace engine
