/*
 * Copies object trees, from templates and from live objects, and checks where the references in
 * the copy lead. A reference into the copied tree must move to the matching object of the copy,
 * while one that leads out of it, or to an asset or template, must stay as it was. The tests read
 * this from Seat's fields, and from what its awake() noted, to show that the copy was complete by
 * then. Prototypes are compared afterwards, since copying must leave them as they were.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/log.h"
#include "engine/scene/template.h"
#include "tests/engine/scene/scene_test_support.h"

using namespace scenetest;
using engine::GameObject;

namespace {

using Instantiate = ContentTest;

// Compares each component within 0.0001. Poses pass through rotations and back to angles, so exact
// equality would fail on rounding.
bool near(glm::vec3 a, glm::vec3 b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

TEST_F(Instantiate, CopiesTheTreeWithReferencesIntoItPointingAtTheCopy) {
    ASSERT_TRUE(libraryLoaded) << joinLines(library->errors());
    const engine::Template* chair = library->findTemplate("Chair");
    ASSERT_TRUE(chair && chair->prototype());
    GameObject& holder = world.createObject("Holder");

    GameObject* copy = engine::instantiate(*chair, &holder);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), &holder);
    // The copy takes the name of the template's root and hangs below the given parent.
    EXPECT_EQ(copy->path(), "Holder/Chair");
    EXPECT_TRUE(copy->activeInHierarchy());
    Seat* seat = copy->getComponent<Seat>();
    ASSERT_NE(seat, nullptr);
    GameObject* spot = world.find("Holder/Chair/Spot");
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ(seat->Spot, spot);
    EXPECT_EQ(seat->Anchor, &spot->transform());
    EXPECT_EQ(seat->spots, (std::vector<GameObject*>{spot, world.find("Holder/Chair/Back")}));
    // The path already includes "Holder", so the parent was set before awake() as well.
    EXPECT_EQ(seat->spotInAwake, "Holder/Chair/Spot") << "awake runs after the copy is complete";
    EXPECT_EQ(spot->getComponent<Marker>()->x, 1);
    // Assets and templates are shared, not copied.
    const Seat* original = chair->prototype()->getComponent<Seat>();
    EXPECT_EQ(seat->Table.get(), original->Table.get());
    EXPECT_EQ(seat->Spawns, original->Spawns);
    EXPECT_FALSE(original->awoken) << "the prototype never runs";
    // The prototype's own reference still leads to its own child and was not moved to the copy.
    EXPECT_EQ(original->Spot->parent(), chair->prototype());
}

TEST_F(Instantiate, CopiesAreIndependentOfEachOtherAndOfThePrototype) {
    ASSERT_TRUE(libraryLoaded) << joinLines(library->errors());
    const engine::Template& chair = *library->findTemplate("Chair");
    // Without a parent the copy becomes a root. Both are named "Chair", so the test keeps the
    // returned pointers instead of looking them up by name.
    GameObject* a = engine::instantiate(chair);
    GameObject* b = engine::instantiate(chair);
    ASSERT_TRUE(a && b);
    a->getComponent<Seat>()->levels.push_back(9);
    a->getComponent<Seat>()->label = "changed";
    EXPECT_EQ(b->getComponent<Seat>()->levels, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(b->getComponent<Seat>()->label, "seat");
    EXPECT_NE(a->getComponent<Seat>()->Spot, b->getComponent<Seat>()->Spot);
    EXPECT_EQ(chair.prototype()->getComponent<Seat>()->levels, (std::vector<int>{1, 2, 3}));
    // Only the two copies are listed; the prototype is not among the world's roots.
    EXPECT_EQ(rootNames(), (std::vector<std::string>{"Chair", "Chair"}));
}

TEST_F(Instantiate, KeepsReferencesThatLeadOutsideTheCopiedTree) {
    GameObject& outside = world.createObject("Outside");
    Seat& outsideSeat = outside.addComponent<Seat>();
    GameObject& root = world.createObject("Root");
    GameObject& child = world.createObject("Child", &root);
    Marker& childMarker = child.addComponent<Marker>();
    Seat& seat = root.addComponent<Seat>();
    seat.Next = &outsideSeat;
    seat.Spot = &child;
    seat.Anchor = &outside.transform();
    seat.marker = &childMarker;
    // Mixes a reference to move, one to keep and a null, so the copied list shows that each entry
    // is treated by itself and that order and length stay.
    seat.spots = {&child, &outside, nullptr};

    // This overload copies a live object. It takes the registry, which has to know the type of
    // each component in the tree.
    GameObject* copy = engine::instantiate(root, components);
    ASSERT_NE(copy, nullptr);
    // Reached through the copy, because the original tree has the same names and a search by path
    // could find that one.
    GameObject* childCopy = &copy->transform().child(0)->gameObject();
    ASSERT_NE(childCopy, &child);
    Seat* copied = copy->getComponent<Seat>();
    EXPECT_EQ(copied->Next, &outsideSeat);
    EXPECT_EQ(copied->Anchor, &outside.transform());
    EXPECT_EQ(copied->Spot, childCopy);
    EXPECT_EQ(copied->marker, childCopy->getComponent<Marker>());
    EXPECT_EQ(copied->spots, (std::vector<GameObject*>{childCopy, &outside, nullptr}));
    // The original is untouched.
    EXPECT_EQ(seat.Spot, &child);
}

TEST_F(Instantiate, RefusesTreesWithUnregisteredComponents) {
    struct Unlisted : engine::Component {};
    GameObject& root = world.createObject("Root");
    // The unknown type sits on the child, so looking at the root alone would not be enough to
    // refuse the tree.
    world.createObject("Child", &root).addComponent<Unlisted>();
    size_t before = world.objectCount();
    std::vector<std::string> logged;
    engine::setLogSink([](engine::LogLevel, std::string_view m,
                          void* out) { static_cast<std::vector<std::string>*>(out)->emplace_back(m); },
                       &logged);
    EXPECT_EQ(engine::instantiate(root, components), nullptr);
    // The sink points at a local list and has to be taken away before that list goes out of scope.
    engine::setLogSink(nullptr, nullptr);
    // A refused copy leaves no half-built objects, not even the root, whose components are all
    // known.
    EXPECT_EQ(world.objectCount(), before);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("Unlisted (on \"Root/Child\") is not registered"), std::string::npos)
        << logged[0];
}

TEST_F(Instantiate, TemplateInsideATemplateIsRemappedAsPartOfTheWhole) {
    ASSERT_TRUE(libraryLoaded) << joinLines(library->errors());
    const engine::Template& station = *library->findTemplate("Station");
    // "Station" itself, plus "Wash" as an instance of "Chair" with its "Spot" and "Back": 1 + 3 =
    // 4.
    EXPECT_EQ(station.objectCount(), 4u);
    GameObject* copy = engine::instantiate(station);
    ASSERT_NE(copy, nullptr);
    Seat* top = copy->getComponent<Seat>();
    Seat* wash = get<Seat>("Station/Wash");
    ASSERT_TRUE(top && wash);
    EXPECT_EQ(top->Next, wash);
    // The outer seat's path and the nested chair's own path must end at the same copied object.
    EXPECT_EQ(top->Spot, world.find("Station/Wash/Spot"));
    EXPECT_EQ(wash->Spot, world.find("Station/Wash/Spot"));
    EXPECT_EQ(wash->Id, 20) << "override inside the template";
    EXPECT_TRUE(near(wash->transform().localPosition(), {3, 0, 0}));
}

TEST_F(Instantiate, PlacesTheCopyAtAWorldPoseUnderAParent) {
    ASSERT_TRUE(libraryLoaded) << joinLines(library->errors());
    GameObject& parent = world.createObject("Parent");
    // The parent is moved and turned so that local and world pose differ. Taken as local, the 45
    // degrees would come out as 90 + 45 = 135 in the world.
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    glm::quat rotation = engine::Transform::fromEuler({0, 45, 0});
    GameObject* copy = engine::instantiate(*library->findTemplate("Chair"), {1, 2, 3}, rotation, &parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), &parent);
    EXPECT_TRUE(near(copy->transform().position(), {1, 2, 3}));
    EXPECT_TRUE(near(copy->transform().eulerAngles(), {0, 45, 0}));
}

TEST_F(Instantiate, TemplateFieldInstantiatesItsTemplate) {
    loadOrFail("Basic");
    Seat* cut1 = get<Seat>("Env0/Chairs/Cut1");
    ASSERT_NE(cut1, nullptr);
    // The field itself makes the copy, here below the object that holds it. The new object's name,
    // "Sparkle", comes from the template.
    GameObject* effect = cut1->Spawns.instantiate(&cut1->gameObject());
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->path(), "Env0/Chairs/Cut1/Sparkle");
    EXPECT_EQ(effect->getComponent<Marker>()->x, 9);
    EXPECT_EQ(engine::TemplateRef().instantiate(), nullptr) << "an empty field makes nothing";
}

} // namespace
