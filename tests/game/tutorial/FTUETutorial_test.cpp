/*
 * Drives a three-step tutorial through checkpoints and simulated time, and checks what the player
 * sees, what is stored and which progression events are sent. Each test calls open() itself, since
 * stored progress has to be in place before the tutorial starts; the helpers use pointers that
 * open() fills. Checkpoint() stores the new step at once, while the panel follows after a pause,
 * so the tests check both moments. The stored step counts from 0, but event texts count from 1.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/EnvironmentSwitcher.h"
#include "game/presentation/DebugLog.h"
#include "game/tutorial/FTUETutorial.h"
#include "game/unlocking/AreasHandler.h"
#include "game/unlocking/Lock_Area.h"
#include "tests/game/presentation/log_capture.h"
#include "tests/game/upgrades/salon_fixture.h"

namespace {

using salontest::RecordingStore;
using salontest::Salon;
using Progression = std::tuple<std::string, std::string, std::string>; // type, group, stage
using Events = std::vector<Progression>;

// The game's developer notes, on for the life of the guard.
struct DebugNotesOn {
    DebugNotesOn() { setDebugLogEnabled(true); }
    // Switches the notes off outright and does not restore an earlier state, so an inner guard
    // would also end an outer one.
    ~DebugNotesOn() { setDebugLogEnabled(false); }
    DebugNotesOn(const DebugNotesOn&) = delete;
    DebugNotesOn& operator=(const DebugNotesOn&) = delete;
};

struct TutorialTest : ::testing::Test {
    // The store and platform are declared before the salon that uses them, so they outlive it.
    RecordingStore store;
    engine::LocalPlatform platform;
    std::unique_ptr<Salon> salon;
    FTUETutorial* tutorial = nullptr;
    engine::GameObject* panel = nullptr;
    engine::Text* dialogue = nullptr;
    std::vector<engine::GameObject*> shows; // each step's ObjToOn (null for none)
    std::vector<engine::GameObject*> arrows;
    engine::GameObject* productCorner = nullptr;
    engine::GameObject* switchButton = nullptr;
    engine::GameObject* nextArea = nullptr;

    struct Step {
        const char* text;
        bool withObjects;
        // Seconds to wait when a checkpoint moves to this step: leaving step 0 waits the 2 s of
        // step 1. The first step's 0 plays no part here, as a start waits 1 s.
        int delay;
    };
    const std::vector<Step> steps = {
        {"Open the salon", true, 0}, {"Build the reception", true, 2}, {"Buy your first chair", false, 1}};

    void open() {
        salon = std::make_unique<Salon>(store, platform.services());
        auto& switcherObject = salon->inactive("Switcher");
        auto& switcher = switcherObject.addComponent<EnvironmentSwitcher>();
        switchButton = &salon->inactive("SwitchButton");
        switcher.env_Btn = &switchButton->addComponent<engine::Button>();
        salon->gm->environmentSwitcher = &switcher;

        auto& handlerObject = salon->world.createObject("Areas");
        auto& handler = handlerObject.addComponent<AreasHandler>();
        nextArea = &salon->inactive("EntranceArea", &handlerObject);
        handler.lockAreas.push_back(&nextArea->addComponent<Lock_Area>());

        auto& o = salon->staged("Tutorial");
        tutorial = &o.addComponent<FTUETutorial>();
        tutorial->areasHandler = &handler;
        panel = &salon->world.createObject("Dialogue", &o);
        dialogue = &salon->world.createObject("Line", panel).addComponent<engine::Text>();
        tutorial->TextDefiner = panel;
        tutorial->DialogueText = dialogue;
        for (const Step& s : steps) {
            TutorialData& d = tutorial->tutorialData.emplace_back();
            d.DialogueText = s.text;
            d.dealyBetweenNextStep = s.delay;
            if (s.withObjects) {
                d.ObjToOn = &salon->inactive(std::string("Show ") + s.text);
                d.Arrow = &salon->inactive(std::string("Arrow ") + s.text);
            }
            // Steps without objects add a null entry, so the index in both lists stays equal to
            // the step number.
            shows.push_back(d.ObjToOn);
            arrows.push_back(d.Arrow);
        }
        productCorner = &salon->inactive("ProductCorner");
        tutorial->DataToActivateAfterFtue.push_back(productCorner);
        salon->env0->fTUETutorial = tutorial;
        // Placed last, once the steps, the handler and the environment's link are filled in, so
        // the tutorial starts with complete data.
        salon->place(o);
    }

    void TearDown() override { salon.reset(); }

    // The progression events go to the second analytics service.
    Events progression() const {
        // A missing field becomes "?", so a malformed event shows up as a mismatch in the
        // comparison and is not silently skipped.
        Events out;
        for (const engine::AnalyticsEvent& e : platform.gameAnalytics.events())
            if (e.name == "progression")
                out.emplace_back(std::string(e.text("type").value_or("?")),
                                 std::string(e.text("environment").value_or("?")),
                                 std::string(e.text("stage").value_or("?")));
        return out;
    }
    void clearEvents() {
        platform.analytics.clear();
        platform.gameAnalytics.clear();
    }
    // The panel must be checked as well as the text, because a hidden panel can still hold the
    // last line. `i` must be a valid step index.
    bool showsStep(int i) const {
        return panel->activeSelf() && dialogue->text == steps[static_cast<size_t>(i)].text;
    }
};

TEST_F(TutorialTest, StepsAdvanceAtEachCheckpointWithTheirEventsAndPauses) {
    DebugNotesOn notes;
    presentationtest::LogCapture log;
    open();
    salon->frames(1);
    // The start events are sent in the first frame, before the panel shows. Texts are matched
    // exactly: the first start reports "TutorialLevel", a later step's start "TutorialLevel-".
    EXPECT_EQ(progression(),
              (Events{{"Started", "Tutorial-", "1Open the salon"}, {"Started", "TutorialLevel", "1"}}));
    EXPECT_FALSE(panel->activeSelf());
    // The two waits bracket the 1 s pause, one ending at about 0.9 s and the other at about 1.1 s,
    // so the check does not hang on the exact frame.
    salon->seconds(0.9);
    EXPECT_FALSE(panel->activeSelf()) << "a start shows its step after 1 s";
    salon->seconds(0.2);
    EXPECT_TRUE(showsStep(0));
    EXPECT_TRUE(shows[0]->activeSelf());
    EXPECT_TRUE(arrows[0]->activeSelf());

    clearEvents();
    tutorial->Checkpoint();
    EXPECT_EQ(store.getInt("CurrentTutorial_No"), 1) << "stored at once";
    EXPECT_FALSE(arrows[0]->activeSelf());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(progression(), (Events{{"Completed", "Tutorial-", "1Open the salon"},
                                     {"Started", "Tutorial-", "2Build the reception"},
                                     {"Completed", "TutorialLevel", "1"},
                                     {"Started", "TutorialLevel-", "2"}}));
    EXPECT_TRUE(log.mentions("value of tutorial gap is 2"));
    salon->seconds(1.9);
    EXPECT_FALSE(panel->activeSelf()) << "step 1 waits its own 2 s";
    salon->seconds(0.2);
    EXPECT_TRUE(showsStep(1));
    EXPECT_TRUE(shows[0]->activeSelf()) << "an object shown by a step stays shown";
    EXPECT_TRUE(shows[1]->activeSelf());
    EXPECT_TRUE(arrows[1]->activeSelf());

    // Moves to step 2, whose own pause is 1 s, so 1.1 s is enough to see it.
    tutorial->Checkpoint();
    salon->seconds(1.1);
    EXPECT_TRUE(showsStep(2)) << "a step without objects shows only its text";
    EXPECT_EQ(store.getInt("TutorialDone"), 0);

    clearEvents();
    // Emptied so that the check below sees only the commits made by the final checkpoint.
    store.commits.clear();
    tutorial->Checkpoint();
    EXPECT_EQ(store.getInt("CurrentTutorial_No"), 3);
    EXPECT_EQ(store.getInt("TutorialDone"), 1);
    // Exactly one commit may hold TutorialDone, and it must hold the step too. With separate
    // commits, a game stopped in between would restart past the last step with the tutorial not
    // marked as done.
    EXPECT_EQ(store.commitsWith("TutorialDone"),
              (std::vector<std::vector<std::string>>{{"CurrentTutorial_No", "TutorialDone"}}))
        << "the last step and the end are stored together";
    // The end needs no pause.
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(productCorner->activeSelf());
    EXPECT_TRUE(switchButton->activeSelf());
    EXPECT_TRUE(nextArea->activeSelf()) << "the first unbought area is revealed";
    EXPECT_TRUE(progression().empty());
}

TEST_F(TutorialTest, ThePauseNoteIsWrittenOnlyWhileTheDebugNotesAreOn) {
    open();
    salon->frames(1);
    // Capturing begins after the start, so messages from building the salon do not count towards
    // the zero below.
    presentationtest::LogCapture log;
    tutorial->Checkpoint();
    EXPECT_EQ(log.count(engine::LogLevel::Info), 0) << "a run is quiet by default";
    {
        DebugNotesOn notes;
        // This second checkpoint goes from step 1 to step 2, whose delay of 1 is the number in the
        // note.
        tutorial->Checkpoint();
    }
    EXPECT_TRUE(log.mentions("value of tutorial gap is 1"));
    EXPECT_EQ(store.getInt("CurrentTutorial_No"), 2) << "the note changes nothing else";
}

TEST_F(TutorialTest, ARestartResumesAtTheStoredStepAfterOneSecond) {
    // Must be stored before open(); index 1 is the second step.
    store.setInt("CurrentTutorial_No", 1);
    open();
    salon->frames(1);
    // A restart sends the same four events as the checkpoint that first reached this step.
    EXPECT_EQ(progression(), (Events{{"Completed", "Tutorial-", "1Open the salon"},
                                     {"Started", "Tutorial-", "2Build the reception"},
                                     {"Completed", "TutorialLevel", "1"},
                                     {"Started", "TutorialLevel-", "2"}}));
    // Step 1 waits 2 s after a checkpoint, so seeing it by 1.1 s shows that a restart uses the 1 s
    // start pause instead.
    salon->seconds(0.9);
    EXPECT_FALSE(panel->activeSelf());
    salon->seconds(0.2);
    EXPECT_TRUE(showsStep(1));
    EXPECT_TRUE(arrows[1]->activeSelf());
    EXPECT_FALSE(shows[0]->activeSelf()) << "earlier steps' objects are the scene's to keep";
}

TEST_F(TutorialTest, AfterTheTutorialEveryStartShowsTheSalonAtOnce) {
    store.setInt("TutorialDone", 1);
    // 3 is one past the last index, the same state the final checkpoint leaves behind.
    store.setInt("CurrentTutorial_No", 3);
    open();
    salon->frames(1);
    EXPECT_TRUE(productCorner->activeSelf());
    EXPECT_TRUE(switchButton->activeSelf());
    EXPECT_TRUE(nextArea->activeSelf());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(progression().empty());
}

TEST_F(TutorialTest, ACheckpointDuringAPauseShowsWhicheverStepIsCurrentWhenEachPauseEnds) {
    open();
    salon->seconds(1.1);
    tutorial->Checkpoint(); // step 1 after 2 s
    salon->seconds(0.5);
    tutorial->Checkpoint(); // step 2 after 1 s, while step 1's pause runs
    salon->seconds(1.1);
    EXPECT_TRUE(showsStep(2));
    salon->seconds(0.5);
    EXPECT_TRUE(showsStep(2)) << "the first pause ends on step 2 too";
    EXPECT_FALSE(shows[1]->activeSelf()) << "step 1 was never current when a pause ended";
    EXPECT_EQ(store.getInt("CurrentTutorial_No"), 2);
}

} // namespace
