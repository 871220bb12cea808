#pragma once
// One salon session made with the salon builder on a given store: the session
// singleton (asleep) with the progress accessors and the wallet, two
// environments, a player with its connector, movement and cash collector, a
// camera rig and a sound bank. The player, camera and sounds sit outside the
// environments, so lock areas and cash piles can be tested without entering
// one; start() runs the game start (GameManager wakes and enters the stored
// environment).
//
// A SalonSession is a plain object, not a test fixture, so a test can build a second
// one on the same (or a reopened) store to see what a restart keeps.

#include "engine/audio/audio_source.h"
#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/save/save_store.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/CameraFollow.h"
#include "game/core/Generic_Trigger_Stay.h"
#include "game/core/Tags.h"
#include "tests/game/support/salon_builder.h"

namespace sessiontest {

struct SalonSession : gametest::SalonBuilder {
    Sound_Manager* sounds = nullptr;
    CameraFollow* camera = nullptr;
    engine::Camera* lens = nullptr;

    engine::GameObject* player = nullptr;
    Character::Scripts::Character_Connector* connector = nullptr;
    Character::Scripts::CharacterMovement* movement = nullptr;
    Character::Scripts::Character_CurrencyCollector* collector = nullptr;
    CustomCollider::Generic_Trigger_Enter* pickupZone = nullptr;

    explicit SalonSession(engine::SaveStore& store) : SalonBuilder(store) {
        addWallet();
        // Entering an environment shows its root.
        env0->Environment = &env0->gameObject();
        env1->Environment = &env1->gameObject();
        sounds = addSoundBank();
        sounds->gameObject().setActive(true);

        engine::GameObject& rig = world.createObject("CameraRig");
        camera = &rig.addComponent<CameraFollow>();
        lens = &rig.addComponent<engine::Camera>();
        env0->cameraFollow = env1->cameraFollow = camera;

        const gametest::PlayerParts p = addPlayer();
        player = p.object;
        connector = p.connector;
        movement = p.movement;
        collector = p.collector;
        pickupZone = p.pickupZone;
        // Until start() enters one, the first environment is current without
        // being active.
    }

    engine::SaveStore& store() { return world.store(); }

    // Wakes the session singleton and the wallet without entering an environment.
    void startWithoutEnvironment() {
        engine::GameObject* roots[] = {env0->Environment, env1->Environment};
        env0->Environment = env1->Environment = nullptr;
        gm->gameObject().setActive(true);
        env0->Environment = roots[0];
        env1->Environment = roots[1];
        gm->current_Environment_Manager = env0;
        world.step();
    }

    void setWallet(std::string_view money) {
        store().setString("Currency", money);
        wallet->currentCurrency = Currency::Money(money);
    }
    std::string storedWallet() { return store().getString("Currency", "0"); }

    // A lock area with its own stay relay, fill ring, price text and the item
    // it unlocks (hidden, a root object of its own).
    Lock_Area& area(std::string_view name, LokerType type, int id, int price, bool active = true) {
        engine::GameObject& o = hidden(name);
        Lock_Area& a = o.addComponent<Lock_Area>();
        a.LokerType = type;
        a.Id = id;
        a.Price = price;
        a.priceCount = price;
        a.trigger_Stay = &o.addComponent<CustomCollider::Generic_Trigger_Stay>();
        a.FillImage = &world.createObject("Fill", &o).addComponent<engine::Image>();
        a.currency_Text = &world.createObject("Price", &o).addComponent<engine::Text>();
        engine::GameObject& item = world.createObject(std::string(name) + "Item");
        item.setActive(false);
        a.Item_Prefab = &item;
        if (active) o.setActive(true);
        return a;
    }

    // One stay report of `who` in the area's zone.
    void stay(Lock_Area& a, engine::GameObject& who) { a.trigger_Stay->TriggerStayEvent.raise(who); }
    void stay(Lock_Area& a) { stay(a, *player); }
};

} // namespace sessiontest
