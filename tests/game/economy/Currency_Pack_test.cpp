/*
 * Checks that a pack, once activated, fills itself with notes made from a template and lays them
 * out in a grid. The template is written to a temporary directory and loaded through the content
 * library, so the whole path from JSON to placed object is exercised.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/core/world.h"
#include "engine/save/memory_store.h"
#include "engine/scene/asset.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/content_library.h"
#include "game/economy/Currency_Info.h"
#include "game/economy/Currency_Pack.h"
#include "game/register_all.h"

namespace {

// A content directory holding one cash-note template, removed afterwards.
struct NoteContent {
    std::filesystem::path dir;
    NoteContent() {
        static std::atomic<int> counter{0};
        // The process id separates test programs running at once, and the counter separates
        // instances within one.
        dir = std::filesystem::temp_directory_path() /
              ("salon-pack-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(dir / "templates");
        // The position and scale differ from what the pack should set, so a note left as the
        // template made it fails the checks. The temporary stream closes at the end of the
        // statement, before anything loads the file.
        std::ofstream(dir / "templates/CashNote.json")
            << R"({"name": "CashNote", "tag": "Currency", "position": [9, 9, 9], "scale": [2, 2, 2],
                   "components": [{"type": "Currency_Info", "fields": {}}]})";
    }
    ~NoteContent() {
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

TEST(CurrencyPack, BuildsThreeColumnsOfTwentyTwoNotesInRowsOfThree) {
    NoteContent content;
    engine::MemoryStore store;
    engine::World world;
    world.setStore(&store);
    engine::ComponentRegistry components;
    engine::AssetRegistry assets;
    registerAllTypes(components, assets);
    engine::ContentLibrary library(world, components, assets);
    ASSERT_TRUE(library.load(content.dir));

    engine::GameObject& o = world.createObject("Pack");
    // Kept inactive until the prefab is set, since the first step after activation builds the
    // notes.
    o.setActive(false);
    auto& pack = o.addComponent<Currency::Currency_Pack>();
    pack.currencyPrefab = engine::TemplateRef(library.findTemplate("CashNote"));
    o.setActive(true);
    world.step();

    ASSERT_EQ(pack.Get_Currency_List().size(), 3u);
    EXPECT_EQ(o.transform().childCount(), 66u);
    for (int c = 0; c < 3; ++c) {
        const auto& column = pack.currency_List[static_cast<std::size_t>(c)].list;
        ASSERT_EQ(column.size(), 22u);
        for (int i = 0; i < 22; ++i) {
            SCOPED_TRACE("column " + std::to_string(c) + ", note " + std::to_string(i));
            const engine::GameObject* note = column[static_cast<std::size_t>(i)];
            EXPECT_EQ(note->parent(), &o);
            // Note 4 is in row 1, place 1, at x 0 and y 0.25; note 21 stands alone in row 7 at y
            // 1.75.
            const glm::vec3 expected(0.6f - 0.6f * static_cast<float>(i % 3),
                                     0.25f * static_cast<float>(i / 3), 0.35f * static_cast<float>(c));
            const glm::vec3 p = note->transform().localPosition();
            EXPECT_NEAR(p.x, expected.x, 1e-5f);
            EXPECT_NEAR(p.y, expected.y, 1e-5f);
            EXPECT_NEAR(p.z, expected.z, 1e-5f);
            EXPECT_EQ(note->transform().localScale(), glm::vec3(1.0f));
            EXPECT_EQ(note->getComponent<Currency::Currency_Info>()->currency_Pack, &pack);
        }
    }
    // The library is declared after the world and is destroyed first, so the objects go while its
    // templates still exist.
    world.destroyAllObjects();
}

} // namespace
