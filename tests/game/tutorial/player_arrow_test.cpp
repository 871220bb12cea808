// The player's pointing arrow and the tutorial that aims it.
#include <gtest/gtest.h>

#include <memory>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/transform.h"
#include "game/tutorial/FTUETutorial.h"
#include "game/tutorial/LookAtTransform.h"
#include "tests/game/upgrades/salon_fixture.h"

namespace {

using salontest::RecordingStore;
using salontest::Salon;

// The pointer is a child of the player, 0.05 above its origin, and the arrow drawing sits 1.6 in
// front of the pointer. Turning the pointer therefore swings the arrow around the player. The
// arrow begins hidden, so a test that sees it active knows the script showed it.
struct PlayerArrowTest : ::testing::Test {
    RecordingStore store;
    engine::LocalPlatform platform;
    std::unique_ptr<Salon> salon;
    engine::GameObject* player = nullptr;
    LookAtTransform* pointer = nullptr;
    engine::GameObject* arrow = nullptr;
    engine::GameObject* target = nullptr;

    void SetUp() override {
        salon = std::make_unique<Salon>(store, platform.services());
        player = &salon->world.createObject("Player");
        auto& holder = salon->world.createObject("Pointer", player);
        holder.transform().setLocalPosition({0, 0.05f, 0});
        pointer = &holder.addComponent<LookAtTransform>();
        arrow = &salon->world.createObject("arrow", &holder);
        arrow->transform().setLocalPosition({0, 0, 1.6f});
        arrow->setActive(false);
        pointer->arrow = arrow;
        target = &salon->world.createObject("Target");
    }
    void TearDown() override { salon.reset(); }

    // The direction in world space, with the player's own rotation included.
    glm::vec3 facing() const { return pointer->transform().forward(); }
};

TEST_F(PlayerArrowTest, WithoutATargetNothingMoves) {
    salon->frames(10);
    EXPECT_FALSE(arrow->activeSelf());
    EXPECT_NEAR(glm::dot(facing(), glm::vec3(0, 0, 1)), 1.0f, 1e-5f);
}

// The target high above and to the side: the arrow turns towards it on the
// floor only, whichever way the player faces.
TEST_F(PlayerArrowTest, TurnsAboutTheVerticalOnlyWhateverThePlayerFaces) {
    for (float playerYaw : {0.0f, 90.0f, -135.0f}) {
        // The pointer inherits this turn from its parent, so it has to be cancelled out for the
        // world direction to come out the same in each round.
        player->transform().setRotation(glm::quat(glm::radians(glm::vec3(0, playerYaw, 0))));
        target->transform().setPosition({10, 6, 10});
        pointer->Current_Task = &target->transform();
        salon->frames(5);
        const glm::vec3 f = facing();
        EXPECT_NEAR(f.y, 0.0f, 1e-4f) << "player yaw " << playerYaw;
        // From the origin the target lies at (10, 6, 10); with the height dropped the direction is
        // (1, 0, 1) normalised.
        EXPECT_NEAR(glm::dot(f, glm::normalize(glm::vec3(1, 0, 1))), 1.0f, 1e-4f)
            << "player yaw " << playerYaw;
        EXPECT_NEAR(pointer->transform().up().y, 1.0f, 1e-4f) << "stays flat";
    }
}

TEST_F(PlayerArrowTest, FollowsAMovingTargetWithinAFewFrames) {
    target->transform().setPosition({0, 0, 20});
    pointer->Current_Task = &target->transform();
    salon->frames(5);
    target->transform().setPosition({-20, 0, 0});
    // The aim has to go from +z to -x, a quarter turn, within these five frames.
    salon->frames(5);
    EXPECT_NEAR(glm::dot(facing(), glm::vec3(-1, 0, 0)), 1.0f, 1e-4f);
}

// One stop on the player's walk and whether the arrow is visible there.
struct Reach {
    float playerZ; // the target stands at z = 10, on the arrow's height
    bool shown;
};

TEST_F(PlayerArrowTest, HidesWithinSevenUnitsAndShowsAgainFartherAway) {
    target->transform().setPosition({0, 0.05f, 10});
    pointer->Current_Task = &target->transform();
    // The gap is 10 minus the player's z: at 3.0 it is exactly 7 and the arrow still shows, at 3.5
    // it is 6.5 and the arrow hides. The final stop, 12 away, checks that hiding is undone.
    const Reach walk[] = {{0, true}, {2.5f, true}, {3.0f, true}, {3.5f, false}, {9, false}, {-2, true}};
    for (const Reach& r : walk) {
        player->transform().setPosition({0, 0, r.playerZ});
        salon->frames(1);
        EXPECT_EQ(arrow->activeSelf(), r.shown) << "player at z " << r.playerZ;
    }
}

TEST_F(PlayerArrowTest, TheDistanceCountsTheHeightToo) {
    target->transform().setPosition({0, 5, 6}); // 6 away on the floor, about 7.8 in space
    pointer->Current_Task = &target->transform();
    // Measured on the floor alone, 6 would be within the limit of 7 and the arrow would stay
    // hidden.
    salon->frames(1);
    EXPECT_TRUE(arrow->activeSelf());
}

// The tutorial shows the pointer with each step and aims it at the step's marker.
struct TutorialAimsTheArrow : PlayerArrowTest {
    FTUETutorial* tutorial = nullptr;
    engine::GameObject* marks[3] = {nullptr, nullptr, nullptr};

