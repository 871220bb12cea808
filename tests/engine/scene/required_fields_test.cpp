// Required fields are checked once when a file loads: a scene, or a template
// instance in a scene, that leaves one unset is refused with a message naming
// the file, the object and the field; optional links may stay unset.
// WeakRef fields are set by loading like plain links and read as null once
// their target is destroyed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/weak_ref.h"
#include "engine/routine/routine.h"
#include "engine/scene/required_fields.h"
#include "tests/engine/scene/scene_test_support.h"

using namespace scenetest;

namespace {

// A plain record, not a component. Its required link is checked per list element, so an unset one
// is named with its index, as in watches[1].Target.
struct Watch {
    engine::GameObject* Target = nullptr;
    void visitFields(engine::FieldVisitor& v) { v.visitRequired("Target", Target); }
};

class Post : public engine::Component {
public:
    engine::GameObject* Door = nullptr;
    Marker* Sign = nullptr;
    engine::Transform* Lamp = nullptr; // optional
    engine::WeakRef<Marker> Keeper;    // optional, may be destroyed
    std::vector<Watch> watches;

    // The strings are the names used in content files and in error messages. visitRequired marks a
    // link that must be set once a scene is loaded, visit one that may stay null. The list itself
    // goes through visit, so a Post without watches is accepted.
    void visitFields(engine::FieldVisitor& v) override {
        v.visitRequired("Door", Door);
        v.visitRequired("Sign", Sign);
        v.visit("Lamp", Lamp);
        v.visit("Keeper", Keeper);
        v.visit("watches", watches);
    }
};

// Records what its keeper link reads before and after a wait.
class Waiter : public engine::Component {
public:
    engine::WeakRef<Marker> Keeper;
    // Both flags start as the opposite of what the test expects, so a routine that never ran
    // cannot pass by accident.
    bool before = false;
    bool after = true;
    bool resumed = false;
    void visitFields(engine::FieldVisitor& v) override { v.visit("Keeper", Keeper); }
    void start() override { startRoutine(waitForKeeper()); }

private:
    // Keeper is read from the member again after the wait. A raw pointer taken before co_await
    // would dangle if the Marker were destroyed meanwhile.
    engine::Routine waitForKeeper() {
        before = Keeper != nullptr;
        co_await engine::wait(1.0);
        after = Keeper != nullptr;
        resumed = true;
    }
};

// A gate with a sign, and a post template whose door lies outside it, so a
// scene instance sets it by an override.
constexpr const char* kPostTemplate = R"({"name": "Post", "components": [
    {"type": "Post", "fields": {"Sign": "Post/Sign"}}],
  "children": [{"name": "Sign", "components": [{"type": "Marker"}]}]})";

// Puts the entry after Gate among the children of Hall, so its objects have paths like Hall/Post1.
// The text is pasted in unchanged and may hold several entries separated by commas.
std::string scene(const std::string& postEntry) {
    return R"({"objects": [{"name": "Hall", "children": [
        {"name": "Gate", "components": [{"type": "Marker"}]},
        )" +
           postEntry + "]}]}";
}

class RequiredFields : public ::testing::Test {
protected:
    // Types are registered and the template is written before load() builds a library, which needs
    // both to read Post.json. The template leaves Door unset, and the library must accept that.
    RequiredFields() {
        registerTestTypes(components, assetTypes);
        components.add<Post>("Post");
        components.add<Waiter>("Waiter");
        content.write("templates/Post.json", kPostTemplate);
    }

    // Loads `text` as scenes/Case.json; the errors, empty when it loaded.
    std::vector<std::string> load(const std::string& text) {
        // Each call overwrites the same file and builds a new library and scene manager, while the
        // world stays the same. A test can therefore run several cases in a row.
        content.write("scenes/Case.json", text);
        library = std::make_unique<engine::ContentLibrary>(world, components, assetTypes);
        // Not fatal, since this function returns a value. Errors in the library are reported here;
        // the returned list holds those of the scene.
        EXPECT_TRUE(library->load(content.dir())) << joinLines(library->errors());
        scenes = std::make_unique<engine::SceneManager>(world, components, *library, content.dir());
        if (scenes->loadScene("Case")) return {};
        return scenes->errors();
    }

    // Members are destroyed in reverse order: scenes goes before the library it was built on, and
    // both go before the registries, the world and the content folder.
    TempContent content;
    engine::World world;
    engine::ComponentRegistry components;
    engine::AssetRegistry assetTypes;
    std::unique_ptr<engine::ContentLibrary> library;
    std::unique_ptr<engine::SceneManager> scenes;
};

// The message begins with ": " because the test puts "scenes/Case.json" in front of it.
struct RefusedCase {
    const char* what;
    std::string text;
    std::string message; // after the file name
};

