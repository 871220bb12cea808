#pragma once
// A salon session for the supply tests: tweens and navigation in the frame, a
// walkable floor, the current salon's work desk, sound bank and tutorial, a
// local platform whose analytics keep the design events, and builders for
// racks, carriers (the player or an employee) and chair supply stores. Each
// builder sets its fields before the components wake.
#include <string>
#include <string_view>
#include <vector>

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_surface.h"
#include "engine/navigation/nav_system.h"
#include "engine/physics/box_collider.h"
#include "engine/platform/platform_services.h"
#include "engine/tween/tween_engine.h"
#include "game/core/Static_Events.h"
#include "game/core/Tags.h"
#include "game/customers/Chair_System.h"
#include "game/presentation/Sound_Manager.h"
#include "game/services/CustomAnaltyics.h"
#include "game/staff/EmployAi_Assigning_Work.h"
#include "game/staff/Employ_Work_Manager.h"
#include "game/supplies/Chair_Storage_Collider.h"
#include "game/supplies/Chair_Storege_Collector.h"
#include "game/supplies/IKControl.h"
#include "game/supplies/PizzaCollector.h"
#include "game/supplies/Player_Employ_Storage_Collecter.h"
#include "game/supplies/RackTrigger.h"
#include "game/supplies/Storage_Racks.h"
#include "game/tutorial/FTUETutorial.h"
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
    engine::TweenEngine& tweens = world.tweens();
    engine::NavSystem& nav = world.navigation();
    engine::LocalPlatform platform;
    engine::AudioClip pickupClip{"pickup", 0.5f, 8000, {}};
    Employ_Work_Manager* desk = nullptr;
    Sound_Manager* sounds = nullptr;
    FTUETutorial* tutorial = nullptr;

    SuppliesFixture() { world.setPlatform(&platform.services()); }
    // Components pause their tweens as their objects go, so the objects must
    // go while the tween engine is still there.
    ~SuppliesFixture() override {
        while (!world.roots().empty())
            world.destroyImmediate(*world.roots().back());
        while (world.staging().transform().childCount() > 0)
            world.destroyImmediate(world.staging().transform().child(0)->gameObject());
    }

    void SetUp() override {
        SessionFixture::SetUp();
        auto& floor = world.createObject("Floor");
        floor.addComponent<engine::NavSurface>().size = {40.0f, 0.0f, 40.0f};

        desk = &hidden("Desk").addComponent<Employ_Work_Manager>();
        env0->employ_Work_Manager = desk;
        env1->employ_Work_Manager = desk;

        sounds = &hidden("Sounds").addComponent<Sound_Manager>();
        auto& pickup = world.createObject("PickupSound").addComponent<engine::AudioSource>();
        pickup.clip.reset(&pickupClip);
        sounds->PizzaCollectsource = &pickup;
        env0->Sound_Manager = sounds;
        env1->Sound_Manager = sounds;

        // Enough steps that a few checkpoints never finish the tutorial.
        auto& t = hidden("Tutorial");
        tutorial = &t.addComponent<FTUETutorial>();
        tutorial->tutorialData.resize(20);
        t.setActive(true);
        env0->fTUETutorial = tutorial;
        env1->fTUETutorial = tutorial;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.step();
    }

    // An inactive object, so fields can be set before its components wake.
    engine::GameObject& hidden(std::string_view name, engine::GameObject* parent = nullptr) {
        auto& o = world.createObject(name, parent);
        o.setActive(false);
        return o;
    }

    static engine::BoxCollider& addZone(engine::GameObject& o, glm::vec3 size) {
        auto& zone = o.addComponent<engine::BoxCollider>();
        zone.isTrigger = true;
        zone.size = size;
        return zone;
    }

    // A rack of `slots` slots one above the other, its zone (tagged "Rack")
    // around it. Active, with no keeper unless one is given.
    Storage_Racks& makeRack(int id, int slots, float step = 0.1f, glm::vec3 at = glm::vec3(0.0f),
                            Store_Keeper* keeper = nullptr) {
        auto& o = hidden("Rack" + std::to_string(id));
        o.transform().setPosition(at);
        auto& rack = o.addComponent<Storage_Racks>();
        rack.id = id;
        rack.StackValue_toAdd = step;
        rack.KEEPER = keeper;
        rack.Product_Parent = &world.createObject("Items", &o).transform();
        for (int i = 0; i < slots; ++i) {
            auto& slot = world.createObject("Slot" + std::to_string(i), &o);
            slot.transform().setLocalPosition({0.0f, 0.5f + 0.2f * static_cast<float>(i), 0.0f});
            rack.ObjPos.push_back(&slot.transform());
        }
        auto& zone = world.createObject("Zone", &o);
        zone.setTag(Tags::Rack);
        zone.addComponent<RackTrigger>().storageRack = &rack;
        addZone(zone, {3.0f, 1.0f, 3.0f});
        o.setActive(true);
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
        Carrier c;
        auto& o = hidden(player ? "Player" : "Employee");
        o.setTag(player ? Tags::Player : Tags::Employ);
        o.transform().setPosition(at);
        c.object = &o;
        c.owner = &o.addComponent<PizzaCollector>();
        c.owner->isPlayer = player;
        c.stack = &o.addComponent<Player_Employ_Storage_Collecter>();
        o.addComponent<engine::Animator>();
        c.ik = &o.addComponent<IKControl>();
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
        c.owner->stock_Collector = c.stack;
        c.owner->IkControl = c.ik;
        c.owner->Max_Canvas = c.full;
        o.setActive(true);
        world.step(); // start: capacity and links
        return c;
    }

    // A chair taking supplies of `supplyId`, its store and supply zone (tagged "Table").
    ChairStore makeChair(int supplyId, glm::vec3 at = glm::vec3(5.0f, 0.0f, 0.0f)) {
        ChairStore c;
        auto& chairObject = hidden("Chair" + std::to_string(supplyId));
        c.chair = &chairObject.addComponent<Chair_System>();
        auto& drop = world.createObject("DropSpot", &chairObject);
        drop.transform().setPosition(at);
        c.chair->Pos_of_ItemDrop = &drop.transform();

        auto& storeObject = world.createObject("Store" + std::to_string(supplyId));
        storeObject.transform().setPosition(at);
        c.store = &storeObject.addComponent<Chair_Storege_Collector>();
        c.store->id = supplyId;
        c.store->Product_parent = &world.createObject("Pile", &storeObject).transform();
        c.store->sys = c.chair;
        c.chair->collector = c.store;

        auto& zone = world.createObject("SupplyZone", &storeObject);
        zone.setTag(Tags::Table);
        zone.addComponent<Chair_Storage_Collider>().collector = c.store;
        c.zone = &addZone(zone, {2.0f, 1.0f, 2.0f});
        return c;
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

// Angle in degrees between two orientations, whatever the quaternions' signs.
inline float degreesBetween(glm::quat a, glm::quat b) {
    const glm::quat d = glm::inverse(glm::normalize(a)) * glm::normalize(b);
    return glm::degrees(2.0f * std::atan2(glm::length(glm::vec3(d.x, d.y, d.z)), std::abs(d.w)));
}

} // namespace suppliestest
