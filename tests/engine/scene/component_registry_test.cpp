/*
 * Checks the two-way table between component names and C++ types: creating by name, naming by
 * exact type, testing for derived types, and refusing a second entry for a name or a type already
 * present.
 */
#include <gtest/gtest.h>

#include "engine/scene/component_registry.h"
#include "tests/engine/scene/scene_test_support.h"

using namespace scenetest;

namespace {

// Adds nothing to Seat but a type of its own, which separates the exact match of nameOf from the
// wider match of isInstance.
class SpecialSeat : public Seat {};

TEST(ComponentRegistry, CreatesByNameAndNamesByExactType) {
    engine::ComponentRegistry registry;
    registry.add<Seat>("Seat");
    registry.add<SpecialSeat>("SpecialSeat");

    std::unique_ptr<engine::Component> created = registry.create("SpecialSeat");
    ASSERT_NE(created, nullptr);
    EXPECT_NE(dynamic_cast<SpecialSeat*>(created.get()), nullptr);
    EXPECT_EQ(registry.create("Nope"), nullptr);
    EXPECT_EQ(registry.nameOf(*created), "SpecialSeat");
    EXPECT_EQ(registry.nameOf(Marker()), "") << "unregistered";
    // The type test accepts derived types, so "#Seat" finds a SpecialSeat too.
    EXPECT_TRUE(registry.find("Seat")->isInstance(*created));
    EXPECT_FALSE(registry.find("SpecialSeat")->isInstance(Seat()));
    EXPECT_EQ(engine::componentTypeName(registry, Marker()), "scenetest::Marker");
}

TEST(ComponentRegistry, RegisteringANameOrATypeTwiceIsAProgrammingError) {
    engine::ComponentRegistry registry;
    registry.add<Seat>("Seat");
    EXPECT_THROW(registry.add<Marker>("Seat"), std::logic_error);
    EXPECT_THROW(registry.add<Seat>("Chair"), std::logic_error);
    // Both refused calls must leave no trace, so one entry remains.
    EXPECT_EQ(registry.size(), 1u);
    EXPECT_EQ(registry.find("Chair"), nullptr);
}

} // namespace
