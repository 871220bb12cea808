/*
 * Checks how a SceneShifter marks the save store when it starts, how it fills the loading bar and
 * when it sets Done. The store test builds one world per case and compares the whole store
 * afterwards. The timing tests share a fixture that stages a shifter, sets its fields and only
 * then places it; they step frames or seconds and read the bar and Done. The last test calls the
 * button methods directly and reads their effects from the store and the world's platform.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/tween/tween_engine.h"
#include "engine/ui/image.h"
#include "game/core/SceneShifter.h"
#include "game/services/ByteBrewRemoteConfig.h"
#include "tests/game/services/services_world.h"

namespace {

using Entries = std::vector<engine::SaveStore::Entry>;
using engine::SaveStore;

TEST(SceneShifter, DataClearedMarksANewInstallAndKeepsEveryStoreThatHoldsProgress) {
    struct Case {
        const char* what;
        Entries before;
        Entries after;
    };
    const Entries progress = {{"Currency", SaveStore::ValueType::String, 0, "1234"},
                              {"GameVersion1", SaveStore::ValueType::Int, 1, ""},
                              {"TutorialDone", SaveStore::ValueType::Int, 1, ""}};
    // The stores are compared as ordered lists, so the new key has to go in at index 1, between
    // Currency and GameVersion1. Appended at the end, the same contents would compare unequal.
    Entries progressMarked = progress;
    progressMarked.insert(progressMarked.begin() + 1,
                          {"DataCleared", SaveStore::ValueType::Int, 1, ""}); // by key
    Entries marked = {{"Currency", SaveStore::ValueType::String, 0, "9"},
                      {"DataCleared", SaveStore::ValueType::Int, 1, ""}};
    const Case cases[] = {
        {"an empty store (a new install)", {}, {{"DataCleared", SaveStore::ValueType::Int, 1, ""}}},
        {"a full store of a version without the key", progress, progressMarked},
        {"a store marked already", marked, marked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a world of its own, so keys written in one case cannot show up in the
        // next.
        servicestest::ServicesWorld s;
        for (const SaveStore::Entry& e : c.before)
            e.type == SaveStore::ValueType::Int ? s.store.setInt(e.key, e.intValue)
                                                : s.store.setString(e.key, e.stringValue);
        s.make<SceneShifter>("Shifter");
        EXPECT_EQ(s.store.entries(), c.after);
    }
}

struct RemoteModeTest : ::testing::Test {
    servicestest::ServicesWorld s;
    engine::Image* bar = nullptr;
    engine::GameObject* view = nullptr;

    // Call this once per test, since a second call would point view and bar at new objects. The
    // view starts hidden and the bar at 0, so a shown view or a filled bar can only come from the
    // shifter.
    SceneShifter& shifter() {
        view = &s.world.createObject("LoadingView");
        view->setActive(false);
        bar = &s.world.createObject("Fill").addComponent<engine::Image>();
        bar->fillAmount = 0.0f;
        SceneShifter& shifter = s.staged<SceneShifter>("Shifter");
        shifter.scenename = "Gameplay";
        shifter.AfterAds = true;
        // With 3 seconds here the bar is part full after the one second that the first timing test
        // waits, and full after three more.
        shifter.delay_in_Shifting = 3.0f;
        shifter.Loading = view;
        shifter.progressBar = bar;
        s.place(shifter);
        return shifter;
    }
};

TEST_F(RemoteModeTest, TheBarFillsByTimeAndTheLoadStartsTheFrameTheValuesArrive) {
    ByteBrewRemoteConfig& remote = s.make<ByteBrewRemoteConfig>("ByteBrewRemoteConfig");
    SceneShifter& sh = shifter();
    s.frames(1);
    EXPECT_TRUE(view->activeSelf()) << "the loading view shows at the start";
    s.seconds(1.0);
    EXPECT_GT(bar->fillAmount, 0.0f);
    EXPECT_LT(bar->fillAmount, 1.0f);
    EXPECT_FALSE(sh.Done);
    remote.Fetched = true;
    s.frames(1);
    EXPECT_TRUE(sh.Done) << "even before the bar is full";
    EXPECT_LT(bar->fillAmount, 1.0f);
    // Done does not stop the bar. About four seconds have now passed against a delay of three, so
    // this also shows that the fill ends at 1 and does not run past it.
    s.seconds(3.0);
    EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f);
}

TEST_F(RemoteModeTest, ValuesThatNeverComeLetTheLoadGoOnAfterTheTimeout) {
    SceneShifter& sh = shifter(); // no remote-values service at all
    s.frames(1);
    // The two waits end 0.1 seconds before and about 0.1 seconds after the timeout, so the test
    // does not depend on the exact frame in which Done changes.
    s.seconds(SceneShifter::kRemoteValuesTimeout - 0.1);
    EXPECT_FALSE(sh.Done);
    s.seconds(0.2);
    EXPECT_TRUE(sh.Done);
}

TEST(SceneShifter, AcceptMarksThePrivacyShowsTheLoadingAndTheButtonsReachThePlatform) {
    servicestest::ServicesWorld s;
    engine::GameObject& view = s.world.createObject("LoadingView");
    view.setActive(false);
    SceneShifter& sh = s.staged<SceneShifter>("Shifter");
    sh.Loading = &view;
    sh.scenename = "Gameplay";
    s.place(sh);
    sh.Accept();
    EXPECT_EQ(s.store.getInt("Privacy", 0), 1);
    EXPECT_TRUE(view.activeSelf());
    sh.PrivacyPolicy();
    // This has to stop the test on failure, because the next lines read element 0 of the list.
    ASSERT_EQ(s.platform.urlOpener.opened().size(), 1u);
    EXPECT_EQ(s.platform.urlOpener.opened()[0], SceneShifter::privacyPolicyUrl());
    EXPECT_FALSE(s.platform.urlOpener.opened()[0].empty()) << "the build sets the address";
    EXPECT_FALSE(s.platform.appControl.quitRequested());
    sh.Quit();
    EXPECT_TRUE(s.platform.appControl.quitRequested());
}

} // namespace
