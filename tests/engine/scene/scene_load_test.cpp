/*
 * Loads the Basic and Next scenes and checks the object tree they leave in the world: field
 * values, links between objects and assets, template copies, wake order, and what outlives a scene
 * change. Seat components write their callbacks to a shared log as lines like "Env0.awake", and
 * the tests read the order of events from it. Expected paths, values and order mirror the content
 * files, so a change there has to be followed here. Tests that look at a second load clear the log
 * or change a value first, to tell old state from new.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "tests/engine/scene/scene_test_support.h"

using namespace scenetest;
using engine::GameObject;

namespace {

using SceneLoad = ContentTest;

// True when all three components differ by less than 0.0001. Rotations and combined transforms
// pick up rounding errors that an exact comparison would reject.
bool near(glm::vec3 a, glm::vec3 b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

TEST_F(SceneLoad, SetsEveryFieldAndReferenceBeforeAwake) {
    EXPECT_TRUE(log.empty()) << "template prototypes must never wake";
    loadOrFail("Basic");
    EXPECT_EQ(scenes->activeSceneName(), "Basic");
    // Top-level objects keep the order in which the scene file lists them.
    EXPECT_EQ(rootNames(), (std::vector<std::string>{"Env0", "Counter", "Keeper"}));

    Seat* env = get<Seat>("Env0");
    Seat* cut1 = get<Seat>("Env0/Chairs/Cut1");
    ASSERT_TRUE(env && cut1);
    GameObject* cut1Spot = world.find("Env0/Chairs/Cut1/Spot");
    EXPECT_EQ(env->Id, 7);
    EXPECT_EQ(env->Next, cut1);
    EXPECT_EQ(env->Spot, cut1Spot);
    // Awake saw the values, and the reference into a template copy built later in the file.
    EXPECT_EQ(env->idInAwake, 7);
    EXPECT_EQ(env->spotInAwake, "Env0/Chairs/Cut1/Spot");

    Seat* counter = get<Seat>("Counter");
    ASSERT_NE(counter, nullptr);
    GameObject& counterObject = counter->gameObject();
    EXPECT_EQ(counter->TimeOfCutting, 2.5f);
    EXPECT_TRUE(counter->isCustomer_Sitted);
    EXPECT_EQ(counter->label, "counter");
    EXPECT_TRUE(near(counter->offset, {1, 2, 3}));
    // Tests the rotation by its effect, which also fixes its direction: a yaw of -90 would turn +z
    // to -x.
    EXPECT_TRUE(near(counter->facing * glm::vec3(0, 0, 1), {1, 0, 0})) << "yaw 90 turns +z to +x";
    EXPECT_EQ(counter->kind, Kind::large);
    EXPECT_EQ(counter->Next, env) << "\"Env0#Seat\"";
    EXPECT_EQ(counter->marker, counterObject.components()[1].get())
        << "\"Counter#Marker[1]\" is the second Marker";
    // The content names an object, but the field is a Transform link, so it must hold that
    // object's transform.
    EXPECT_EQ(counter->Anchor, &world.find("Env0/Chairs")->transform());
    EXPECT_EQ(counter->levels, (std::vector<int>{4, 5}));
    EXPECT_EQ(counter->stats.speed, 2.5f);
    EXPECT_EQ(counter->stats.level, 0) << "a field left out keeps its code default";
    EXPECT_EQ(counter->Id, 1);
    auto* capacity = library->findAsset<TestTable>("tables/Capacity");
    ASSERT_NE(capacity, nullptr);
    EXPECT_EQ(counter->Table.get(), capacity);
    EXPECT_EQ(capacity->values, (std::vector<int>{3, 4}));
    // Assets can link to each other, and the link must lead to the one shared Capacity instance
    // rather than to a second copy.
    EXPECT_EQ(library->findAsset<TestTable>("tables/Speed")->next.get(), capacity);

    EXPECT_EQ(counterObject.tag(), "Counter");
    EXPECT_TRUE(near(counterObject.transform().localPosition(), {1, 2, 3}));
    EXPECT_TRUE(near(counterObject.transform().localEulerAngles(), {0, 90, 0}));
    EXPECT_TRUE(near(counterObject.transform().localScale(), {2, 2, 2}));
    EXPECT_TRUE(counterObject.components()[0]->enabled());
    EXPECT_FALSE(counterObject.components()[1]->enabled());
    // The cast is unchecked and relies on the file order Marker, Marker, Seat; reordering
    // Counter's components would make it invalid.
    EXPECT_EQ(static_cast<Marker*>(counterObject.components()[1].get())->x, 2);
    EXPECT_TRUE(world.find("Keeper")->survivesLoad());
}

TEST_F(SceneLoad, TemplateInstancesAreCopiesWithTheirOwnReferencesAndOverrides) {
    loadOrFail("Basic");
    Seat* cut1 = get<Seat>("Env0/Chairs/Cut1");
    Seat* cut2 = get<Seat>("Env0/Chairs/Cut2");
    ASSERT_TRUE(cut1 && cut2);
    GameObject* spot1 = world.find("Env0/Chairs/Cut1/Spot");
    GameObject* spot2 = world.find("Env0/Chairs/Cut2/Spot");

    EXPECT_EQ(cut1->Id, 2) << "overridden";
    EXPECT_EQ(cut1->label, "first") << "overridden";
    EXPECT_EQ(cut1->TimeOfCutting, 5.0f) << "from the template";
    // Cut2 comes from the same template, so Id 1 shows that the override on Cut1 changed neither
    // the template nor its sibling.
    EXPECT_EQ(cut2->Id, 1);
    EXPECT_EQ(cut1->Spot, spot1);
    EXPECT_EQ(cut2->Spot, spot2);
    EXPECT_EQ(cut1->Anchor, &spot1->transform()) << "\"./Spot\" from the holder";
    EXPECT_EQ(cut1->spots, (std::vector<GameObject*>{spot1, world.find("Env0/Chairs/Cut1/Back")}));
    EXPECT_EQ(cut1->Next, cut2) << "\"../Cut2\" from the instance";
    EXPECT_EQ(cut1->Table.get(), library->findAsset<TestTable>("tables/Speed"));
    // Spawns holds the template itself, ready to be instantiated, not an object in the world.
    EXPECT_EQ(cut1->Spawns.get(), library->findTemplate("effects/Sparkle"));
    EXPECT_EQ(cut1->gameObject().tag(), "Chair");
    EXPECT_TRUE(near(cut1->transform().position(), {2, 0, 0}));
    // Spot lies one unit along z from its chair at (2, 0, 0), so it must have moved with the
    // instance.
    EXPECT_TRUE(near(spot1->transform().position(), {2, 0, 1}));

    // The inactive instance is built but sleeps.
    EXPECT_FALSE(cut2->gameObject().activeSelf());
    EXPECT_FALSE(cut2->awoken);
    EXPECT_TRUE(cut1->awoken);
}

// Each object gets awake and onEnable together before the next object wakes. Cut2 is missing
// because it is inactive, and Keeper because it has no Seat to write to the log.
TEST_F(SceneLoad, AwakeAndOnEnableRunDepthFirstInFileOrder) {
    loadOrFail("Basic");
    EXPECT_EQ(log,
              (std::vector<std::string>{"Env0.awake", "Env0.onEnable", "Env0/Chairs/Cut1.awake",
                                        "Env0/Chairs/Cut1.onEnable", "Counter.awake", "Counter.onEnable"}));
}

TEST_F(SceneLoad, ReplacesTheSceneButKeepsObjectsMarkedToSurvive) {
    loadOrFail("Basic");
    // Two objects made by code rather than by a scene: Facade is marked to survive, Temporary is
    // not and must go with the old scene.
    GameObject& facade = world.createObject("Facade");
    facade.setSurvivesLoad(true);
    world.createObject("Temporary");
    GameObject* keeper = world.find("Keeper");
    log.clear();

    ASSERT_TRUE(scenes->loadScene("Next")) << joinLines(scenes->errors());
    // Survivors come first in their earlier order, followed by the new objects in file order.
    EXPECT_EQ(rootNames(), (std::vector<std::string>{"Keeper", "Facade", "A", "B", "C"}));
    EXPECT_EQ(world.find("Keeper"), keeper);
    EXPECT_EQ(world.find("Env0"), nullptr);
    Seat* c = get<Seat>("C");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Spot, keeper) << "a scene may refer to a survivor of the scene before";
    // The old scene went before the new one woke.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "C.onEnable");
    EXPECT_EQ(std::count(log.begin(), log.end(), "Env0.onDestroy"), 1);
    // Compares positions in the log: the smaller index happened earlier.
    EXPECT_LT(std::find(log.begin(), log.end(), "Env0.onDestroy") - log.begin(),
              std::find(log.begin(), log.end(), "C.awake") - log.begin());
}

TEST_F(SceneLoad, LoadingTheSameSceneAgainBuildsItFresh) {
    loadOrFail("Basic");
    // A value the file never gives, so an Env0 that was kept instead of rebuilt would still show
    // 99.
    get<Seat>("Env0")->Id = 99;
    size_t objects = world.objectCount();
    ASSERT_TRUE(scenes->loadScene("Basic")) << joinLines(scenes->errors());
    EXPECT_EQ(get<Seat>("Env0")->Id, 7);
    // Keeper survived, so it is there twice now, as any survivor a scene also lists.
    EXPECT_EQ(world.objectCount(), objects + 1);
}

} // namespace