    // Steps, pointer and dialogue are all filled in before place(), so the tutorial has its data
    // when it begins. A test that needs a stored value such as TutorialDone must set it before
    // calling this.
    void open() {
        auto& o = salon->staged("Tutorial");
        tutorial = &o.addComponent<FTUETutorial>();
        tutorial->TextDefiner = &salon->world.createObject("Dialogue", &o);
        tutorial->PlayerArrow = pointer;
        for (int i = 0; i < 3; ++i) {
            TutorialData& d = tutorial->tutorialData.emplace_back();
            d.DialogueText = "step";
            d.dealyBetweenNextStep = 1;
            if (i < 2) { // the last step has no marker
                marks[i] = &salon->inactive("Mark", nullptr);
                // The markers stand at x 20 and 40, both beyond the hiding distance, and 2.5 up,
                // so a flat aim at them is plain +x.
                marks[i]->transform().setPosition({20.0f * static_cast<float>(i + 1), 2.5f, 0});
                d.Arrow = marks[i];
            }
        }
        salon->env0->fTUETutorial = tutorial;
        salon->place(o);
    }
};

TEST_F(TutorialAimsTheArrow, EachStepAimsThePointerAtItsMarker) {
    open();
    salon->frames(1);
    EXPECT_FALSE(pointer->gameObject().activeSelf()) << "hidden during the first pause";
    // Just past the one-second pause that each step is given in open().
    salon->seconds(1.1);
    ASSERT_TRUE(pointer->gameObject().activeSelf());
    EXPECT_EQ(pointer->Current_Task, &marks[0]->transform());
    EXPECT_TRUE(arrow->activeSelf()) << "20 units away";
    EXPECT_NEAR(glm::dot(facing(), glm::vec3(1, 0, 0)), 1.0f, 1e-4f);

    tutorial->Checkpoint();
    EXPECT_FALSE(pointer->gameObject().activeSelf()) << "hidden during the step's pause";
    salon->seconds(1.1);
    EXPECT_TRUE(pointer->gameObject().activeSelf());
    EXPECT_EQ(pointer->Current_Task, &marks[1]->transform());

    // Moves on to the third step, whose Arrow was left null.
    tutorial->Checkpoint();
    salon->seconds(1.1);
    EXPECT_TRUE(pointer->gameObject().activeSelf());
    EXPECT_EQ(pointer->Current_Task, &marks[1]->transform()) << "a step without a marker keeps the last aim";

    // The third checkpoint passes the last step, which ends the tutorial and stores that it is
    // done.
    tutorial->Checkpoint();
    EXPECT_EQ(store.getInt("TutorialDone"), 1);
    salon->frames(1);
    EXPECT_FALSE(pointer->gameObject().activeSelf()) << "gone for good once the tutorial is over";
}

TEST_F(TutorialAimsTheArrow, AFinishedTutorialNeverShowsThePointer) {
    store.setInt("TutorialDone", 1);
    open();
    // Long enough for a first step to have shown the pointer, had the tutorial run.
    salon->seconds(2.0);
    EXPECT_FALSE(pointer->gameObject().activeSelf());
    EXPECT_EQ(pointer->Current_Task, nullptr);
}

} // namespace
