// Both salons are copies of one salon template: each holds its own objects,
// and no field of one salon leads into the other or into the template's
// prototype.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/scene/template.h"
#include "engine/scene/template_instance.h"
#include "tests/game/support/game_content_fixture.h"

namespace {

using SalonTemplate = gametest::GameContentFixture;

std::string listed(const std::vector<engine::ReferenceInto>& found) {
    std::string out;
    for (const engine::ReferenceInto& t : found)
        out += t.objectPath + ": " + t.field + " -> " + t.target + "\n";
    return out;
}

TEST_F(SalonTemplate, EachSalonPointsOnlyIntoItselfAndTheGameWideObjects) {
    load();
    const engine::Template* salon = library->findTemplate("salon/Salon");
    ASSERT_TRUE(salon && salon->prototype());
    engine::GameObject* env0 = world.find("Env0");
    engine::GameObject* env1 = world.find("Env1");
    ASSERT_TRUE(env0 && env1);
    EXPECT_EQ(listed(engine::findReferencesInto(*env0, *env1, "Env0", components)), "");
    EXPECT_EQ(listed(engine::findReferencesInto(*env1, *env0, "Env1", components)), "");
    for (engine::GameObject* env : {env0, env1})
        EXPECT_EQ(listed(engine::findReferencesInto(*env, *salon->prototype(), env->name(), components)), "");
}

} // namespace
