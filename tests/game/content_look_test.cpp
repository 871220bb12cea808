// The look of the game's real content, as far as it matters to players: the
// chair kinds are told apart without colour (shape and letter), every figure
// stands on a blob shadow, every piece of screen UI is placed by a rect, and
// the colours the screenshot test looks for are the ones the content uses.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_system.h"
#include "engine/physics/box_collider.h"
#include "engine/save/memory_store.h"
#include "engine/scene/asset.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/content_library.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/template.h"
#include "engine/shape/shape.h"
#include "engine/tween/tween_engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/world_label.h"
#include "game/customers/Chair_System.h"
#include "game/customers/CustomerCustomization.h"
#include "game/register_all.h"
#include "tests/game/support/game_content_fixture.h"

namespace {

// The palette the content and the screenshot test share (linear RGB).
constexpr glm::vec4 kFloor{0.93f, 0.89f, 0.82f, 1.0f};
constexpr glm::vec4 kWall{0.72f, 0.68f, 0.64f, 1.0f};
constexpr glm::vec4 kStreet{0.35f, 0.36f, 0.38f, 1.0f};
constexpr glm::vec4 kNotes{0.20f, 0.70f, 0.30f, 1.0f};
constexpr glm::vec4 kPlayer{0.95f, 0.75f, 0.20f, 1.0f};
constexpr glm::vec4 kLockPatch{0.25f, 0.25f, 0.30f, 0.6f};
constexpr glm::vec4 kBackground{0.47f, 0.66f, 0.36f, 1.0f}; // the grass round the salon

bool sameColour(glm::vec4 a, glm::vec4 b) {
    const glm::vec4 d = glm::abs(a - b);
    return std::max({d.r, d.g, d.b, d.a}) < 1e-3f;
}

std::string str(glm::vec4 c) {
    return "[" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + "]";
}

template <class T> std::vector<T*> below(const engine::GameObject& root) {
    std::vector<T*> out;
    root.getComponentsInChildren<T>(out, true);
    return out;
}

bool castsShadow(const engine::GameObject& root) {
    for (const engine::Shape* s : below<engine::Shape>(root))
        if (s->blobShadow) return true;
    return false;
}

struct ContentLook : gametest::GameContentFixture {
    void SetUp() override {
        GameContentFixture::SetUp();
        if (HasFatalFailure()) return;
        load();
    }
    engine::GameObject& at(const std::string& path) {
        engine::GameObject* o = world.find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    const engine::GameObject& prototype(const char* templateName) {
        const engine::Template* t = library->findTemplate(templateName);
        if (!t || !t->prototype()) throw std::runtime_error(std::string("no template ") + templateName);
        return *t->prototype();
    }
};

struct ChairKind {
    int id;
    const char* name;
    glm::vec4 colour;
    const char* letter;
};

const ChairKind kChairKinds[] = {
    {0, "cutting", {0.20f, 0.45f, 0.90f, 1.0f}, "C"},
    {1, "wash", {0.10f, 0.65f, 0.65f, 1.0f}, "W"},
    {2, "massage", {0.55f, 0.30f, 0.75f, 1.0f}, "M"},
    {3, "steamer", {0.95f, 0.55f, 0.15f, 1.0f}, "S"},
};

// A colour-blind player tells the chair kinds apart by the parts they are
// built of and by the letter over them; everyone else also by the colour.
TEST_F(ContentLook, ChairKindsDifferInColourPartsAndLetter) {
    std::map<int, std::multiset<engine::ShapeKind>> partsOfKind;
    std::map<int, int> chairsOfKind;
    for (const char* salon : {"Env0", "Env1"}) {
        for (Chair_System* chair : below<Chair_System>(at(salon))) {
            SCOPED_TRACE(chair->gameObject().path());
            const auto kind = std::find_if(std::begin(kChairKinds), std::end(kChairKinds),
                                           [&](const ChairKind& k) { return k.id == chair->ChairSystemid; });
            ASSERT_NE(kind, std::end(kChairKinds)) << "unknown chair kind " << chair->ChairSystemid;
            ++chairsOfKind[kind->id];
            // The parts are on the block, so they shake with it.
            ASSERT_NE(chair->obj_to_shake, nullptr);
            const std::vector<engine::Shape*> parts = below<engine::Shape>(*chair->obj_to_shake);
            EXPECT_TRUE(
                std::any_of(parts.begin(), parts.end(),
                            [&](const engine::Shape* s) { return sameColour(s->color, kind->colour); }))
                << "no part in the " << kind->name << " colour " << str(kind->colour);
            std::multiset<engine::ShapeKind> built;
            for (const engine::Shape* s : parts)
                built.insert(s->kind);
            if (const auto seen = partsOfKind.find(kind->id); seen != partsOfKind.end()) {
                EXPECT_EQ(built, seen->second) << "chairs of a kind look alike";
            }
            partsOfKind[kind->id] = built;

            std::vector<std::string> letters;
            for (const engine::WorldLabel* label : below<engine::WorldLabel>(chair->gameObject()))
                if (label->text.size() == 1) letters.push_back(label->text);
            EXPECT_EQ(letters, std::vector<std::string>{kind->letter});
        }
    }
    for (const ChairKind& kind : kChairKinds)
        EXPECT_GT(chairsOfKind[kind.id], 0) << "no " << kind.name << " chair in the salons";
    for (auto a = partsOfKind.begin(); a != partsOfKind.end(); ++a)
        for (auto b = std::next(a); b != partsOfKind.end(); ++b)
            EXPECT_NE(a->second, b->second)
                << "chair kinds " << a->first << " and " << b->first << " are built of the same parts";
}

// Every figure (anything animated: the player, staff, keepers, cashiers,
// customers) stands on a soft shadow; a customer does in each of its outfits,
// and only once.
TEST_F(ContentLook, EveryFigureCastsABlobShadow) {
    std::vector<const engine::GameObject*> figures;
    for (const char* root : {"Player", "Env0", "Env1"})
        for (const engine::Animator* a : below<engine::Animator>(at(root)))
            figures.push_back(&a->gameObject());
    for (const char* name : {"customers/Customer", "staff/Employee"})
        for (const engine::Animator* a : below<engine::Animator>(prototype(name)))
            figures.push_back(&a->gameObject());
    ASSERT_GE(figures.size(), 2u * 5 + 2 * 2 + 1 + 2);
    for (const engine::GameObject* figure : figures)
        EXPECT_TRUE(castsShadow(*figure)) << figure->path() << " has no blob shadow";

    const auto* outfits = prototype("customers/Customer").getComponent<CustomerCustomization>();
    ASSERT_NE(outfits, nullptr);
    ASSERT_FALSE(outfits->allSkins.empty());
    int shadows = 0;
    for (const engine::Shape* s : below<engine::Shape>(prototype("customers/Customer")))
        shadows += s->blobShadow;
    EXPECT_EQ(shadows, static_cast<int>(outfits->allSkins.size())) << "one shadow per outfit, none besides";
    for (const engine::GameObject* skin : outfits->allSkins) {
        ASSERT_NE(skin, nullptr);
        EXPECT_TRUE(castsShadow(*skin)) << skin->name() << " shows a customer without a shadow";
    }
}

// Screen UI without a rect is stacked by the drawer: the HUD's and the
// tutorial's elements each sit where their rect says.
TEST_F(ContentLook, ScreenUiIsPlacedByRects) {
    int canvases = 0;
    for (const engine::GameObject* root : world.roots())
        for (const engine::Canvas* canvas : below<engine::Canvas>(*root)) {
            if (canvas->space != engine::CanvasSpace::Screen) continue;
            ++canvases;
            for (const engine::Transform* child : canvas->transform().children())
                EXPECT_NE(child->gameObject().getComponent<engine::UiRect>(), nullptr)
                    << child->gameObject().path() << " has no UiRect";
        }
    EXPECT_GE(canvases, 3) << "the HUD and each salon's tutorial dialogue";

    // The fade covers any window, so a salon switch never shows a frame's edge.
    const auto* fade = at("HUD/Fade").getComponent<engine::UiRect>();
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->anchor, engine::UiAnchor::Center);
    EXPECT_GE(fade->size.x, 3840.0f);
    EXPECT_GE(fade->size.y, 2160.0f);
}

// The screenshot test finds the salon by its palette: the floor, the walls,
// the street, the notes, the player, the lock patches and the grass behind.
TEST_F(ContentLook, SalonsUseThePaletteColours) {
    struct Row {
        std::string path;
        glm::vec4 colour;
    };
    std::vector<Row> rows = {{"Player/Model", kPlayer}};
    for (std::string salon : {"Env0", "Env1"}) {
        rows.push_back({salon + "/Salon/Floor/Patch", kFloor});
        rows.push_back({salon + "/Salon/Floor/Street", kStreet});
        rows.push_back({salon + "/Areas/Entrance/Patch", kLockPatch});
        rows.push_back({salon + "/Reception/Cash/Bundle0", kNotes});
    }
    for (const Row& row : rows) {
        const auto* shape = at(row.path).getComponent<engine::Shape>();
        ASSERT_NE(shape, nullptr) << row.path << " has no shape";
        EXPECT_TRUE(sameColour(shape->color, row.colour)) << row.path << " is " << str(shape->color);
    }
    const auto* camera = at("Camera").getComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(sameColour(camera->backgroundColor, kBackground));

    // A wall the player bumps into is a wall the player sees, over its whole length.
    for (const char* salon : {"Env0", "Env1"}) {
        const std::vector<engine::BoxCollider*> walls =
            below<engine::BoxCollider>(at(salon + std::string("/Salon/Walls")));
        ASSERT_GE(walls.size(), 4u);
        for (const engine::BoxCollider* wall : walls) {
            const auto* look = wall->gameObject().getComponent<engine::Shape>();
            ASSERT_NE(look, nullptr) << wall->gameObject().path() << " is an invisible wall";
            EXPECT_TRUE(sameColour(look->color, kWall)) << wall->gameObject().path();
            EXPECT_EQ(glm::vec2(look->size.x, look->size.z), glm::vec2(wall->size.x, wall->size.z))
                << wall->gameObject().path();
        }
    }
}

} // namespace

// Whichever outfit a customer wears, it arrives with messy hair and leaves
// with the finished cut: the hair switch sits on every outfit.
TEST_F(ContentLook, EveryOutfitArrivesMessyAndLeavesWithTheCut) {
    const engine::Template* t = library->findTemplate("customers/Customer");
    ASSERT_NE(t, nullptr);
    for (int round = 0; round < 12; ++round) {
        engine::GameObject* customer = engine::instantiate(*t);
        ASSERT_NE(customer, nullptr);
        customer->setActive(true);
        world.step();
        engine::GameObject& messy = customer->transform().find("Model/MessyHair")->gameObject();
        engine::GameObject& cut = customer->transform().find("Model/NewHair")->gameObject();
        EXPECT_TRUE(messy.activeSelf());
        EXPECT_FALSE(cut.activeSelf());
        auto* look = customer->getComponent<CustomerCustomization>();
        look->Service_taken();
        EXPECT_FALSE(messy.activeSelf()) << "outfit " << look->SelectedNum;
        EXPECT_TRUE(cut.activeSelf()) << "outfit " << look->SelectedNum;
        world.destroy(*customer);
        world.step();
    }
}
