/*
 * Moves a tagged character in and out of a door's trigger zone and checks the swing of the leaf
 * and the clip on the door's audio source. The clips come from the sound bank of the first
 * environment, which the fixture wires up before the door is made. The direction follows the sign
 * of the door's multiplier, and the door must also work when it has no opening clip.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "game/core/Tags.h"
#include "game/presentation/DoorAnimationScript.h"
#include "game/presentation/Sound_Manager.h"
#include "tests/game/presentation/display_fixture.h"

namespace {

using presentationtest::degreesBetween;

struct DoorTest : presentationtest::DisplayFixture {
    engine::AudioClip opening{"open", 1.0f, 8000, {}}, closing{"close", 1.0f, 8000, {}};
    DoorAnimationScript* door = nullptr;
    engine::Transform* leaf = nullptr;
    engine::GameObject* walker = nullptr;

    void SetUp() override {
        DisplayFixture::SetUp();
        // The environment's sound bank; it need not be running for its clips to be read.
        auto& bank = hidden("Sounds").addComponent<Sound_Manager>();
        bank.DoorOpen.reset(&opening);
        bank.DoorClose.reset(&closing);
        env0->Sound_Manager = &bank;

        auto& d = world.createObject("Door");
        auto& zone = d.addComponent<engine::BoxCollider>();
        zone.isTrigger = true;
        // Centred on the origin, the zone reaches 1.5 units to each side, so a walker at x = 10 is
        // well outside.
        zone.size = {3, 2, 3};
        door = &d.addComponent<DoorAnimationScript>();
        door->source = &d.addComponent<engine::AudioSource>();
        leaf = &world.createObject("Leaf", &d).transform();
        door->doorObj = leaf;

        walker = &world.createObject("Walker");
        walker->transform().setPosition({10, 0, 0});
        walker->addComponent<engine::CharacterController>();
        frames(3);
    }
    void walkIn(std::string_view tag) {
        // The tag is set before the move, since it must already be right when the walker enters
        // the zone.
        walker->setTag(tag);
        walker->transform().setPosition({0, 0, 0});
        // Twenty frames are a third of a second, enough for the entry to be noticed and the swing
        // to finish.
        frames(20); // into the zone, then the 0.25 s swing
    }
    void walkOut() {
        walker->transform().setPosition({10, 0, 0});
        frames(20);
    }
};

// All cases use the same door, so each depends on walkOut having closed it fully. Turning the
// multiplier from 1 to -1 mirrors the open angle from -129.2 to 129.2 degrees.
TEST_F(DoorTest, PlayerOrEmployeeSwingsTheDoorBySignOfTheMultiplierAndBack) {
    const struct {
        float multipliar;
        std::string_view tag;
        float yawDegrees; // of the open door; +z turns towards +x for positive yaw
    } cases[] = {{1, Tags::Player, -129.2f}, {-1, Tags::Player, 129.2f}, {1, Tags::Employ, -129.2f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "multipliar " << c.multipliar << ", " << c.tag);
        door->multipliar = c.multipliar;
        walkIn(c.tag);
        EXPECT_LT(degreesBetween(leaf->rotation(), engine::Transform::fromEuler({0, c.yawDegrees, 0})), 0.1f);
        EXPECT_EQ(door->source->clip.get(), &opening);
        EXPECT_TRUE(door->source->isPlaying());

        walkOut();
        EXPECT_LT(degreesBetween(leaf->rotation(), glm::quat(1, 0, 0, 0)), 1e-3f);
        // Only the clip is compared here, to show that leaving swapped the opening sound for the
        // closing one.
        EXPECT_EQ(door->source->clip.get(), &closing);
    }
}

// The walker enters the very same zone, so only its tag keeps the door shut and silent.
TEST_F(DoorTest, OtherCharactersAreIgnored) {
    walkIn("Customer");
    EXPECT_EQ(leaf->rotation(), glm::quat(1, 0, 0, 0));
    EXPECT_FALSE(door->source->isPlaying());
}

TEST_F(DoorTest, SwingsSilentlyWithoutADoorClip) {
    env0->Sound_Manager->DoorOpen.reset();
    walkIn(Tags::Player);
    // A loose limit a little below the full 129.2 degrees: enough to show that the missing clip
    // did not stop the swing.
    EXPECT_GT(degreesBetween(leaf->rotation(), glm::quat(1, 0, 0, 0)), 120.0f);
    EXPECT_FALSE(door->source->isPlaying());
}

} // namespace
