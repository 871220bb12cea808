/*
 * Sets up the chain that the scene tests run on: component and asset types are registered, a
 * content library is loaded with them, and a scene manager works on that library and the fixture's
 * world. Seat carries the many kinds of field that content can set and reports its lifecycle calls
 * to a list that the fixture owns. The fixture's constructor must keep this order, since loading
 * needs the registered names and the manager needs the library. Teardown runs the other way round.
 */
#pragma once
// Small components and data assets for the scene tests, the registries that
// know them, and a throw-away content directory for cases that need their own
// files.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/field_visitor.h"
#include "engine/core/world.h"
#include "engine/scene/asset.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/content_library.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/template.h"

namespace scenetest {
enum class Kind { small, large };
}
// The names are listed in the order of the enumerators, so a value added to Kind needs its name at
// the same position.
ENGINE_ENUM_NAMES(scenetest::Kind, "small", "large")

namespace scenetest {

// Lifecycle calls of Seat components, "Env0/Chairs/Cut1.awake"; set by a test.
inline std::vector<std::string>* lifecycleLog = nullptr;

// A plain struct, neither component nor asset. Seat visits it as one nested field, which brings
// the visitor to the two members here.
struct Stats {
    float speed = 1.0f;
    int level = 0;
    void visitFields(engine::FieldVisitor& v) {
        v.visit("speed", speed);
        v.visit("level", level);
    }
};

class TestTable : public engine::DataAsset {
public:
    std::vector<int> values;
    // Refers to its own type, so tables can form a chain.
    engine::AssetRef<TestTable> next;
    engine::GameObject* owner = nullptr; // assets may not refer to objects
    void visitFields(engine::FieldVisitor& v) override {
        v.visit("values", values);
        v.visit("next", next);
        v.visit("owner", owner);
    }
};

class OtherAsset : public engine::DataAsset {
public:
    int x = 0;
    void visitFields(engine::FieldVisitor& v) override { v.visit("x", x); }
};

class Marker : public engine::Component {
public:
    int x = 0;
    void visitFields(engine::FieldVisitor& v) override { v.visit("x", x); }
};

// Has scalars, text, vectors, an enum, references to objects and components, lists, a nested
// struct, an asset and a template. A new member takes part in loading and copying only when
// visitFields() visits it too, under the name that content files use.
class Seat : public engine::Component {
public:
    int Id = 1;
    float TimeOfCutting = 5.0f;
    bool isCustomer_Sitted = false;
    std::string label = "seat";
    glm::vec3 offset{0.0f};
    glm::quat facing{1.0f, 0.0f, 0.0f, 0.0f};
    Kind kind = Kind::small;
    engine::GameObject* Spot = nullptr;
    engine::Transform* Anchor = nullptr;
    Seat* Next = nullptr;
    Marker* marker = nullptr;
    std::vector<int> levels{1, 2, 3};
    Stats stats;
    std::vector<engine::GameObject*> spots;
    engine::AssetRef<TestTable> Table;
    engine::TemplateRef Spawns;

    // What awake found, to show that fields and references were set before it.
    bool awoken = false;
    std::string spotInAwake;
    int idInAwake = 0;

    void visitFields(engine::FieldVisitor& v) override {
        v.visit("Id", Id);
        v.visit("TimeOfCutting", TimeOfCutting);
        v.visit("isCustomer_Sitted", isCustomer_Sitted);
        v.visit("label", label);
        v.visit("offset", offset);
        v.visit("facing", facing);
        engine::visitNamedEnum(v, "kind", kind);
        v.visit("Spot", Spot);
        v.visit("Anchor", Anchor);
        v.visit("Next", Next);
        v.visit("marker", marker);
        v.visit("levels", levels);
        v.visit("stats", stats);
        v.visit("spots", spots);
        v.visit("Table", Table);
        v.visit("Spawns", Spawns);
    }

