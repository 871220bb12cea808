// Calls a salon schedules for later, and a switch to the other salon before
// they come: each acts on its own salon only, never on the one entered.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/save/memory_store.h"
#include "game/core/EnvironmentSwitcher.h"
#include "game/customers/Table_Counter.h"
#include "game/economy/FreeBriefcase.h"
#include "game/staff/EmployAi_Assigning_Work.h"
#include "game/staff/EmployManager.h"
#include "game/supplies/GarbageCollector_Dump.h"
#include "game/upgrades/Counter_Upgrade_Scriptable.h"
#include "game/upgrades/Machine_Upgrade_DataSaver_Json.h"
#include "game/upgrades/UpgradeDocuments.h"
#include "tests/game/core/salon_session.h"

namespace {

using sessiontest::SalonSession;

struct SalonSwitchTest : ::testing::Test {
    engine::MemoryStore store;
    std::unique_ptr<SalonSession> salon;
    EnvironmentSwitcher* switcher = nullptr;

    void build() {
        salon = std::make_unique<SalonSession>(store);
        for (Environment_Manager* env : {salon->env0, salon->env1}) {
            env->FadeOutCanvas = &salon->world.createObject("Cover", env->Environment);
            env->FreeCash = &salon->hidden("FreeCash", env->Environment);
        }
        switcher = &salon->hidden("Switcher").addComponent<EnvironmentSwitcher>();
    }
    engine::GameObject& inFirstSalon(const char* name) {
        return salon->world.createObject(name, salon->env0->Environment);
    }
    void switchTo(int id) { switcher->SwitchEnvironment(id); }
};

// The set-up calls a salon makes as it is entered read the current salon's
// progress. Left before they come, the salon drops them, so the salon entered
// does not lend them its numbers; its next entry makes them again.
TEST_F(SalonSwitchTest, SetUpCallsOfASalonLeftEarlyAreDroppedAndMadeAgainOnReturn) {
    struct Case {
        const char* name;
        // Builds the piece in the first salon and seeds both salons' progress.
        std::function<void(SalonSwitchTest&)> build;
        // True while the piece shows only its own salon's progress (or none yet).
        std::function<bool()> untouchedByTheOther;
        // What the call does with the first salon's own progress.
        std::function<bool()> setUpFromItsOwn;
        double settle; // seconds the call needs after an entry
    };
    Table_Counter* counter = nullptr;
    engine::GameObject* cashier = nullptr;
    EmployManager* roster = nullptr;
    std::vector<engine::GameObject*> staff;
    EmployAi_Assigning_Work* employ = nullptr;
    Counter_Upgrade_Scriptable station;
    station.default_data_To_SAVE.upgrade_Type = Machines_Counterupgrade_Type::Counter;
    station.default_data_To_SAVE.Machines_Counter_upgrade_Data_Containers = {{30, 30, 3}, {100, 100, 2}};
    auto storedLevel = [&](int env, int level) {
        Data_To_SAVE record = station.default_data_To_SAVE;
        record.currentUpgrade = level;
        const std::string prefix = std::to_string(env);
        store.setInt(prefix + "SetFirst_Time_Machine_Upgrade_Default11", 1);
        store.setString(prefix + "UpData11", upgrade_documents::toDocument(record));
    };

    const Case cases[] = {
        {"the counter's cashier",
         [&](SalonSwitchTest& t) {
             t.store.setInt("1TableUpgrade_1stTime", 1); // hired in the other salon only
             engine::GameObject& o = t.inFirstSalon("Counter");
             counter = &o.addComponent<Table_Counter>();
             cashier = &t.salon->world.createObject("Cashier", &o);
             counter->CounterMan = cashier;
         },
         [&] { return !counter->isCounterManActivated && !counter->isplayerSelling; },
         [&] { return !cashier->activeSelf(); }, 0.5},
        {"the roster's hired staff",
         [&](SalonSwitchTest& t) {
             t.store.setInt("1TotalEmploys", 2); // staff hired in the other salon only
             roster = &t.inFirstSalon("Roster").addComponent<EmployManager>();
             staff.clear();
             for (const char* name : {"Employ0", "Employ1"}) {
                 engine::GameObject& e = t.salon->hidden(name, t.salon->env0->Environment);
                 roster->employAi_Assigning_Work.push_back(&e.addComponent<EmployAi_Assigning_Work>());
                 staff.push_back(&e);
             }
         },
         [&] { return !staff[0]->activeSelf() && !staff[1]->activeSelf(); },
         [&] { return !staff[0]->activeSelf() && !staff[1]->activeSelf(); }, 0.5},
        {"an employee's first look for work",
         [&](SalonSwitchTest& t) {
             employ = &t.inFirstSalon("Employ").addComponent<EmployAi_Assigning_Work>();
         },
         // Walking, as the first salon left it: the look for work stops the walk.
         [&] { return employ->isMoving; }, [&] { return !employ->isMoving; }, 2.0},
        {"the station documents' load",
         [&](SalonSwitchTest& t) {
             storedLevel(0, 1);
             storedLevel(1, 7);
             auto& saver = t.inFirstSalon("StationSaver").addComponent<Machine_Upgrade_DataSaver_Json>();
             saver.Machine_Counter_Scriptables.emplace_back(&station);
             station.data_To_SAVE = station.default_data_To_SAVE;
         },
         [&] { return station.data_To_SAVE.currentUpgrade == 0; },
         [&] { return station.data_To_SAVE.currentUpgrade == 1; }, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.deleteAll();
        build();
        c.build(*this);
        salon->start();
        if (employ) employ->isMoving = true;
        salon->seconds(0.2);
        switchTo(1);
        if (employ) employ->isMoving = true; // the salon left stops nobody
        salon->seconds(c.settle + 0.5);
        EXPECT_TRUE(c.untouchedByTheOther()) << "the salon entered lent its progress to the one left";

        switchTo(0);
        salon->seconds(c.settle + 0.1);
        EXPECT_TRUE(c.setUpFromItsOwn()) << "its return sets it up from its own progress";
        salon.reset();
        employ = nullptr;
    }
}

TEST_F(SalonSwitchTest, AConnectivityCheckPendingInTheSalonLeftIsDroppedForTheOneEnteredMakes) {
    static int checks = 0;
    checks = 0;
    build(); // before the tutorial is done, each entry checks ten seconds later
    SalonGame::of(salon->world)->ConnectivityCheck = [] { ++checks; };
    salon->start();
    salon->seconds(5.0);
    switchTo(1);
    salon->seconds(6.0);
    EXPECT_EQ(checks, 0) << "the first salon's check went with it";
    salon->seconds(4.1);
    EXPECT_EQ(checks, 1) << "the second salon's own check";
}

// Its sound is set once, two seconds after it starts: a salon left before then
// keeps the call until it comes back, and takes its own sound bank's clip.
TEST_F(SalonSwitchTest, TheTrashSoundOfACharacterInASalonLeftComesFromItsOwnBankOnReturn) {
    build();
    engine::AudioClip otherSound{"other", 1.0f, 8000, {}};
    engine::GameObject& bank = salon->hidden("OtherSounds");
    Sound_Manager& otherBank = bank.addComponent<Sound_Manager>();
    otherBank.TrashSound.reset(&otherSound);
    salon->env1->Sound_Manager = &otherBank;
    salon->sounds->TrashSound.reset(&salon->sound);

    engine::GameObject& employ = inFirstSalon("Employ");
    auto& dump = employ.addComponent<GarbageCollector_Dump>();
    dump.TrashAudio = &salon->world.createObject("TrashAudio", &employ).addComponent<engine::AudioSource>();
    salon->start();
    salon->seconds(1.0);
    switchTo(1);
    salon->seconds(3.0);
    EXPECT_EQ(dump.TrashAudio->clip.get(), nullptr) << "not the other salon's sound";
    switchTo(0);
    salon->frames(1);
    EXPECT_EQ(dump.TrashAudio->clip.get(), &salon->sound);
}

// The briefcase pays once per showing. A showing cut short by leaving pays
// nothing, because the next entry shows the briefcase again and that showing
// pays; unless the entrance was bought meanwhile, when there is no next showing
// and the cut one pays as it ends.
TEST_F(SalonSwitchTest, ABriefcaseShowCutByASwitchNeverPaysTwiceAndNeverLosesItsCash) {
    struct Case {
        const char* name;
        double leaveAt;
        bool entranceBought;
        const char* afterLeaving;
        const char* afterReturn;
    };
    const Case cases[] = {
        {"left before it paid", 1.0, false, "5", "55"},
        {"left after it paid", 3.5, false, "55", "105"}, // the return is a showing of its own
        {"entrance bought, left before it paid", 1.0, true, "55", "55"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.deleteAll();
        build();
        engine::GameObject& o = salon->hidden("Briefcase", salon->env0->Environment);
        o.transform().setLocalScale(glm::vec3(0.0f));
        auto& box = o.addComponent<FreeBriefcase>();
        box.UpperCase = &salon->world.createObject("Lid", &o);
        box.Particles = &salon->hidden("Burst", &o);
        box.rotationtodo = {-100.0f, 0.0f, 0.0f};
        box.Cash = Currency::Money("50");
        box.CamTransform = &o.transform();
        salon->env0->FreeCash = &o;
        store.setInt("1Entered_1stTime", 1); // the other salon shows no briefcase

        salon->start();
        salon->setWallet("5");
        salon->seconds(c.leaveAt - 0.5);
        if (c.entranceBought) store.setInt("0Entered_1stTime", 1);
        salon->seconds(0.5);
        ASSERT_EQ(salon->camera->target, &o.transform());
        switchTo(1);
        salon->seconds(6.0);
        EXPECT_EQ(salon->storedWallet(), c.afterLeaving);
        EXPECT_EQ(salon->camera->target, &salon->player->transform()) << "the camera came back at once";
        EXPECT_FLOAT_EQ(salon->lens->orthographicSize, 14.0f);
        EXPECT_FALSE(box.Particles->activeSelf());

        switchTo(0);
        salon->seconds(6.0);
        EXPECT_EQ(salon->storedWallet(), c.afterReturn);
        EXPECT_EQ(salon->camera->target, &salon->player->transform());
        salon.reset();
    }
}

} // namespace
