// The carried stack: taking from racks and dropping into chair stores, one
// item per stay report, one supply type at a time.
#include <gtest/gtest.h>

#include "engine/physics/character_controller.h"
#include "game/supplies/GarbageCollector_Dump.h"
#include "tests/game/supplies/supplies_fixture.h"

namespace {

using suppliestest::Carrier;
using suppliestest::ChairStore;

// Most tests here report stays directly, with no physics between them, so that one call is exactly
// one chance to take or drop an item. Items move between rack, carried stack and chair store, and
// each of these keeps a count beside its list of objects.
struct CarriedStackTest : suppliestest::SuppliesFixture {};

TEST_F(CarriedStackTest, TakesOneItemPerStayUpToTheStoredCapacity) {
    struct Case {
        const char* name;
        bool player;
        int stored; // 0: nothing stored, the default applies
        int capacity;
    } const cases[] = {
        {"player, fresh store", true, 0, 2},
        {"player, upgraded", true, 5, 5},
        {"employee, fresh store", false, 0, 1},
        {"employee, upgraded", false, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The capacities live in the shared store, so a value from an earlier case would otherwise
        // hide the default.
        store.deleteAll();
        if (c.stored) {
            if (c.player)
                prefs->Set_Player_Capacity(c.stored);
            else
                prefs->Set_Employ_Capacity(c.stored);
        }
        // The last argument is the height step that the stack takes over from the rack.
        Storage_Racks& rack = makeRack(0, 8, 0.25f);
        stock(rack, 8);
        Carrier carrier = makeCarrier(c.player);
        carrier.stack->StackValue = 0.5f; // a scene's starting height
        ASSERT_EQ(carrier.owner->Maximum_CapacityTo_Hold_Pizza, c.capacity);

        for (int i = 1; i <= c.capacity; ++i) {
            // The full sign may appear only with the item that reaches the capacity, so it is
            // checked before each one.
            EXPECT_FALSE(carrier.full->activeSelf()) << "before item " << i;
            stay(carrier, zoneOf(rack));
            ASSERT_EQ(carrier.stack->TotalProductsAdded, i);
        }
        EXPECT_TRUE(carrier.full->activeSelf());
        EXPECT_TRUE(carrier.ik->ikActive);
        // Further stays at a full stack must leave both the stack and the rack as they are.
        stays(carrier, zoneOf(rack), 3);
        EXPECT_EQ(carrier.stack->TotalProductsAdded, c.capacity);
        EXPECT_EQ(carrier.stack->Products.size(), static_cast<size_t>(c.capacity));
        EXPECT_EQ(rack.TotalProdutsAdded, 8 - c.capacity);
        EXPECT_EQ(rack.RackObjs.size(), static_cast<size_t>(8 - c.capacity));

        // Each item jumps onto the top of the stack, one step above the last.
        frames(20);
        for (int i = 0; i < c.capacity; ++i) {
            const engine::Transform& t = carrier.stack->Products[static_cast<size_t>(i)]->transform();
            EXPECT_EQ(t.parent(), carrier.stack->Product_parent);
            // With capacity 3 the items sit at 0.5, 0.75 and 1.0, and StackValue ends at 1.25, the
            // height for the next item.
            EXPECT_NEAR(t.localPosition().y, 0.5f + 0.25f * static_cast<float>(i), 1e-4f);
        }
        EXPECT_FLOAT_EQ(carrier.stack->StackValue, 0.5f + 0.25f * static_cast<float>(c.capacity));
        EXPECT_FLOAT_EQ(carrier.stack->stack_value_to_add, 0.25f);
        // The zones and objects of this case go at once, so that the next case starts with its own
        // rack and carrier alone.
        world.destroyImmediate(*carrier.object);
        world.destroyImmediate(rack.gameObject());
    }
}

TEST_F(CarriedStackTest, EveryItemRestartsThePickupSound) {
    Storage_Racks& rack = makeRack(0, 8);
    stock(rack, 8);
    Carrier player = makeCarrier(true);
    engine::AudioSource& sound = *sounds->PizzaCollectsource;
    stay(player, zoneOf(rack));
    EXPECT_TRUE(sound.isPlaying());
    frames(10);
    const float into = sound.time();
    EXPECT_GT(into, 0.0f);
    stay(player, zoneOf(rack));
    // A sound that simply played on would be at least as far along as before; a smaller time
    // proves that it began again.
    EXPECT_LT(sound.time(), into);
}

TEST_F(CarriedStackTest, CarriesOneSupplyTypeAtATime) {
    Storage_Racks& kits = makeRack(0, 8, 0.1f);
    Storage_Racks& towels = makeRack(1, 8, 0.3f);
    stock(kits, 8);
    stock(towels, 8);
    ChairStore towelChair = makeChair(1);
    ChairStore kitChair = makeChair(0);
    Carrier player = makeCarrier(true);

    stay(player, zoneOf(towels));
    ASSERT_EQ(player.stack->TotalProductsAdded, 1);
    EXPECT_EQ(player.stack->ProductType, 1);
    // A fresh player can hold 2 and has 1, so there is still room and the refusal comes from the
    // type alone.
    stays(player, zoneOf(kits), 3);
    EXPECT_EQ(player.stack->TotalProductsAdded, 1);
    EXPECT_EQ(kits.TotalProdutsAdded, 8);

    // Towels go only into the towel chair.
    stay(player, *kitChair.zone);
    EXPECT_EQ(player.stack->TotalProductsAdded, 1);
    EXPECT_EQ(kitChair.store->TotalProductsAdded, 0);
    stay(player, *towelChair.zone);
    EXPECT_EQ(player.stack->TotalProductsAdded, 0);
    EXPECT_EQ(towelChair.store->TotalProductsAdded, 1);

    // Empty hands take the next rack's type, with that rack's height step.
    stay(player, zoneOf(kits));
    // The type is bound only while something is carried; the drop that emptied the hands freed it,
    // so type 0 can now replace type 1.
    EXPECT_EQ(player.stack->TotalProductsAdded, 1);
    EXPECT_EQ(player.stack->ProductType, 0);
    EXPECT_FLOAT_EQ(player.stack->stack_value_to_add, 0.1f);
}

TEST_F(CarriedStackTest, NothingIsTakenWhileAnItemFliesIntoTheRack) {
    Storage_Racks& rack = makeRack(0, 8);
    stock(rack, 2);
    auto& incoming = hidden("Incoming");
    rack.Fill_Rack(&incoming);
    // The rack counts the item as soon as it sets off, 0.5 s before it lands, so the count alone
    // does not tell whether the top item is ready to be taken.
    ASSERT_EQ(rack.TotalProdutsAdded, 3);
    Carrier player = makeCarrier(true);

    // No frame passes during these five stays, so the item is still in the air. The two that
    // landed earlier are held back as well.
    stays(player, zoneOf(rack), 5);
    EXPECT_EQ(player.stack->TotalProductsAdded, 0);
    frames(31); // the 0.5 s jump lands
    stay(player, zoneOf(rack));
    ASSERT_EQ(player.stack->TotalProductsAdded, 1);
    // The last item in is the first one out, so the newcomer is taken before the older stock.
    EXPECT_EQ(player.stack->Products[0], &incoming);
}

TEST_F(CarriedStackTest, CarriedTrashBlocksTaking) {
    Storage_Racks& rack = makeRack(0, 8);
    stock(rack, 8);
    Carrier player = makeCarrier(true);
    auto& hands = player.object->addComponent<GarbageCollector_Dump>();
    // The stack learns about trash through this link on the owner. The count is set by hand, and a
    // value above zero is enough to block taking.
    player.owner->garbage_collector = &hands;
    hands.TotalActivated_Garbage = 3;
    stays(player, zoneOf(rack), 3);
    EXPECT_EQ(player.stack->TotalProductsAdded, 0);
    hands.TotalActivated_Garbage = 0;
    stay(player, zoneOf(rack));
    EXPECT_EQ(player.stack->TotalProductsAdded, 1);
}

TEST_F(CarriedStackTest, DropsOneItemPerStayAndLetsGoWithTheLast) {
    Storage_Racks& rack = makeRack(2, 8, 0.2f);
    stock(rack, 8);
    ChairStore chair = makeChair(2);
    prefs->Set_Player_Capacity(3);
    Carrier player = makeCarrier(true);
    const float start = player.stack->StackValue;
    stays(player, zoneOf(rack), 3);
    ASSERT_TRUE(player.full->activeSelf());
    // A copy, because the stack's own list shrinks with each drop and the order has to be compared
    // afterwards.
    std::vector<engine::GameObject*> carried = player.stack->Products;

    stay(player, *chair.zone);
    EXPECT_FALSE(player.full->activeSelf()); // hidden on the first drop
    EXPECT_EQ(player.stack->TotalProductsAdded, 2);
    EXPECT_EQ(chair.store->items.back(), carried[2]); // the top one first
    EXPECT_TRUE(player.ik->ikActive);
    stays(player, *chair.zone, 2);
    EXPECT_EQ(player.stack->TotalProductsAdded, 0);
    EXPECT_TRUE(player.stack->Products.empty());
    EXPECT_EQ(chair.store->TotalProductsAdded, 3);
    // The hands let go only with the last item; after the first drop they were still held to the
    // stack.
    EXPECT_FALSE(player.ik->ikActive);
    // Three steps of 0.2 are added and taken off again, which can leave a tiny rounding error,
    // hence the tolerance.
    EXPECT_NEAR(player.stack->StackValue, start, 1e-5f);
    // Items leave from the top down, 2, 1 and then 0, so the last one returned is the first one
    // picked up.
    EXPECT_EQ(player.stack->obj_Return, carried[0]);

    // An empty stack at the chair changes nothing.
    stay(player, *chair.zone);
    EXPECT_EQ(chair.store->TotalProductsAdded, 3);
    // Callers get null from an empty stack and have to check for it.
    EXPECT_EQ(player.stack->Use_Stock(), nullptr);
}

TEST_F(CarriedStackTest, StandingInZonesTakesAndDropsOncePerPhysicsStep) {
    // The whole road through the engine: a player's body in a rack's zone, then in a chair's.
    Storage_Racks& rack = makeRack(0, 8, 0.1f, {0, 0, 0});
    stock(rack, 8);
    ChairStore chair = makeChair(0, {8, 0, 0});
    prefs->Set_Player_Capacity(4);
    Carrier player = makeCarrier(true, false, {0, 0, 0});
    // Gives the player a body, so that the engine itself reports the stays that the other tests
    // send by hand.
    player.object->addComponent<engine::CharacterController>();
    frames(30); // 25 physics steps in the zone
    // There were far more steps than items taken: the capacity of 4 is what stops the taking, not
    // the time.
    EXPECT_EQ(player.stack->TotalProductsAdded, 4);
    EXPECT_EQ(rack.TotalProdutsAdded, 4);

    player.object->transform().setPosition({8, 0, 0});
    frames(3); // 2 or 3 physics steps
    // Two steps drop 2 of the 4 items and three drop 3, so 2 or 1 remain, depending on how the
    // physics steps fall within the frames.
    const int left = player.stack->TotalProductsAdded;
    EXPECT_GE(left, 1);
    EXPECT_LE(left, 2);
    EXPECT_EQ(chair.store->TotalProductsAdded, 4 - left);
    // About 0.17 s, or some eight physics steps, is plenty for the one or two items left.
    frames(10);
    EXPECT_EQ(chair.store->TotalProductsAdded, 4);
}

TEST_F(CarriedStackTest, EmployeeTakesOnlyFromItsRackAndIsSentToDropWhenFull) {
    prefs->Set_Employ_Capacity(2);
    Storage_Racks& other = makeRack(0, 8);
    Storage_Racks& mine = makeRack(0, 8);
    stock(other, 8);
    stock(mine, 8);
    ChairStore chair = makeChair(0);
    Carrier employee = makeCarrier(false, true);
    EmployAi_Assigning_Work& ai = *employee.ai;
    // Both racks hold the same type and are fully stocked, so this assignment is the only thing
    // that sets them apart.
    ai.Current_racks = &mine;
    ai.Current_system = chair.chair;
    ai.isFilling = true;

    stays(employee, zoneOf(other), 3);
    EXPECT_EQ(employee.stack->TotalProductsAdded, 0);

    // Starts from standing, so that a true value later can only mean that the employee was sent
    // off.
    ai.isMoving = false;
    stay(employee, zoneOf(mine));
    EXPECT_FALSE(ai.isMoving); // not full yet
    stay(employee, zoneOf(mine));
    EXPECT_EQ(employee.stack->TotalProductsAdded, 2);
    EXPECT_TRUE(ai.isMoving) << "the step that fills the stack sends it to the drop point";

    // Already full and left standing: sent again.
    ai.isMoving = false;
    // No item is taken this time, so the order to move must not depend on a successful take;
    // otherwise a full employee left at the rack would stay there.
    stay(employee, zoneOf(mine));
    EXPECT_EQ(employee.stack->TotalProductsAdded, 2);
    EXPECT_TRUE(ai.isMoving);
}

TEST_F(CarriedStackTest, FillingEmployeeDropsOnlyIntoItsChairAndIsReleasedWhenEmpty) {
    prefs->Set_Employ_Capacity(2);
    Storage_Racks& rack = makeRack(0, 8);
    stock(rack, 8);
    ChairStore mine = makeChair(0, {5, 0, 0});
    ChairStore other = makeChair(0, {-5, 0, 0});
    // The other chair is listed too, to show that finishing one chair removes that chair alone
    // from the desk's list.
    desk->Chairs_To_Fill = {other.chair, mine.chair};
    mine.chair->IsAssigned_For_Filling = true;
    Carrier employee = makeCarrier(false, true);
    EmployAi_Assigning_Work& ai = *employee.ai;
    ai.Current_racks = &rack;
    ai.Current_system = mine.chair;
    ai.isFilling = true;
    stays(employee, zoneOf(rack), 2);
    ASSERT_EQ(employee.stack->TotalProductsAdded, 2);

    // The type matches and the store has room, yet a filling employee passes by a chair that is
    // not its Current_system.
    stays(employee, *other.zone, 3);
    EXPECT_EQ(employee.stack->TotalProductsAdded, 2);
    EXPECT_EQ(other.store->TotalProductsAdded, 0);

    stay(employee, *mine.zone);
    EXPECT_EQ(employee.stack->TotalProductsAdded, 1);
    // One of two items is still in hand, so the task goes on; the release waits for the stack to
    // be empty.
    EXPECT_TRUE(ai.isFilling);
    // Set to true so that the final drop has something to clear.
    ai.isMoving = true;
    stay(employee, *mine.zone);
    EXPECT_EQ(mine.store->TotalProductsAdded, 2);
    EXPECT_FALSE(ai.isFilling);
    EXPECT_FALSE(mine.chair->IsAssigned_For_Filling);
    EXPECT_EQ(desk->Chairs_To_Fill, std::vector<Chair_System*>{other.chair});
    EXPECT_FALSE(ai.isMoving) << "handed back to its task loop";
    EXPECT_FALSE(employee.ik->ikActive);
}

TEST_F(CarriedStackTest, EmployeeNotFillingDropsIntoAnyMatchingChair) {
    Storage_Racks& rack = makeRack(0, 8);
    stock(rack, 8);
    ChairStore chair = makeChair(0);
    Carrier employee = makeCarrier(false, true);
    employee.ai->Current_racks = &rack;
    stay(employee, zoneOf(rack));
    ASSERT_EQ(employee.stack->TotalProductsAdded, 1);
    // isFilling was not set and no chair was assigned, so the limit to one chair does not apply
    // and the matching type is enough.
    stay(employee, *chair.zone);
    EXPECT_EQ(chair.store->TotalProductsAdded, 1);
}

TEST_F(CarriedStackTest, EmptyHandedFillingEmployeeStandingAtItsChairIsReleased) {
    ChairStore chair = makeChair(0);
    desk->Chairs_To_Fill = {chair.chair};
    chair.chair->IsAssigned_For_Filling = true;
    Carrier employee = makeCarrier(false, true);
    EmployAi_Assigning_Work& ai = *employee.ai;
    ai.Current_system = chair.chair;
    ai.isFilling = true;
    // Turned on by hand although nothing is carried; the first report at the chair hides it even
    // while the employee is walking.
    employee.full->setActive(true);

    ai.isMoving = true; // still walking in: nothing yet
    stay(employee, *chair.zone);
    EXPECT_TRUE(ai.isFilling);
    EXPECT_FALSE(employee.full->activeSelf());

    ai.isMoving = false;
    // With nothing to drop, the release that follows the last item could not happen, so standing
    // here empty-handed has to end the task by itself and free the chair for another assignment.
    stay(employee, *chair.zone);
    EXPECT_FALSE(ai.isFilling);
    EXPECT_TRUE(desk->Chairs_To_Fill.empty());
    EXPECT_FALSE(chair.chair->IsAssigned_For_Filling);
}

TEST_F(CarriedStackTest, LoweredCapacityKeepsWhatIsCarried) {
    prefs->Set_Player_Capacity(4);
    Storage_Racks& rack = makeRack(0, 8);
    stock(rack, 8);
    Carrier player = makeCarrier(true);
    stays(player, zoneOf(rack), 4);
    player.owner->Maximum_CapacityTo_Hold_Pizza = 2; // a capacity power-up ran out
    // Four carried against a limit of 2 must still count as full. A check for equality would miss
    // this and let the stack grow.
    stay(player, zoneOf(rack));
    EXPECT_EQ(player.stack->TotalProductsAdded, 4);
    EXPECT_TRUE(player.full->activeSelf());
}

TEST_F(CarriedStackTest, ZonesWithoutTheirMarkersDoNothing) {
    Carrier player = makeCarrier(true);
    auto& bareRack = world.createObject("BareRack");
    // The zone has the right tag but no Storage_Racks component, and the tag alone must not start
    // a take.
    bareRack.setTag(Tags::Rack);
    auto& rackZone = addZone(bareRack, {1, 1, 1});
    auto& trashZone = world.createObject("TrashZone"); // a chair's trash zone is tagged "Table" too
    trashZone.setTag(Tags::Table);
    auto& tableZone = addZone(trashZone, {1, 1, 1});
    stay(player, rackZone);
    stay(player, tableZone);
    EXPECT_EQ(player.stack->TotalProductsAdded, 0);
    // Both links stay null, so neither zone was remembered as a rack or a chair.
    EXPECT_EQ(player.stack->trigger, nullptr);
    EXPECT_EQ(player.stack->Chair_collider, nullptr);
}

} // namespace
