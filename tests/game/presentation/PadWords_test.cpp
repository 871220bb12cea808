// Words on the staff and hire pads in the real game: the reception's pad says
// it hires a cashier and then that it makes the sale faster, following the
// icon it shows, and has no words once no level is left; the staff room's
// ring and pad say what they are for.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/presentation/PadWords.h"
#include "tests/game/support/game_content_fixture.h"

namespace {

struct PadWordsContent : gametest::GameContentFixture {
    const engine::Text& text(const std::string& path) {
        engine::GameObject* o = world.find(path);
        if (!o || !o->getComponent<engine::Text>()) throw std::runtime_error("no text at " + path);
        return *o->getComponent<engine::Text>();
    }
};

TEST_F(PadWordsContent, TheReceptionPadSaysWhatItsNextLevelDoes) {
    store.setInt("TutorialDone", 1);
    store.setInt("0counter1", 1);
    store.setInt("0Remaining_Pricecounter1", 0);
    load();
    run(1.0);
    engine::GameObject* pad = world.find("Env0/Reception/Pad");
    ASSERT_NE(pad, nullptr);
    ASSERT_TRUE(pad->activeInHierarchy());
    PadWords* words = pad->getComponent<PadWords>();
    ASSERT_NE(words, nullptr);
    ASSERT_NE(words->icon, nullptr);
    EXPECT_EQ(text("Env0/Reception/Pad/Canvas/Words").text, "Hire cashier");

    // What each icon of its levels reads as; a hidden icon (the last level bought) reads as nothing.
    const struct {
        const char* sprite;
        bool shown;
        const char* reads;
    } cases[] = {{"icon_speed", true, "Faster"},
                 {"icon_cashier", true, "Hire cashier"},
                 {"icon_upgrade", true, "Upgrade"},
                 {"icon_unknown", true, ""},
                 {"icon_speed", false, ""}};
    for (const auto& c : cases) {
        words->icon->sprite = c.sprite;
        words->icon->gameObject().setActive(c.shown);
        run(1.0 / 60.0 + 1e-9);
        EXPECT_EQ(text("Env0/Reception/Pad/Canvas/Words").text, c.reads)
            << c.sprite << (c.shown ? "" : " hidden");
    }
}

TEST_F(PadWordsContent, TheStaffRoomsRingAndPadHaveWords) {
    load();
    run(0.5);
    EXPECT_EQ(text("Env0/Areas/HRCounter/Canvas/Words").text, "Hire staff");
    EXPECT_EQ(text("Env0/HRRoom/StaffUpgrades/Zone/Canvas/Words").text, "Hire & train");
    EXPECT_EQ(text("Env1/Areas/HRCounter/Canvas/Words").text, "Hire staff");
    // The other rings keep to their icons.
    EXPECT_EQ(text("Env0/Areas/Cut1/Canvas/Words").text, "");
}

} // namespace
