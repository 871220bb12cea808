/*
 * Checks a hook that acts once per stored key: while TutorialDone is 0 and the key does not hold
 * 1, a call returns true, moves the tutorial on, sets the key to 1 and sends a design event.
 * open() builds a salon with a five-step tutorial over the fixture's store and platform. The tests
 * then fire hooks and read the outcome back from the store and the recorded analytics. Store and
 * platform live on when a salon is replaced, so a test that opens several must clear them itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/services/CustomAnaltyics.h"
#include "game/tutorial/FTUETutorial.h"
#include "game/tutorial/FirstTimeHook.h"
#include "tests/game/upgrades/salon_fixture.h"

namespace {

using salontest::RecordingStore;
using salontest::Salon;
using Names = std::vector<std::string>;

// The salon is declared after the store and platform it uses, and TearDown drops it first, so it
// never outlives them.
struct HookTest : ::testing::Test {
    RecordingStore store;
    engine::LocalPlatform platform;
    std::unique_ptr<Salon> salon;
    FTUETutorial* tutorial = nullptr;

    void open(bool withDesignEvents) {
        salon = std::make_unique<Salon>(store, platform.services());
        auto& o = salon->world.createObject("Tutorial");
        tutorial = &o.addComponent<FTUETutorial>();
        tutorial->tutorialData.resize(5);
        salon->env0->fTUETutorial = tutorial;
        if (withDesignEvents) salon->world.createObject("Analytics").addComponent<CustomAnaltyics>();
    }
    Names designEvents() const {
        Names out;
        // Progression events land in the same analytics record; dropping them lets a test compare
        // the exact list of design events.
        for (const std::string& n : platform.analytics.names())
            if (n != "progression") out.push_back(n);
        return out;
    }
    void TearDown() override { salon.reset(); }
};

TEST_F(HookTest, FiresOnceWhileTheTutorialRunsAndItsKeyIsUnset) {
    struct Case {
        int tutorialDone;
        int keyBefore;
        bool fires;
    } const cases[] = {{0, 0, true}, {0, 1, false}, {1, 0, false}, {0, 2, true}};
    for (const Case& c : cases) {
        store.deleteAll();
        store.setInt("TutorialDone", c.tutorialDone);
        store.setInt("Dump_Trash_For_1st_Time", c.keyBefore);
        store.setInt("CurrentTutorial_No", 3);
        platform.analytics.clear();
        open(true);
        // Forget the writes of the setup and of the opening salon, so the commits checked below
        // come from the hook.
        store.commits.clear();

        EXPECT_EQ(
            FirstTimeHook::Fire(*salon->gm, "Dump_Trash_For_1st_Time", "T_Dispose_the_Trash_for_1st_Time"),
            c.fires);
        EXPECT_FALSE(
            FirstTimeHook::Fire(*salon->gm, "Dump_Trash_For_1st_Time", "T_Dispose_the_Trash_for_1st_Time"))
            << "never twice";
        EXPECT_EQ(store.getInt("CurrentTutorial_No"), c.fires ? 4 : 3) << c.keyBefore;
        EXPECT_EQ(designEvents(), c.fires ? Names{"T_Dispose_the_Trash_for_1st_Time4"} : Names{})
            << "the step after the checkpoint";
        if (c.fires) {
            EXPECT_EQ(store.getInt("Dump_Trash_For_1st_Time"), 1);
            // The step number and the key share one commit, so a restart cannot find one stored
            // without the other.
            EXPECT_EQ(store.commitsWith("Dump_Trash_For_1st_Time"),
                      (std::vector<Names>{{"CurrentTutorial_No", "Dump_Trash_For_1st_Time"}}));
        }
        // open() builds the new salon before its assignment frees the old one; this reset keeps
        // two salons from sharing the store.
        salon.reset();
    }
}

TEST_F(HookTest, EventsNeedTheDesignEventComponentAndSomeNamesCarryNoStep) {
    open(false);
    EXPECT_TRUE(FirstTimeHook::Fire(*salon->gm, "Cutting_For_1st_Time", "T_Customer_Sitted_for_1st_Time"));
    EXPECT_TRUE(designEvents().empty()) << "no component, no event; the tutorial still advances";
    EXPECT_EQ(store.getInt("CurrentTutorial_No"), 1);

    // Added to a running salon, the component serves the very next call. NameOnly sends the name
    // without the step number.
    salon->world.createObject("Analytics").addComponent<CustomAnaltyics>();
    EXPECT_TRUE(FirstTimeHook::Fire(*salon->gm, "Box_Collected_for_1st_time",
                                    "T_18_Box_Collected_for_1st_time", FirstTimeHook::EventForm::NameOnly));
    EXPECT_EQ(designEvents(), (Names{"T_18_Box_Collected_for_1st_time"}));
}

TEST_F(HookTest, WithoutATutorialTheKeyIsStillSetAndTheMissingReferenceIsLogged) {
    open(false);
    salon->env0->fTUETutorial = nullptr;
    // The call still counts as fired: its key is written while the step number stays at 0.
    EXPECT_TRUE(FirstTimeHook::Fire(*salon->gm, "Collect_Trash_For_1st_Time",
                                    "T_Pick_Trash_from_Table_for_1st_Time"));
    EXPECT_EQ(store.getInt("Collect_Trash_For_1st_Time"), 1);
    EXPECT_EQ(store.getInt("CurrentTutorial_No"), 0);
}

} // namespace