    void awake() override {
        awoken = true;
        // Kept as text, so the path recorded is the one the object had during awake(), whatever
        // happens to it later.
        spotInAwake = Spot ? Spot->path() : "null";
        idInAwake = Id;
        log("awake");
    }
    void onEnable() override { log("onEnable"); }
    void onDestroy() override { log("onDestroy"); }

private:
    void log(const char* what) {
        // The path is taken at the moment of the call, so it shows the parents the object has
        // right then.
        if (lifecycleLog) lifecycleLog->push_back(gameObject().path() + "." + what);
    }
};

// The strings are the "type" names that content files use. This has to run before a library is
// loaded with these registries.
inline void registerTestTypes(engine::ComponentRegistry& components, engine::AssetRegistry& assets) {
    components.add<Marker>("Marker");
    components.add<Seat>("Seat");
    assets.add<TestTable>("TestTable");
    assets.add<OtherAsset>("OtherAsset");
}

inline std::filesystem::path basicContent() {
    return std::filesystem::path(SALON_TEST_DATA_DIR) / "scenes/basic";
}

// A copy of the basic content in a fresh directory, with files added or
// replaced by the test; removed afterwards.
class TempContent {
public:
    TempContent() {
        static std::atomic<int> counter{0};
        // The process id keeps test processes that run at the same time apart, and the counter
        // keeps instances within one process apart.
        dir_ = std::filesystem::temp_directory_path() /
               ("salon-scene-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // An earlier process with the same id may have left its directory behind, and its files
        // would mix with the fresh copy.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        std::filesystem::copy(basicContent(), dir_, std::filesystem::copy_options::recursive);
    }
    ~TempContent() {
        // The overload with an error code reports a failed removal there instead of throwing out
        // of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // Two copies would share one directory, and the first to go would delete it under the other.
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    // Takes a path below the directory, such as "scenes/Case.json"; an absolute path would replace
    // dir_ in the join. An existing file is overwritten whole.
    void write(const std::string& relative, const std::string& text) {
        std::filesystem::path file = dir_ / relative;
        // Opening a stream does not create directories, so the parents have to exist first.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
};

} // namespace scenetest

namespace scenetest {

// A world with the basic content loaded and a scene manager over it.

inline std::string joinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines)
        out += l + "\n";
    return out;
}

class ContentTest : public ::testing::Test {
protected:
    explicit ContentTest(std::filesystem::path contentDir = basicContent(),
                         engine::SceneManagerConfig config = {})
        : contentDir_(std::move(contentDir)) {
        registerTestTypes(components, assetTypes);
        lifecycleLog = &log;
        library = std::make_unique<engine::ContentLibrary>(world, components, assetTypes);
        // Only stored here, because a fatal assertion cannot be used in a constructor. Tests check
        // the flag before they use the library.
        libraryLoaded = library->load(contentDir_);
        scenes = std::make_unique<engine::SceneManager>(world, components, *library, contentDir_, config);
    }
    ~ContentTest() override {
        // Cleared first, so the destruction that follows is not recorded. The manager then goes
        // before the library it was built on.
        lifecycleLog = nullptr;
        scenes.reset();
        library.reset();
    }

    // A failed assertion leaves only this helper, not the test that called it. A test that cannot
    // go on without the scene has to ask HasFatalFailure() afterwards.
    void loadOrFail(const std::string& scene) {
        ASSERT_TRUE(libraryLoaded) << joinLines(library->errors());
        ASSERT_TRUE(scenes->loadScene(scene)) << joinLines(scenes->errors());
    }
    std::vector<std::string> rootNames() const {
        std::vector<std::string> names;
        for (const engine::GameObject* r : world.roots())
            names.push_back(r->name());
        return names;
    }
    // The first T on the object at `path`; null when either is missing.
    template <class T> T* get(const char* path) const {
        engine::GameObject* o = world.find(path);
        return o ? o->getComponent<T>() : nullptr;
    }

    std::filesystem::path contentDir_;
    std::vector<std::string> log; // outlives the world
    // Declared before the library and the manager, which were both given this world, so it is
    // destroyed after them.
    engine::World world;
    engine::ComponentRegistry components;
    engine::AssetRegistry assetTypes;
    std::unique_ptr<engine::ContentLibrary> library;
    std::unique_ptr<engine::SceneManager> scenes;
    bool libraryLoaded = false;
};

} // namespace scenetest
