#pragma once
// One salon session built in code on a given store: the session singleton with
// the progress accessors and the wallet, two environments, a player with its
// connector, movement and cash collector, a camera rig and a sound bank. The
// player, camera and sounds sit outside the environments, so lock areas and
// cash piles can be tested without entering one; start() runs the game start
// (GameManager wakes and enters the stored environment).
//
// A SalonSession is a plain object, not a test fixture, so a test can build a second
// one on the same (or a reopened) store to see what a restart keeps.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/save/save_store.h"
#include "engine/setup/standard_world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/character/CharacterMovement.h"
#include "game/character/Character_Connector.h"
#include "game/core/CameraFollow.h"
#include "game/core/Environment_Manager.h"
#include "game/core/GameManager.h"
#include "game/core/Generic_Trigger_Enter.h"
#include "game/core/Generic_Trigger_Stay.h"
#include "game/core/Player_Prefs_Manager.h"
#include "game/core/Tags.h"
#include "game/economy/Character_CurrencyCollector.h"
#include "game/economy/Currency_Manager.h"
#include "game/presentation/Sound_Manager.h"
#include "game/unlocking/Lock_Area.h"
#include "tests/game/support/game_world.h"

namespace sessiontest {

struct SalonSession {
    gametest::GameWorld world;
    engine::TweenEngine& tweens = world.tweens();
    engine::AudioClip sound{"sound", 1.0f, 8000, {}};

    GameManager* gm = nullptr;
    Player_Prefs_Manager* prefs = nullptr;
    Currency::Currency_Manager* wallet = nullptr;
    Environment_Manager* env0 = nullptr;
    Environment_Manager* env1 = nullptr;
    Sound_Manager* sounds = nullptr;
    CameraFollow* camera = nullptr;
    engine::Camera* lens = nullptr;

    engine::GameObject* player = nullptr;
    Character::Scripts::Character_Connector* connector = nullptr;
    Character::Scripts::CharacterMovement* movement = nullptr;
    Character::Scripts::Character_CurrencyCollector* collector = nullptr;
    CustomCollider::Generic_Trigger_Enter* pickupZone = nullptr;

    explicit SalonSession(engine::SaveStore& store) {
        world.setStore(&store);

        engine::GameObject& session = hidden("GameManager");
        gm = &session.addComponent<GameManager>();
        prefs = &session.addComponent<Player_Prefs_Manager>();
        wallet = &session.addComponent<Currency::Currency_Manager>();
        gm->Player_Prefs_Manager = prefs;
        gm->Currency_Manager = wallet;
        env0 = &environment("Env0", 0);
        env1 = &environment("Env1", 1);
        gm->Pizza_Environment_Manager = env0;
        gm->China_Environment_Manager = env1;

        engine::GameObject& bank = world.createObject("Sounds");
        bank.setActive(false);
        sounds = &bank.addComponent<Sound_Manager>();
        sounds->cashCollect.reset(&sound);
        sounds->cashDropSound.reset(&sound);
        sounds->UnlockAreaSound.reset(&sound);
        sounds->cashDropsource = &world.createObject("CashDrop", &bank).addComponent<engine::AudioSource>();
        sounds->UnlockAudiosource = &world.createObject("Unlock", &bank).addComponent<engine::AudioSource>();
        bank.setActive(true);

        engine::GameObject& rig = world.createObject("CameraRig");
        camera = &rig.addComponent<CameraFollow>();
        lens = &rig.addComponent<engine::Camera>();

        buildPlayer();
        for (Environment_Manager* env : {env0, env1}) {
            env->Sound_Manager = sounds;
            env->cameraFollow = camera;
            env->CharacterTransform = &player->transform();
            env->CharacterMovement = movement;
        }
        // Until start() enters one, the first environment is current without
        // being active.
        gm->current_Environment_Manager = env0;
    }

    ~SalonSession() {
        // Everything goes inactive before anything is freed: leaving a salon
        // resets objects it refers to, which may sit in later roots. Objects go
        // while the tween engine is still there.
        const std::vector<engine::GameObject*> roots = world.roots();
        for (engine::GameObject* root : roots)
            root->setActive(false);
        world.destroyAllObjects();
        while (world.staging().transform().childCount() > 0)
            world.destroyImmediate(world.staging().transform().child(0)->gameObject());
    }
    SalonSession(const SalonSession&) = delete;
    SalonSession& operator=(const SalonSession&) = delete;

    engine::SaveStore& store() { return world.store(); }

    // The game start: GameManager wakes, resets the setting and enters the
    // environment stored under "current_Environment".
    void start() {
        gm->current_Environment_Manager = nullptr;
        gm->gameObject().setActive(true);
    }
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

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.step();
    }
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

    void setWallet(std::string_view money) {
        store().setString("Currency", money);
        wallet->currentCurrency = Currency::Money(money);
    }
    std::string storedWallet() { return store().getString("Currency", "0"); }

    engine::GameObject& hidden(std::string_view name, engine::GameObject* parent = nullptr) {
        engine::GameObject& o = world.createObject(name, parent);
        o.setActive(false);
        return o;
    }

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

private:
    Environment_Manager& environment(std::string_view name, int id) {
        engine::GameObject& root = hidden(name);
        Environment_Manager& env = root.addComponent<Environment_Manager>();
        env.environment_ID = id;
        env.Environment = &root;
        return env;
    }

    void buildPlayer() {
        player = &hidden("Player");
        player->setTag(Tags::Player);
        connector = &player->addComponent<Character::Scripts::Character_Connector>();
        movement = &player->addComponent<Character::Scripts::CharacterMovement>();
        collector = &player->addComponent<Character::Scripts::Character_CurrencyCollector>();
        connector->CharacterMovement = movement;
        connector->character_CurrencyCollector = collector;
        pickupZone =
            &world.createObject("Pickup", player).addComponent<CustomCollider::Generic_Trigger_Enter>();
        collector->trigger_Enter = pickupZone;
        const glm::vec3 waypoints[] = {{0, 1, 0}, {0, 2, 1}, {0, 0, 2}};
        for (int i = 0; i < 3; ++i) {
            engine::GameObject& w = world.createObject("Waypoint" + std::to_string(i), player);
            w.transform().setLocalPosition(waypoints[i]);
            collector->Throw_CurrencyPositions.push_back(&w);
            collector->Curr.push_back(&hidden("Note" + std::to_string(i), player));
        }
        // Held still until an environment entry lets it move; tests set `move`.
        movement->setEnabled(false);
        player->setActive(true);
    }
};

} // namespace sessiontest
