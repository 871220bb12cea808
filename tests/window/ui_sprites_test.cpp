/*
 * Checks how sprite names turn into drawings and how a font file is found on disk. A name goes
 * through spriteKind to a kind, and spriteLook turns that kind, plus the name for fallbacks, into
 * a glyph, a base colour and a size. The font tests need real files, so a fixture builds a
 * temporary folder tree before each one and deletes it afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/ui_draw/font_locator.h"
#include "engine/ui_draw/sprite_kind.h"

namespace {

using engine::SpriteKind;

TEST(UiSprites, EveryContentSpriteNameHasItsOwnDrawing) {
    const std::pair<const char*, SpriteKind> names[] = {
        {"", SpriteKind::Plain},
        {"ring", SpriteKind::Ring},
        {"bar", SpriteKind::Bar},
        {"bar_bg", SpriteKind::BarBack},
        {"arrow", SpriteKind::Arrow},
        {"outline", SpriteKind::Outline},
        {"panel", SpriteKind::Panel},
        {"icon_switch", SpriteKind::IconSwitch},
        {"icon_lock", SpriteKind::IconLock},
        {"icon_cutting", SpriteKind::IconCutting},
        {"icon_wash", SpriteKind::IconWash},
        {"icon_massage", SpriteKind::IconMassage},
        {"icon_steamer", SpriteKind::IconSteamer},
        {"icon_reception", SpriteKind::IconReception},
        {"icon_storage", SpriteKind::IconStorage},
        {"icon_upgrade", SpriteKind::IconUpgrade},
        {"icon_cashier", SpriteKind::IconCashier},
        {"icon_speed", SpriteKind::IconSpeed},
        {"kit", SpriteKind::Kit},
        {"towel", SpriteKind::Towel},
        {"bottles", SpriteKind::Bottles},
        {"trash", SpriteKind::Trash},
        {"star", SpriteKind::Star},
    };
    // The expectation is non-fatal, so one run reports every wrong name. Pairs such as bar and
    // bar_bg would expose a lookup that matched on prefixes.
    for (const auto& [name, kind] : names)
        EXPECT_EQ(engine::spriteKind(name), kind) << '"' << name << '"';
}

// The expected letter skips an icon_ prefix and leading underscores, then is uppercased: icon_sofa
// gives S and _hidden gives H. When the prefix is the whole name, icon_ gives I, and a name with
// only underscores gives a question mark.
TEST(UiSprites, UnknownNamesFallBackToATileWithTheirFirstLetter) {
    struct Case {
        const char* name;
        char letter;
    } cases[] = {{"scissors", 'S'}, {"icon_sofa", 'S'}, {"icon_", 'I'},  {"Ring", 'R'},
                 {"bar ", 'B'},     {"_hidden", 'H'},   {"9lives", '9'}, {"__", '?'}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::spriteKind(c.name), SpriteKind::Fallback); // names match exactly, case and all
        engine::SpriteLook look = engine::spriteLook(SpriteKind::Fallback, c.name);
        EXPECT_EQ(look.glyph, c.letter);
        EXPECT_GT(look.size.x, 0.0f);
    }
}

TEST(UiSprites, KindsThatShareAColourFamilyDifferByTheirLetter) {
    // Someone who cannot tell blue from teal still tells a cutting chair's icon from a wash chair's.
    const SpriteKind chairs[] = {SpriteKind::IconCutting, SpriteKind::IconWash, SpriteKind::IconMassage,
                                 SpriteKind::IconSteamer};
    const SpriteKind supplies[] = {SpriteKind::Kit, SpriteKind::Towel, SpriteKind::Bottles};
    // Glyphs are appended in array order, so one string comparison checks each letter and, because
    // the expected letters differ, that no two kinds in a group share one.
    std::string chairLetters, supplyLetters;
    for (SpriteKind k : chairs)
        chairLetters += engine::spriteLook(k, "").glyph;
    for (SpriteKind k : supplies)
        supplyLetters += engine::spriteLook(k, "").glyph;
    EXPECT_EQ(chairLetters, "CWMS");
    EXPECT_EQ(supplyLetters, "KTB");
    // A supply matches the chair it serves in colour.
    EXPECT_EQ(engine::spriteLook(SpriteKind::Kit, "").base,
              engine::spriteLook(SpriteKind::IconCutting, "").base);
    EXPECT_EQ(engine::spriteLook(SpriteKind::Towel, "").base,
              engine::spriteLook(SpriteKind::IconWash, "").base);
    EXPECT_EQ(engine::spriteLook(SpriteKind::Bottles, "").base,
              engine::spriteLook(SpriteKind::IconMassage, "").base);
}

class FontLocator : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name in the path keeps tests of this fixture out of each other's folders,
        // even when they run in parallel processes.
        root = std::filesystem::temp_directory_path() /
               ("salon_fonts_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted run may have left, since an old font file would change which
        // folder wins.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "first");
        std::filesystem::create_directories(root / "second");
        std::filesystem::create_directories(root / "second" / "DejaVuSans-Bold.ttf"); // a folder, not a font
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    // The temporary stream closes at the end of the statement, so the file is on disk when this
    // returns. The parent folder must already exist, as ofstream does not create it. The content
    // is no real font, so these tests rely on names and file type alone.
    void touch(const std::filesystem::path& p) { std::ofstream(p) << "font"; }
    std::filesystem::path root;
};

TEST_F(FontLocator, TakesTheFirstFolderThatHoldsTheFileAndSkipsFolders) {
    touch(root / "second" / "DejaVuSans.ttf");
    touch(root / "third.ttf");
    // The search has to pass a folder that was never created and one that is still empty before it
    // reaches second.
    std::vector<std::string> dirs{(root / "missing").string(), (root / "first").string(),
                                  (root / "second").string()};
    EXPECT_EQ(engine::findFontFile("DejaVuSans.ttf", dirs), (root / "second" / "DejaVuSans.ttf").string());
    // The same query now has two matches, and the earlier folder in the list must win. This also
    // shows that the previous answer is not remembered.
    touch(root / "first" / "DejaVuSans.ttf");
    EXPECT_EQ(engine::findFontFile("DejaVuSans.ttf", dirs), (root / "first" / "DejaVuSans.ttf").string());
    // The sole entry with this name is the directory made in SetUp, so a check for mere existence
    // would wrongly return its path.
    EXPECT_EQ(engine::findFontFile("DejaVuSans-Bold.ttf", dirs), "");
    EXPECT_EQ(engine::findFontFile("DejaVuSans.ttf", {}), "");
}

} // namespace
