/*
 * Sends real trigger contacts through the enter and stay relays and checks what a component on
 * another object hears. The fixture builds a zone with both relays, a player that starts outside
 * it and a listener that subscribes while it is active. A test moves the player by setting its
 * position and then steps frames, because the contacts are reported by the physics steps and not
 * by the move itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/routine/delayed_fn.h"
#include "game/core/Generic_Trigger_Enter.h"
#include "game/core/Generic_Trigger_Stay.h"
#include "game/core/Tags.h"

namespace {

// A component on another object that listens to a zone through its relays,
// registering its stay and exit handlers some seconds after it becomes active.
struct Listener : engine::Component {
    // Both relays must be set before the listener first becomes active, because onEnable uses them
    // without a null check.
    CustomCollider::Generic_Trigger_Enter* enterRelay = nullptr;
    CustomCollider::Generic_Trigger_Stay* stayRelay = nullptr;
    // Seconds until the stay handler is added. The enter and exit handlers are added at once in
    // onEnable.
    double stayDelay = 0;
    int enters = 0, stays = 0, exits = 0;
    std::vector<std::string> tags;

    void onEnable() override {
        enterRelay->TriggerEnterEvent.add(this, &Listener::onEnter);
        // Delayed calls outlive deactivation, so the late registration checks first.
        invoke(
            [this] {
                if (isActiveAndEnabled()) stayRelay->TriggerStayEvent.add(this, &Listener::onStay);
            },
            stayDelay);
        stayRelay->TriggerExitEvent.add(this, &Listener::onExit);
    }
    void onDisable() override {
        enterRelay->TriggerEnterEvent.remove(this, &Listener::onEnter);
        // If the listener is disabled during the delay, the stay handler has not been added yet,
        // so remove has to accept a handler that is absent.
        stayRelay->TriggerStayEvent.remove(this, &Listener::onStay);
        stayRelay->TriggerExitEvent.remove(this, &Listener::onExit);
    }
    void onEnter(engine::GameObject& other) {
        ++enters;
        tags.push_back(other.tag());
    }
    void onStay(engine::GameObject&) { ++stays; }
    void onExit(engine::GameObject&) { ++exits; }
};

struct RelayTest : ::testing::Test {
    engine::World world;
    engine::GameObject* player = nullptr;
    Listener* listener = nullptr;

    void build(double stayDelay) {
        auto& zone = world.createObject("Zone");
        zone.addComponent<engine::BoxCollider>().isTrigger = true;
        auto& enter = zone.addComponent<CustomCollider::Generic_Trigger_Enter>();
        auto& stay = zone.addComponent<CustomCollider::Generic_Trigger_Stay>();

        player = &world.createObject("Player");
        player->setTag(Tags::Player);
        player->transform().setPosition({10, 0, 0});
        player->addComponent<engine::Rigidbody>();
        player->addComponent<engine::SphereCollider>().radius = 0.4f;

        // The listener is created under staging and moved to the scene root last. That way its
        // relays and delay are in place when onEnable runs.
        auto& holder = world.createObject("Area", &world.staging());
        listener = &holder.addComponent<Listener>();
        listener->enterRelay = &enter;
        listener->stayRelay = &stay;
        listener->stayDelay = stayDelay;
        holder.transform().setParent(nullptr);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.step();
    }
};

TEST_F(RelayTest, RelaysPassEnterEveryStayAndExitWithTheOtherObject) {
    build(0);
    frames(3);
    player->transform().setPosition({0, 0, 0});
    frames(60); // one second: 50 physics steps
    EXPECT_EQ(listener->enters, 1);
    // One step either way is allowed around the expected 50, since 60 frames and 50 physics steps
    // do not line up one to one.
    EXPECT_GE(listener->stays, 49);
    EXPECT_LE(listener->stays, 51);
    EXPECT_EQ(listener->tags, std::vector<std::string>{"Player"});
    player->transform().setPosition({10, 0, 0});
    frames(3);
    EXPECT_EQ(listener->exits, 1);
}

TEST_F(RelayTest, StayHandlerRegisteredWithADelayHearsNothingDuringTheDelay) {
    build(2.0);
    player->transform().setPosition({0, 0, 0});
    // At 60 frames a second, 119 frames are about 1.98 seconds, so the delay of 2 is not over. The
    // ten further frames below bring the total to about 2.15.
    frames(119); // just under two seconds
    EXPECT_EQ(listener->enters, 1);
    EXPECT_EQ(listener->stays, 0);
    frames(10);
    EXPECT_GT(listener->stays, 0);
}

TEST_F(RelayTest, InactiveListenerHearsNothing) {
    build(0);
    // The listener was active during build, so this also covers onDisable taking its handlers off
    // again.
    listener->gameObject().setActive(false);
    player->transform().setPosition({0, 0, 0});
    frames(30);
    // The counters only go up, so a sum of 0 means that each of them is 0.
    EXPECT_EQ(listener->enters + listener->stays + listener->exits, 0);
}

} // namespace
