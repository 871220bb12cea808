// The storage shutter follows the keeper: open when it sets out, shut when it is back.
#include <gtest/gtest.h>

#include "game/supplies/Keeper_Shutter.h"
#include "tests/game/presentation/log_capture.h"
#include "tests/game/supplies/supplies_fixture.h"

namespace {

struct KeeperShutterTest : suppliestest::SuppliesFixture {
    Keeper_Shutter* shutter = nullptr;
    engine::Transform* door = nullptr;

    void SetUp() override {
        SuppliesFixture::SetUp();
        auto& o = hidden("Shutter");
        shutter = &o.addComponent<Keeper_Shutter>();
        door = &world.createObject("Door", &o).transform();
        door->setLocalScale({2, 1, 0.2f});
        shutter->Shutter = &door->gameObject();
        o.setActive(true);
    }
};

TEST_F(KeeperShutterTest, OpensAndClosesOnTheKeepersEventsWhileActive) {
    world.game.events.KeeperIscoming.raise();
    frames(19); // 0.3 s and a frame
    EXPECT_EQ(door->localScale(), glm::vec3(2, 0, 0.2f));
    world.game.events.KeeperIsGoing.raise();
    frames(19);
    EXPECT_EQ(door->localScale(), glm::vec3(2, 1, 0.2f));

    shutter->gameObject().setActive(false);
    world.game.events.KeeperIscoming.raise();
    frames(19);
    EXPECT_EQ(door->localScale().y, 1.0f);
    shutter->gameObject().setActive(true);
    world.game.events.KeeperIscoming.raise();
    frames(19);
    EXPECT_EQ(door->localScale().y, 0.0f);
}

// The load refuses a shutter control without its shutter; one built in code moves nothing.
TEST_F(KeeperShutterTest, WithoutItsShutterNothingMoves) {
    shutter->Shutter = nullptr;
    shutter->Shutter_Open();
    shutter->Shutter_Close();
    EXPECT_EQ(shutter->Shutter, nullptr);
}

} // namespace
