// Entering a salon in the real game scene: the cover over the first frames, the
// entrance door that swings for the player, the switch panel that offers only
// the other salon, and the reception's upgrade pad showing its saved level from
// the first frame it is on the floor.
#include <gtest/gtest.h>

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/Environment_Manager.h"
#include "game/core/GameManager.h"
#include "game/core/Player_Prefs_Manager.h"
#include "game/unlocking/Lock_Area.h"
#include "tests/game/support/game_content_fixture.h"

namespace {

struct SalonEntry : gametest::GameContentFixture {
    engine::GameObject* at(const std::string& path) {
        engine::GameObject* o = world.find(path);
        EXPECT_NE(o, nullptr) << "no object " << path;
        return o;
    }
    // Throws instead of returning null because it hands out a reference; gtest reports the
    // exception as a failure of the running test, so callers can use the result directly.
    template <class T> T& comp(const std::string& path) {
        T* c = at(path) ? at(path)->getComponent<T>() : nullptr;
        if (!c) throw std::runtime_error("missing component on " + path);
        return *c;
    }
    bool click(const std::string& path) { return comp<engine::Button>(path).click(); }
    // Gives -1 when there is no manager or no open salon, which matches neither salon id, so a
    // comparison fails without dereferencing null.
    int currentSalon() {
        GameManager* gm = GameManager::Instance(world);
        return gm && gm->current_Environment_Manager ? gm->current_Environment_Manager->environment_ID : -1;
    }
};

TEST_F(SalonEntry, TheCoverShowsAtAFirstStartAndGoesAfterTwoSeconds) {
    load();
    EXPECT_TRUE(at("HUD/Fade")->activeInHierarchy()) << "the first frame is covered";
    // The two checks bracket the two seconds: still covered at 1.9 s, gone at 2.1 s.
    run(1.9);
    EXPECT_TRUE(at("HUD/Fade")->activeInHierarchy());
    run(0.2);
    EXPECT_FALSE(at("HUD/Fade")->activeInHierarchy());
}

TEST_F(SalonEntry, TheEntranceDoorSwingsAndSoundsForThePlayerInBothSalons) {
    store.setInt("TutorialDone", 1);
    // The order matters: salon 0 is loaded, and salon 1 is then reached from that same running
    // session through the switch panel, whose Salon2 button stands for id 1 and Env1.
    for (int salon : {0, 1}) {
        SCOPED_TRACE("salon " + std::to_string(salon));
        if (salon == 1) {
            click("HUD/SwitchButton");
            ASSERT_TRUE(click("HUD/SwitchPanel/Salon2"));
        } else {
            load();
        }
        run(0.6);
        const std::string env = salon == 0 ? "Env0" : "Env1";
        engine::GameObject* doorway = at(env + "/Salon/Entrance/Doorway");
        doorway->setActive(true); // as the entrance area does when it opens
        engine::Transform& door = at(env + "/Salon/Entrance/Doorway/Door")->transform();
        auto& sound = comp<engine::AudioSource>(env + "/Salon/Entrance/Doorway");
        engine::Transform& player = at("Player")->transform();
        player.setPosition(doorway->transform().position() + glm::vec3(0, 0, -4));
        run(0.5);
        // For a unit quaternion |w| is the cosine of half the angle, so above 0.999 means turned
        // by less than about 5 degrees. The absolute value is needed because q and -q are the same
        // rotation.
        EXPECT_GT(std::abs(door.rotation().w), 0.999f) << "the door opened for nobody";

        player.setPosition(doorway->transform().position());
        run(0.1);
        EXPECT_TRUE(sound.isPlaying()) << "the door makes no sound";
        run(0.4);
        // A swing of 129 degrees gives cos(64.5°), about 0.43; the limit of 0.5 corresponds to 120
        // degrees.
        EXPECT_LT(std::abs(door.rotation().w), 0.5f) << "the leaf has not swung about 129 degrees";

        // The player leaves on the far side, so the door has to close after someone who walked
        // through, not just for someone who turned back.
        player.setPosition(doorway->transform().position() + glm::vec3(0, 0, 5));
        run(0.5);
        EXPECT_GT(std::abs(door.rotation().w), 0.999f) << "the door did not close behind the player";
    }
}

TEST_F(SalonEntry, TheSwitchPanelOffersOnlyTheOtherSalon) {
    store.setInt("TutorialDone", 1);
    load();
    run(2.5);
    ASSERT_EQ(currentSalon(), 0);
    ASSERT_TRUE(click("HUD/SwitchButton"));
    EXPECT_TRUE(at("HUD/SwitchPanel")->activeInHierarchy());
    EXPECT_FALSE(at("HUD/SwitchPanel/Salon1")->activeInHierarchy()) << "the open salon is offered";
    EXPECT_TRUE(at("HUD/SwitchPanel/Salon2")->activeInHierarchy());
    // A button on a hidden object has to turn the click down. The panel stays open, which the next
    // click relies on.
    EXPECT_FALSE(click("HUD/SwitchPanel/Salon1"));

    ASSERT_TRUE(click("HUD/SwitchPanel/Salon2"));
    // No frame runs between the click and these checks: the new salon, the closed panel and the
    // cover must all be in place when click() returns.
    EXPECT_EQ(currentSalon(), 1);
    EXPECT_FALSE(at("HUD/SwitchPanel")->activeInHierarchy());
    EXPECT_TRUE(at("HUD/Fade")->activeInHierarchy());
    run(2.1);
    EXPECT_FALSE(at("HUD/Fade")->activeInHierarchy()) << "the cover stays up after the switch";

    ASSERT_TRUE(click("HUD/SwitchButton"));
    EXPECT_TRUE(at("HUD/SwitchPanel/Salon1")->activeInHierarchy());
    EXPECT_FALSE(at("HUD/SwitchPanel/Salon2")->activeInHierarchy());
}

// A save whose reception is bought and whose counter pad holds `document`.
struct PadAfterRestart : SalonEntry {
    // The saved values go into the store before load(), so that the session starts from them. The
    // two areas are marked afterwards, because the prefs manager is reached through the
    // GameManager of the loaded scene.
    void restartWith(const char* document) {
        store.setInt("TutorialDone", 1);
        store.setInt("0SetFirst_Time_Machine_Upgrade_Default11", 1);
        store.setString("0UpData11", document);
        load();
        Player_Prefs_Manager* prefs = GameManager::Instance(world)->Player_Prefs_Manager;
        prefs->SetTableAvailable(comp<Lock_Area>("Env0/Areas/Entrance"), 1);
        prefs->SetTableAvailable(comp<Lock_Area>("Env0/Areas/Counter"), 1);
    }
};

// currentUpgrade counts from zero, so 1 selects the entry priced 100. Despite its name, PricePaid
// acts as the amount still owed: the test below expects the text 40 and a fill of 1 - 40/100 =
// 0.6.
constexpr const char* kSecondLevelHalfPaid =
    R"({"currentUpgrade":1,"upgrade_Type":1,"Machines_Counter_upgrade_Data_Containers":[)"
    R"({"PriceToPurchase":30,"PricePaid":30,"value_to_Increment_at_Reward":3},)"
    R"({"PriceToPurchase":100,"PricePaid":40,"value_to_Increment_at_Reward":2},)"
    R"({"PriceToPurchase":300,"PricePaid":300,"value_to_Increment_at_Reward":1}]})";

// With three entries, indices 0 to 2, a currentUpgrade of 3 is one past the last and means that no
// level is left to buy.
constexpr const char* kAllBought =
    R"({"currentUpgrade":3,"upgrade_Type":1,"Machines_Counter_upgrade_Data_Containers":[)"
    R"({"PriceToPurchase":30,"PricePaid":30,"value_to_Increment_at_Reward":3},)"
    R"({"PriceToPurchase":100,"PricePaid":100,"value_to_Increment_at_Reward":2},)"
    R"({"PriceToPurchase":300,"PricePaid":300,"value_to_Increment_at_Reward":1}]})";

TEST_F(PadAfterRestart, AHalfPaidLevelShowsFromTheFirstFrameThePadIsOnTheFloor) {
    restartWith(kSecondLevelHalfPaid);
    engine::GameObject* pad = at("Env0/Reception/Pad");
    int shown = 0;
    // Steps frame by frame so that a wrong value shown for even a single frame fails. Frames with
    // the pad hidden are skipped, and the count after the loop keeps the test from passing when
    // the pad never appears.
    for (int frame = 0; frame < 90; ++frame) {
        world.step();
        if (!pad->activeInHierarchy()) continue;
        ++shown;
        SCOPED_TRACE("frame " + std::to_string(frame));
        EXPECT_EQ(comp<engine::Text>("Env0/Reception/Pad/Canvas/Price").text, "40");
        EXPECT_FLOAT_EQ(comp<engine::Image>("Env0/Reception/Pad/Canvas/Fill").fillAmount, 0.6f);
        EXPECT_EQ(comp<engine::Image>("Env0/Reception/Pad/Canvas/Icon").sprite, "icon_speed");
    }
    EXPECT_GT(shown, 30) << "the reception never came on the floor";
}

TEST_F(PadAfterRestart, AFullyUpgradedCounterComesBackWithoutItsPad) {
    restartWith(kAllBought);
    for (int frame = 0; frame < 90; ++frame) {
        world.step();
        EXPECT_FALSE(at("Env0/Reception/Pad")->activeInHierarchy()) << "frame " << frame;
    }
    // Without this check the loop would also pass if the whole reception, pad included, had stayed
    // hidden.
    EXPECT_TRUE(at("Env0/Reception")->activeInHierarchy()) << "the reception never came on the floor";
}

} // namespace
