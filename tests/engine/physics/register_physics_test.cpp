/*
 * Creates each physics component from its registered type name, lets it declare its fields to a
 * visitor that only notes their names, and compares the result with a fixed table. The lists are
 * compared in order, so a field that is renamed, added, dropped or moved fails the test until the
 * table follows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/field_visitor.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/register_physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/component_registry.h"

namespace {

// Collects the names a component declares.
class FieldNames : public engine::FieldVisitor {
public:
    std::vector<std::string> names;
    // Whatever its type, a field ends up in add, and its value is neither read nor changed. A
    // field that turns from float to int therefore still passes.
    void visit(std::string_view n, bool&) override { add(n); }
    void visit(std::string_view n, int&) override { add(n); }
    void visit(std::string_view n, float&) override { add(n); }
    void visit(std::string_view n, double&) override { add(n); }
    void visit(std::string_view n, std::string&) override { add(n); }
    void visit(std::string_view n, glm::vec2&) override { add(n); }
    void visit(std::string_view n, glm::vec3&) override { add(n); }
    void visit(std::string_view n, glm::vec4&) override { add(n); }
    void visit(std::string_view n, glm::quat&) override { add(n); }
    void visit(std::string_view n, engine::GameObject*&) override { add(n); }
    void visit(std::string_view n, engine::Transform*&) override { add(n); }
    void visitComponentRef(std::string_view n, const engine::ComponentRefSlot&) override { add(n); }
    void visitEnum(std::string_view n, int&, const char* const*, int) override { add(n); }
    bool beginRecord(std::string_view n) override {
        add(n);
        return false;
    }
    void endRecord() override {}
    size_t beginArray(std::string_view n, size_t size) override {
        add(n);
        return size;
    }
    void endArray() override {}

private:
    // Copies the text into a string, so the list does not depend on how long the viewed characters
    // live.
    void add(std::string_view n) { names.emplace_back(n); }
};

using Names = std::vector<std::string>;

TEST(PhysicsRegistry, ContentNamesEveryPhysicsComponentWithItsFields) {
    engine::ComponentRegistry registry;
    engine::registerPhysicsComponents(registry);
    struct Expect {
        const char* type;
        Names fields;
    };
    // The three colliders declare the same three fields first and their own after them; the order
    // within a row matters.
    const Expect table[] = {
        {"BoxCollider", {"isTrigger", "center", "pairGroup", "size"}},
        {"SphereCollider", {"isTrigger", "center", "pairGroup", "radius"}},
        {"CapsuleCollider", {"isTrigger", "center", "pairGroup", "radius", "height", "direction"}},
        {"Rigidbody", {"isKinematic"}},
        {"CharacterController", {"center", "radius", "height", "slopeLimit", "stepOffset"}},
    };
    for (const Expect& e : table) {
        std::unique_ptr<engine::Component> c = registry.create(e.type);
        // Stops the test on an unknown type name, before the pointer is used below.
        ASSERT_NE(c, nullptr) << e.type;
        EXPECT_EQ(registry.nameOf(*c), e.type);
        // A new visitor for each component, as names would otherwise pile up from one row to the
        // next.
        FieldNames visitor;
        c->visitFields(visitor);
        EXPECT_EQ(visitor.names, e.fields) << e.type;
    }
}

} // namespace