TEST_F(RequiredFields, ContentLeavingARequiredLinkUnsetIsRefusedNamingFileObjectAndField) {
    // Each case leaves exactly one required link unset and fills the others, so one error is
    // expected. In the list case the first record has its Target and the empty second one does
    // not, which gives watches[1].
    const RefusedCase cases[] = {
        {"a left-out link",
         scene(R"({"name": "Post1", "components": [{"type": "Post", "fields": {"Sign": "Hall/Gate"}}]})"),
         ": Hall/Post1: Post.Door is required but not set"},
        {"a link cleared with null", scene(R"({"name": "Post1", "components": [{"type": "Post",
                   "fields": {"Door": "Hall/Gate", "Sign": null}}]})"),
         ": Hall/Post1: Post.Sign is required but not set"},
        {"a link inside a record of a list", scene(R"({"name": "Post1", "components": [{"type": "Post",
                   "fields": {"Door": "Hall/Gate", "Sign": "Hall/Gate", "watches": [{"Target": "Hall"}, {}]}}]})"),
         ": Hall/Post1: Post.watches[1].Target is required but not set"},
        {"a template instance without the override", scene(R"({"template": "Post", "name": "Copy"})"),
         ": Hall/Copy: Post.Door is required but not set"},
        {"a template instance whose override clears a link the template sets",
         scene(R"({"template": "Post", "name": "Copy",
                   "overrides": {"Post/Post": {"Door": "Hall/Gate", "Sign": null}}})"),
         ": Hall/Copy: Post.Sign is required but not set"},
    };
    for (const RefusedCase& c : cases) {
        std::vector<std::string> errors = load(c.text);
        // Fatal, since errors[0] is read next. Requiring exactly one also catches a link that is
        // reported twice.
        ASSERT_EQ(errors.size(), 1u) << c.what << "\n" << joinLines(errors);
        EXPECT_NE(errors[0].find("scenes/Case.json" + c.message), std::string::npos) << c.what << "\n"
                                                                                     << errors[0];
        EXPECT_EQ(world.find("Hall"), nullptr) << c.what << ": nothing of a refused scene runs";
    }
}

// A path that leads nowhere leaves Door null as well, so a required check that ignored the earlier
// error would add a second message for the same field.
TEST_F(RequiredFields, ABrokenPathIsNamedOnceNotAlsoAsUnset) {
    std::vector<std::string> errors = load(scene(R"({"name": "Post1", "components": [{"type": "Post",
        "fields": {"Door": "Hall/Nowhere", "Sign": "Hall/Gate"}}]})"));
    ASSERT_EQ(errors.size(), 1u) << joinLines(errors);
    EXPECT_NE(errors[0].find("Post.Door: path \"Hall/Nowhere\" leads nowhere"), std::string::npos)
        << errors[0];
}

// "Post" is at once the template, its root object and the component type, hence the override key
// "Post/Post". The override supplies just Door; Sign comes from the template.
TEST_F(RequiredFields, OptionalLinksMayStayUnsetAndOverridesMayFillRequiredOnes) {
    ASSERT_TRUE(load(scene(R"({"name": "Post1", "components": [{"type": "Post",
        "fields": {"Door": "Hall/Gate", "Sign": "Hall/Gate"}}]},
        {"template": "Post", "name": "Copy", "overrides": {"Post/Post": {"Door": "Hall/Gate"}}})"))
                    .empty());
    Post* post = world.find("Hall/Post1")->getComponent<Post>();
    EXPECT_EQ(post->Lamp, nullptr);
    EXPECT_EQ(post->Keeper.get(), nullptr);
    Post* copy = world.find("Hall/Copy")->getComponent<Post>();
    EXPECT_EQ(copy->Door, world.find("Hall/Gate"));
    // The template writes this link as "Post/Sign"; in the instance it must point to the copy's
    // own child, not to the one in the prototype.
    EXPECT_EQ(copy->Sign, world.find("Hall/Copy/Sign")->getComponent<Marker>());
}

TEST_F(RequiredFields, ATemplateLeavingALinkToItsInstancesLoadsAndNamesIt) {
    // An empty scene is enough here: the call is made for the library it loads, which includes the
    // Post template.
    ASSERT_TRUE(load(R"({"objects": []})").empty());
    const engine::Template* post = library->findTemplate("Post");
    ASSERT_TRUE(post && post->prototype()) << "its instances set the door";
    Post* original = post->prototype()->getComponent<Post>();
    // Names come back without the component type, "Door" rather than "Post.Door". Sign is absent
    // because the template sets it.
    EXPECT_EQ(engine::unsetRequiredFields(*original), (std::vector<std::string>{"Door"}));
}

TEST(WeakRef, ReadsNullOnceItsTargetIsDestroyed) {
    engine::World world;
    Marker& target = world.createObject("Target").addComponent<Marker>();
    engine::WeakRef<Marker> ref = &target;
    // The copy has to follow the target itself, not the ref it was made from, so both must turn
    // null.
    engine::WeakRef<Marker> copy = ref;
    EXPECT_EQ(ref.get(), &target);
    EXPECT_EQ(ref->x, 0);
    world.destroy(target.gameObject());
    // The refs are read after a step, so the test says nothing about their value between destroy
    // and the step.
    world.step();
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(copy.get(), nullptr);
    EXPECT_FALSE(ref);
    Marker& other = world.createObject("Other").addComponent<Marker>();
    ref = &other;
    EXPECT_EQ(ref.get(), &other) << "a weak link can be pointed at a new target";
}

TEST_F(RequiredFields, AWeakLinkSetByTheSceneGoesNullWhileARoutineWaits) {
    ASSERT_TRUE(load(scene(R"({"name": "Waiting", "components": [{"type": "Waiter",
        "fields": {"Keeper": "Hall/Gate"}}]})"))
                    .empty());
    Waiter* waiter = world.find("Hall/Waiting")->getComponent<Waiter>();
    EXPECT_EQ(waiter->Keeper.get(), world.find("Hall/Gate")->getComponent<Marker>());
    // One step must start the component and run its routine as far as the wait, so that before is
    // recorded while the gate still exists.
    world.step();
    EXPECT_TRUE(waiter->before);
    world.destroy(*world.find("Hall/Gate"));
    // At most 120 steps of 1/60 s make 2 seconds, twice the wait of 1 second. The bound ends the
    // loop even if the routine never resumes.
    for (int i = 0; i < 120 && !waiter->resumed; ++i)
        world.advance(1.0 / 60.0);
    // Fatal, because after is still true until the routine resumes, and the next check would then
    // fail for the wrong reason.
    ASSERT_TRUE(waiter->resumed);
    EXPECT_FALSE(waiter->after);
}

} // namespace
