/*
 * Exercises emptying carried supplies into the trash box, with a hand-stocked rack and pool
 * supplying the items. A report from the box's zone starts a dump, which then removes the top item
 * every 0.05 s and returns it to its pool, lowering the arms and playing the sound at the end. The
 * tests call the zone reports themselves and step the frames between them, so the order of the two
 * matters. They also cover who may dump, when walking prevents it, and how supplies stay apart
 * from the trash and its tutorial step.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/save/save_store.h"
#include "game/character/CharacterMovement.h"
#include "game/supplies/Item_Pool.h"
#include "game/supplies/RackTrigger.h"
#include "game/supplies/Storage_Racks.h"
#include "tests/game/customers/chair_fixture.h"

namespace {

using chairtest::Character;
using Movement = ::Character::Scripts::CharacterMovement;

// The player's supplies at the trash box: items from a real rack and pool, so
// the stack's own bookkeeping and the items' jumps are the game's.
struct SupplyDumpTest : chairtest::ChairFixture {
    // Keeps its own list of the items, because the rack's list shrinks as they are taken and the
    // tests still need to inspect them afterwards.
    struct Rack {
        Storage_Racks* rack = nullptr;
        engine::Collider* zone = nullptr;
        Item_Pool* pool = nullptr;
        std::vector<engine::GameObject*> items; // bottom first
    };

    // A stocked rack of `items` landed items; the pool lists them as its own.
    Rack makeRack(int id, int items, float step) {
        // The pool has to list the same items that lie on the rack, so that a test can ask it for
        // a free one after the dump.
        Rack r;
        // Left inactive: it makes no items of its own.
        r.pool = &inactiveObject("Pool" + std::to_string(id)).addComponent<Item_Pool>();
        r.rack = builder.addRack("Rack" + std::to_string(id), id, items, step);
        for (int i = 0; i < items; ++i) {
            auto& item = world.createObject("Item", &r.rack->Product_Parent->gameObject());
            item.transform().setPosition(r.rack->ObjPos[static_cast<size_t>(i)]->position());
            r.rack->RackObjs.push_back(&item);
            // The rack's count is kept apart from its list, so both must grow together here.
            r.rack->TotalProdutsAdded += 1;
            r.pool->Item_List.push_back(&item);
            r.items.push_back(&item);
        }
        r.zone = r.rack->transform().find("Zone")->gameObject().getComponent<engine::Collider>();
        // Switched on last, so that the rack wakes with its stock and count already in place.
        r.rack->gameObject().setActive(true);
        return r;
    }

    // The player with its walking state (standing), stack anchor and full-stack
    // indicator, started, with room for `capacity` items and the trash sound in place.
    Character makeWalkingPlayer(int capacity = 3) {
        // The walking state, the stack anchor and the sign are all attached before the first
        // frame, which is when the player's components start and pick up their links.
        Character p = makePlayer();
        movement = &p.object->addComponent<Movement>();
        p.hands->characterMovement = movement;
        p.stack->Product_parent = &world.createObject("Stack", p.object).transform();
        full = &world.createObject("Full", p.object);
        full->setActive(false);
        p.carrier->Max_Canvas = full;
        frames(1); // start: capacity and links
        // Set after the start frame, which fills in a capacity of its own and would overwrite an
        // earlier value.
        p.carrier->Maximum_CapacityTo_Hold_Pizza = capacity;
        p.hands->TrashAudio->clip = bank->TrashSound;
        return p;
    }

    // Each report from the rack's zone moves one item, and no time passes between the calls, so
    // the items are still in the air when this returns.
    static void take(const Character& c, const Rack& r, int n) {
        for (int i = 0; i < n; ++i)
            c.stack->onTriggerStay(*r.zone);
    }
    // The total covers the whole test, so callers note it beforehand and compare the difference.
    size_t vibrations() const { return platform.haptics.played().size(); }

    Movement* movement = nullptr;
    engine::GameObject* full = nullptr;
};

TEST_F(SupplyDumpTest, PlayerEmptiesEachSupplyIntoTheBoxOneItemPerStepAndTakesAgain) {
    const struct {
        const char* name;
        int type;
        float step;
    } cases[] = {{"kits", 0, 0.22f}, {"towels", 1, 0.12f}, {"bottles", 2, 0.42f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Character player = makeWalkingPlayer();
        Rack rack = makeRack(c.type, 3, c.step);
        take(player, rack, 3);
        ASSERT_EQ(player.stack->TotalProductsAdded, 3);
        ASSERT_TRUE(full->activeSelf());
        // The rack gives its top item first, so items[0], its lowest, is taken last and ends on
        // top of the player's stack. It is therefore also the first to be dumped.
        ASSERT_TRUE(tweens.isTweening(rack.items[0]->transform())) << "still jumping onto the stack";
        const size_t before = vibrations();

        stay(player, *trashBox);
        stay(player, *trashBox); // staying on starts no second dump
        frames(2);
        EXPECT_EQ(player.stack->TotalProductsAdded, 3) << "the first item goes after 0.05 s";
        // Steps at 0.05, 0.1 and 0.15 s; each check falls between two steps.
        frames(2);
        EXPECT_EQ(player.stack->TotalProductsAdded, 2);
        EXPECT_FALSE(rack.items[0]->activeSelf()) << "the top item goes first";
        EXPECT_TRUE(rack.items[1]->activeSelf());
        EXPECT_FALSE(full->activeSelf());
        EXPECT_TRUE(player.ik->ikActive);
        EXPECT_FALSE(player.hands->TrashAudio->isPlaying());
        frames(3);
        EXPECT_EQ(player.stack->TotalProductsAdded, 1);
        frames(3);
        EXPECT_EQ(player.stack->TotalProductsAdded, 0);
        EXPECT_TRUE(player.stack->Products.empty());
        EXPECT_NEAR(player.stack->StackValue, 0.0f, 1e-5f);
        EXPECT_FALSE(player.ik->ikActive);
        EXPECT_FALSE(player.hands->Disposing);
        EXPECT_TRUE(player.hands->TrashAudio->isPlaying()) << "the trash box's sound at the end";
        EXPECT_EQ(vibrations() - before, 3u) << "one per item";
        EXPECT_EQ(player.hands->TotalActivated_Garbage, 0);

        // Back in the pool: inactive, detached and no longer jumping.
        std::vector<glm::vec3> at;
        // Positions are noted now and compared 20 frames later, which would expose a jump still
        // moving an item after its return.
        for (engine::GameObject* item : rack.items) {
            EXPECT_FALSE(item->activeSelf());
            EXPECT_EQ(item->transform().parent(), nullptr);
            EXPECT_FALSE(tweens.isTweening(item->transform()));
            at.push_back(item->transform().position());
        }
        frames(20);
        for (size_t i = 0; i < rack.items.size(); ++i)
            EXPECT_EQ(rack.items[i]->transform().position(), at[i]) << "item " << i;
        // All three items are free again, and the pool hands out the first in its list.
        EXPECT_EQ(rack.pool->GetPooledObject(), rack.items[0]);

        // Empty hands take any supply again, from the stack's first height.
        stay(player, *trashBox);
        // Six frames are 0.1 s, twice the delay before a first item would go, so a dump started
        // with empty hands would have shown itself.
        frames(6);
        EXPECT_EQ(vibrations() - before, 3u) << "nothing carried, nothing dumped";
        // A different type is offered, with bottles (2) wrapping round to kits (0), to show that
        // the emptied stack no longer holds on to its old type. A height of exactly 0.3 after one
        // item means it started again from 0.
        Rack next = makeRack((c.type + 1) % 3, 2, 0.3f);
        take(player, next, 1);
        EXPECT_EQ(player.stack->TotalProductsAdded, 1);
        EXPECT_EQ(player.stack->ProductType, (c.type + 1) % 3);
        EXPECT_NEAR(player.stack->StackValue, 0.3f, 1e-5f);
        EXPECT_TRUE(player.ik->ikActive);
        frames(30);
        EXPECT_LT(glm::length(next.items[1]->transform().localPosition()), 1e-4f) << "landed at the bottom";

        // Each case builds a new player, so the old one is switched off first.
        player.object->setActive(false);
    }
}

// Twenty frames with a report in each last about 0.33 s, far longer than two items would need, so
// unchanged counts mean that no dump started.
TEST_F(SupplyDumpTest, EmployeesKeepTheirSuppliesAtTheBox) {
    Character e = makeEmployee();
    frames(1);
    carry(e, 2, 1);
    const size_t before = vibrations();
    for (int i = 0; i < 20; ++i) {
        stay(e, *trashBox);
        frames(1);
    }
    EXPECT_EQ(e.stack->TotalProductsAdded, 2);
    EXPECT_EQ(e.stack->Products.size(), 2u);
    EXPECT_FALSE(e.hands->Disposing);
    EXPECT_EQ(vibrations(), before);
    EXPECT_FALSE(e.hands->TrashAudio->isPlaying());
}

// Reports that arrive while the player is moving must not start a dump, not even a delayed one.
// Once the player stops, one report is enough: seven frames, about 0.117 s, cover the removals at
// 0.05 and 0.1 s.
TEST_F(SupplyDumpTest, WalkingPastTheBoxKeepsTheSupplies) {
    Character player = makeWalkingPlayer();
    carry(player, 2, 1);
    movement->move = true;
    for (int i = 0; i < 20; ++i) {
        stay(player, *trashBox);
        frames(1);
    }
    EXPECT_EQ(player.stack->TotalProductsAdded, 2);
    EXPECT_FALSE(player.hands->Disposing);

    movement->move = false; // stops in the box
    stay(player, *trashBox);
    frames(7);
    EXPECT_EQ(player.stack->TotalProductsAdded, 0);
}

// The first item goes before the player steps out. The re-entry at four frames must neither cancel
// the running dump nor add another beside it, so one item is left after seven frames and none
// after ten.
TEST_F(SupplyDumpTest, SteppingOutAndBackInMidDumpKeepsThePace) {
    Character player = makeWalkingPlayer();
    carry(player, 3, 1);
    stay(player, *trashBox);
    frames(4);
    ASSERT_EQ(player.stack->TotalProductsAdded, 2);
    leave(player, *trashBox);
    stay(player, *trashBox);
    frames(3);
    EXPECT_EQ(player.stack->TotalProductsAdded, 1) << "one dump at a time";
    frames(3);
    EXPECT_EQ(player.stack->TotalProductsAdded, 0);
}

// Without a walking state nobody can tell whether the player is only passing, so the dump goes
// ahead and the log names the absent link and its effect.
TEST_F(SupplyDumpTest, PlayerWithoutWalkingStateStillEmptiesTheHandsAndIsTold) {
    Character player = makePlayer();
    frames(1);
    carry(player, 2, 2);
    stay(player, *trashBox);
    frames(7);
    EXPECT_EQ(player.stack->TotalProductsAdded, 0);
    EXPECT_TRUE(log.mentions("GarbageCollector_Dump.characterMovement"));
    EXPECT_TRUE(log.mentions("on the way past it"));
}

// The tutorial is placed at the very step that a trash dump would complete, so a supply dump
// wrongly taken for one would move it from 9 to 10 and send an event.
TEST_F(SupplyDumpTest, SupplyDumpIsNoTrashDumpForTheTutorialOrTheDesignEvents) {
    // The tutorial waits on "Throw the hair away"; the trash was picked up already.
    store.setInt(Tags::CurrentTutorial_No, 9);
    store.setInt(Tags::Collect_Trash_For_1st_Time, 1);
    Character player = makeWalkingPlayer();
    carry(player, 2, 1);
    stay(player, *trashBox);
    seconds(0.3);
    leave(player, *trashBox);
    ASSERT_EQ(player.stack->TotalProductsAdded, 0);
    EXPECT_EQ(store.getInt(Tags::Dump_Trash_For_1st_Time, 0), 0);
    EXPECT_EQ(store.getInt(Tags::CurrentTutorial_No), 9);
    EXPECT_TRUE(designEvents().empty());

    // A real trash dump still counts, once.
    auto& chair = addChair();
    // Using the chair leaves the trash that the player then collects from its zone, three pieces
    // within 0.2 s.
    chair.seats[0]->Chair_Used();
    stay(player, *chair.trashZone);
    seconds(0.2);
    ASSERT_EQ(player.hands->TotalActivated_Garbage, 3) << "empty hands take trash again";
    stay(player, *trashBox);
    seconds(0.3);
    EXPECT_EQ(store.getInt(Tags::Dump_Trash_For_1st_Time), 1);
    EXPECT_EQ(store.getInt(Tags::CurrentTutorial_No), 10);
    EXPECT_EQ(designEvents(), std::vector<std::string>{"T_Dispose_the_Trash_for_1st_Time10"});
}

// Taking either blocks the other, so both in hand takes a hand-built state;
// should it happen, the trash goes first and keeps its tutorial step.
TEST_F(SupplyDumpTest, TrashAndSuppliesTogetherDumpTheTrashFirst) {
    store.setInt(Tags::CurrentTutorial_No, 9);
    Character player = makeWalkingPlayer();
    carry(player, 2, 1);
    for (int i = 0; i < 3; ++i)
        player.hands->CollectGarbage();
    // Raised by hand, so that finding the arms down at the end shows that the dump lowered them.
    player.ik->ikActive = true;

    int trashGoneAt = -1;
    for (int f = 0; f < 40; ++f) {
        // The report is repeated every frame, so that once the trash is gone there is a further
        // one to start on the supplies.
        stay(player, *trashBox); // one report per physics step
        frames(1);
        // Only the first frame without trash is caught, since the supplies must still be complete
        // at that moment and start to go soon after.
        if (trashGoneAt < 0 && player.hands->TotalActivated_Garbage == 0) {
            trashGoneAt = f;
            EXPECT_EQ(player.stack->TotalProductsAdded, 2) << "supplies wait for the trash";
            EXPECT_EQ(store.getInt(Tags::CurrentTutorial_No), 10);
        }
    }
    // Makes sure the checks inside the loop ran at all; trash that never went would otherwise skip
    // them unnoticed.
    EXPECT_GE(trashGoneAt, 0);
    EXPECT_EQ(player.stack->TotalProductsAdded, 0);
    EXPECT_FALSE(player.ik->ikActive);
    EXPECT_EQ(store.getInt(Tags::CurrentTutorial_No), 10) << "one checkpoint, for the trash";
    EXPECT_EQ(designEvents(), std::vector<std::string>{"T_Dispose_the_Trash_for_1st_Time10"});
}

} // namespace
