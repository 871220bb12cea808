#pragma once
// A salon session for the supply tests, made with the salon builder: a
// walkable floor, the current salon's work desk, sound bank and tutorial, the
// local platform whose analytics keep the design events, and helpers for
// racks, carriers (the player or an employee) and chair supply stores. Each
// sets its fields before the components wake.

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_surface.h"
#include "engine/physics/box_collider.h"
#include "engine/tween/tween_engine.h"
#include "game/core/Static_Events.h"
#include "game/core/Tags.h"
#include "game/supplies/Chair_Storage_Collider.h"
#include "game/supplies/RackTrigger.h"
#include "tests/game/support/angles.h"
#include "tests/game/support/session_fixture.h"

namespace suppliestest {

// A character's supply stack with what the tests look at.
struct Carrier {
    engine::GameObject* object = nullptr;
    PizzaCollector* owner = nullptr;
    Player_Employ_Storage_Collecter* stack = nullptr;
    IKControl* ik = nullptr;
    engine::GameObject* full = nullptr; // the full-stack indicator
    EmployAi_Assigning_Work* ai = nullptr;
};

// A manual chair (left inactive: its own behaviour is not under test here)
// with its supply store and the store's zone.
struct ChairStore {
    Chair_System* chair = nullptr;
    Chair_Storege_Collector* store = nullptr;
    engine::Collider* zone = nullptr;
};

// Counts the raises of one of the shared events while it lives.
struct EventCount {
    engine::CallbackList<>& event;
    int count = 0;
    explicit EventCount(engine::CallbackList<>& e) : event(e) {
        event.add(this, [self = this] { ++self->count; });
    }
    ~EventCount() { event.remove(this); }
    EventCount(const EventCount&) = delete;
    EventCount& operator=(const EventCount&) = delete;
};

struct SuppliesFixture : gametest::SessionFixture {
    engine::TweenEngine& tweens = builder.tweens;
    engine::LocalPlatform& platform = builder.localPlatform;
    engine::AudioClip pickupClip{"pickup", 0.5f, 8000, {}};
    Employ_Work_Manager* desk = nullptr;
    Sound_Manager* sounds = nullptr;
    FTUETutorial* tutorial = nullptr;

    void SetUp() override {
        SessionFixture::SetUp();
        auto& floor = world.createObject("Floor");
        floor.addComponent<engine::NavSurface>().size = {40.0f, 0.0f, 40.0f};
        desk = builder.addDesk();
        sounds = builder.addSoundBank();
        sounds->PizzaCollectsource->clip.reset(&pickupClip);
        tutorial = builder.addTutorial();
        tutorial->gameObject().setActive(true);
    }

    static engine::BoxCollider& addZone(engine::GameObject& o, glm::vec3 size) {
        return static_cast<engine::BoxCollider&>(gametest::SalonBuilder::zone(o, size));
    }

    // A rack of `slots` slots one above the other, its zone (tagged "Rack")
    // around it. Active, with no keeper unless one is given.
    Storage_Racks& makeRack(int id, int slots, float step = 0.1f, glm::vec3 at = glm::vec3(0.0f),
                            Store_Keeper* keeper = nullptr) {
        Storage_Racks& rack = *builder.addRack("Rack" + std::to_string(id), id, slots, step, at);
        rack.KEEPER = keeper;
        rack.gameObject().setActive(true);
        return rack;
    }

    static engine::Collider& zoneOf(const Storage_Racks& rack) {
        return *rack.transform().find("Zone")->gameObject().getComponent<engine::Collider>();
    }

    // Puts n landed items into the rack's next slots, as a finished refill leaves them.
    std::vector<engine::GameObject*> stock(Storage_Racks& rack, int n) {
        std::vector<engine::GameObject*> made;
        for (int i = 0; i < n; ++i) {
            auto& item = world.createObject("Item", &rack.Product_Parent->gameObject());
            item.transform().setPosition(
                rack.ObjPos[static_cast<size_t>(rack.TotalProdutsAdded)]->position());
            rack.RackObjs.push_back(&item);
            rack.TotalProdutsAdded += 1;
            made.push_back(&item);
        }
        return made;
    }

    // The player, or an employee (with its task loop when asked), started.
    Carrier makeCarrier(bool player, bool taskLoop = false, glm::vec3 at = glm::vec3(0.0f)) {
        gametest::CarrierParts parts = builder.addCarrier(player ? "Player" : "Employee", player, at);
        engine::GameObject& o = *parts.object;
        Carrier c;
        c.object = &o;
        c.owner = parts.owner;
        c.stack = parts.stack;
        c.ik = parts.ik;
        o.addComponent<engine::Animator>();
        if (taskLoop) {
            c.ai = &o.addComponent<EmployAi_Assigning_Work>();
            c.ai->agent = &o.addComponent<engine::NavAgent>();
            c.ai->animator = o.getComponent<engine::Animator>();
            c.ai->pizzaCollector = c.owner;
        }
        auto& hands = world.createObject("Hands", &o);
        hands.transform().setLocalPosition({0.0f, 1.0f, 0.5f});
        c.stack->Product_parent = &hands.transform();
        c.full = &hidden("Full", &o);
        c.owner->Max_Canvas = c.full;
        o.setActive(true);
        world.step(); // start: capacity and links
        return c;
    }

    // A chair taking supplies of `supplyId`, its store and supply zone (tagged "Table").
    ChairStore makeChair(int supplyId, glm::vec3 at = glm::vec3(5.0f, 0.0f, 0.0f)) {
        gametest::ChairParts& p = builder.addChair({.name = "Chair" + std::to_string(supplyId),
                                                    .kind = supplyId,
                                                    .seats = 0,
                                                    .trash = false,
                                                    .at = at});
        // The store works on its own while the chair sleeps.
        engine::GameObject& storeObject = p.store->gameObject();
        storeObject.setName("Store" + std::to_string(supplyId));
        storeObject.transform().setParent(nullptr);
        return {p.chair, p.store, p.supplyZone};
    }

    static void stay(Carrier& c, engine::Collider& zone) { c.stack->onTriggerStay(zone); }
    static void stays(Carrier& c, engine::Collider& zone, int n) {
        for (int i = 0; i < n; ++i)
            stay(c, zone);
    }

    int storedInt(std::string_view key) { return store.getInt(key, 0); }

    // The design events sent so far (the tutorial's progression events left out).
    std::vector<std::string> designEvents() const {
        std::vector<std::string> names;
        for (const engine::AnalyticsEvent& e : platform.analytics.events())
            if (e.name != "progression") names.push_back(e.name);
        return names;
    }
};

using gametest::degreesBetween;

} // namespace suppliestest
