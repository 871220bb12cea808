#pragma once
// A salon with chairs, built in code: the chair registry, the work desk, the
// roster, the tutorial and the sound bank of environment 0, chairs with seats,
// trash zone, supply store, service spot, icons and tip pile, and characters
// (player, employee, customer) that carry the components the chairs talk to.
//
// Zone reports are handed to the characters' handlers directly, one call per
// stay report; the characters have no colliders, so the physics world never
// adds reports of its own.
#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/navigation/nav_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/platform/platform_services.h"
#include "engine/tween/tween_engine.h"
#include "engine/ui/image.h"
#include "game/core/Static_Events.h"
#include "game/core/Tags.h"
#include "game/customers/Chair_Manager.h"
#include "game/customers/Chair_Positions.h"
#include "game/customers/Chair_System.h"
#include "game/customers/Cutting_Col.h"
#include "game/customers/LineMovement.h"
#include "game/customers/Serving_to_Customer.h"
#include "game/economy/Currency_Info.h"
#include "game/presentation/Sound_Manager.h"
#include "game/services/CustomAnaltyics.h"
#include "game/staff/EmployAi_Assigning_Work.h"
#include "game/staff/EmployManager.h"
#include "game/staff/Employ_Work_Manager.h"
#include "game/supplies/Chair_Storage_Collider.h"
#include "game/supplies/Chair_Storege_Collector.h"
#include "game/supplies/GarbageCollector_Dump.h"
#include "game/supplies/IKControl.h"
#include "game/supplies/PizzaCollector.h"
#include "game/supplies/Player_Employ_Storage_Collecter.h"
#include "game/supplies/TrashPickupTrigger.h"
#include "game/tutorial/FTUETutorial.h"
#include "game/unlocking/Lock_Area.h"
#include "tests/game/presentation/log_capture.h"
#include "tests/game/support/session_fixture.h"

namespace chairtest {

// Angle in degrees between two orientations, whatever the quaternions' signs.
inline float degreesBetween(glm::quat a, glm::quat b) {
    const glm::quat d = glm::inverse(glm::normalize(a)) * glm::normalize(b);
    return glm::degrees(2.0f * std::atan2(glm::length(glm::vec3(d.x, d.y, d.z)), std::abs(d.w)));
}

struct ChairSetup {
    int kind = 0;
    bool automatic = false;
    int seats = 1;
    bool bought = true;
    float timeOfCutting = 5.0f;
    int tip = 5;
};

struct ChairParts {
    Chair_System* chair = nullptr;
    std::vector<Chair_Positions*> seats;
    // Each seat's chair object, turned away while trash lies on the seat.
    std::vector<engine::Transform*> frames;
    TrashPickupTrigger* trash = nullptr;
    engine::Collider* trashZone = nullptr;
    Chair_Storege_Collector* store = nullptr;
    engine::Collider* supplyZone = nullptr;
    engine::Collider* spot = nullptr;
    engine::Image* outline = nullptr;
    engine::Image* progress = nullptr;
    engine::Image* itemIcon = nullptr;
    engine::Image* trashIcon = nullptr;
    Currency::Currency_Info* pile = nullptr;
    Lock_Area* area = nullptr;
};

struct Character {
    engine::GameObject* object = nullptr;
    PizzaCollector* carrier = nullptr;
    Player_Employ_Storage_Collecter* stack = nullptr;
    GarbageCollector_Dump* hands = nullptr;
    Serving_to_Customer* server = nullptr;
    IKControl* ik = nullptr;
    EmployAi_Assigning_Work* ai = nullptr; // employees only
    engine::NavAgent* agent = nullptr;     // employees only
    std::vector<engine::GameObject*> handPieces;
};

struct ChairFixture : gametest::SessionFixture {
    engine::TweenEngine& tweens = world.tweens();
    engine::LocalPlatform platform;
    // Keeps the warnings of half-built scenes out of the test output, and lets
    // tests read them.
    presentationtest::LogCapture log;
    engine::AudioClip pickupClip{"pickup", 0.2f, 8000, {}};
    engine::AudioClip trashClip{"trash", 0.5f, 8000, {}};

    Chair_Manager* registry = nullptr;
    Employ_Work_Manager* desk = nullptr;
    EmployManager* roster = nullptr;
    FTUETutorial* tutorial = nullptr;
    Sound_Manager* bank = nullptr;
    engine::Collider* trashBox = nullptr;
    std::deque<ChairParts> chairs; // a deque: references to earlier chairs stay valid
    int chairFreeRaises = 0;
    int nextAreaId = 1;

    void SetUp() override {
        SessionFixture::SetUp();
        world.setPlatform(&platform.services());

        // The managers' own lifecycles belong to other subsystems: their
        // objects stay inactive, and only their data and operations are used.
        auto& managers = inactiveObject("Managers");
        registry = &managers.addComponent<Chair_Manager>();
        desk = &managers.addComponent<Employ_Work_Manager>();
        roster = &managers.addComponent<EmployManager>();
        tutorial = &managers.addComponent<FTUETutorial>();
        tutorial->tutorialData.resize(20); // far from the end: no hook finishes the tutorial here
        bank = &managers.addComponent<Sound_Manager>();
        bank->TrashSound.reset(&trashClip);
        desk->employManager = roster;
        env0->Chair_Manager = registry;
        env0->employ_Work_Manager = desk;
        env0->employManager = roster;
        env0->fTUETutorial = tutorial;
        env0->Sound_Manager = bank;

        registry->Final_Pos = &world.createObject("Exit").transform();

        auto& sounds = world.createObject("Sounds");
        bank->PizzaCollectsource = &sounds.addComponent<engine::AudioSource>();
        bank->PizzaCollectsource->clip.reset(&pickupClip);

        auto& box = world.createObject("TrashBox");
        box.setTag(Tags::Trash);
        trashBox = &zone(box);

        // The design-event sender, without its start-up (which silences the log).
        world.game.CustomAnaltyics_instance = &inactiveObject("Analytics").addComponent<CustomAnaltyics>();

        world.game.events.ChairFree.add(this, [this] { ++chairFreeRaises; });
    }

    void TearDown() override {
        // Components pause their tweens as their objects go, so the objects
        // must go while the tween engine is still there.
        while (!world.roots().empty())
            world.destroyImmediate(*world.roots().back());
        while (world.staging().transform().childCount() > 0)
            world.destroyImmediate(world.staging().transform().child(0)->gameObject());
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.step();
    }
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

    static engine::Collider& zone(engine::GameObject& o) {
        auto& c = o.addComponent<engine::BoxCollider>();
        c.isTrigger = true;
        return c;
    }
    engine::Image& icon(const char* name, engine::GameObject& parent) {
        auto& o = world.createObject(name, &parent);
        o.setActive(false);
        return o.addComponent<engine::Image>();
    }

    // A chair of the given setup, registered, and active (so it has announced itself).
    ChairParts& addChair(const ChairSetup& setup = {}) {
        const std::string name = "Chair" + std::to_string(chairs.size());
        auto& root = inactiveObject(name);
        ChairParts p;
        p.chair = &root.addComponent<Chair_System>();
        p.chair->ChairSystemid = setup.kind;
        p.chair->IsAutomatic = setup.automatic;
        p.chair->TimeOfCutting = setup.timeOfCutting;
        p.chair->TipPerPizza = setup.tip;

        auto& areaObject = inactiveObject((name + "Area").c_str());
        p.area = &areaObject.addComponent<Lock_Area>();
        p.area->LokerType = LokerType::CuttingChairs;
        p.area->Id = nextAreaId++;
        if (setup.bought) prefs->SetTableAvailable(*p.area, 1);
        p.chair->currentChairLockArea = p.area;

        auto& trashObject = world.createObject("Trash", &root);
        trashObject.setTag(Tags::Table);
        p.trashZone = &zone(trashObject);
        p.trash = &trashObject.addComponent<TrashPickupTrigger>();
        p.trash->system = p.chair;
        p.chair->trash_Trigger = p.trash;

        for (int i = 0; i < setup.seats; ++i) {
            auto& seatObject = world.createObject(("Seat" + std::to_string(i)).c_str(), &root);
            auto* seat = &seatObject.addComponent<Chair_Positions>();
            auto& frame = world.createObject("Frame", &seatObject);
            frame.transform().setLocalRotation(engine::Transform::fromEuler({0, 30, 0}));
            seat->chairObj = &frame.transform();
            for (int g = 0; g < 2; ++g) {
                auto& piece = world.createObject(("Hair" + std::to_string(g)).c_str(), &seatObject);
                piece.setActive(false);
                seat->Garbage.push_back(&piece);
            }
            if (i > 0) seat->trashPickupTrigger = p.trash; // the zone itself tells only the first
            p.trash->trashPickupTriggers.push_back(seat);
            p.chair->chairs_Sit_Pos.push_back(seat);
            p.seats.push_back(seat);
            p.frames.push_back(&frame.transform());
        }

        if (!setup.automatic) {
            auto& storeObject = world.createObject("Store", &root);
            storeObject.setTag(Tags::Table);
            p.supplyZone = &zone(storeObject);
            p.store = &storeObject.addComponent<Chair_Storege_Collector>();
            p.store->id = setup.kind;
            storeObject.addComponent<Chair_Storage_Collider>().collector = p.store;
            auto& pileAnchor = world.createObject("Pile", &storeObject);
            p.store->Product_parent = &pileAnchor.transform();
            p.chair->collector = p.store;
        }

        auto& spotObject = world.createObject("Spot", &root);
        spotObject.setTag(Tags::ServicePlace);
        p.spot = &zone(spotObject);
        spotObject.addComponent<Cutting_Col>().system = p.chair;
        auto& outlineObject = world.createObject("Outline", &spotObject);
        p.outline = &outlineObject.addComponent<engine::Image>();
        p.chair->Standing_Outline = &outlineObject;
        auto& bg = world.createObject("ProgressBG", &root);
        bg.setActive(false);
        p.chair->image_BG = &bg;
        p.progress = &icon("Progress", root);
        p.chair->Serving_Image_Filler = p.progress;
        p.itemIcon = &icon("ItemNeeded", root);
        p.chair->Item_Needed_Image = p.itemIcon;
        p.trashIcon = &icon("TrashIcon", root);
        p.chair->Garbage_Image = p.trashIcon;
        auto& look = world.createObject("Look", &root);
        look.transform().setLocalPosition({0, 0, 1});
        p.chair->Looking_Transform = &look.transform();

        auto& pileObject = inactiveObject((name + "Pile").c_str());
        p.pile = &pileObject.addComponent<Currency::Currency_Info>();
        p.chair->currencyInfo = p.pile;

        registry->chairs_System.push_back(p.chair);
        chairs.push_back(p);
        root.setActive(true);
        return chairs.back();
    }

    Character makeCharacter(const char* name, bool employee, int handSlots = 10) {
        auto& o = inactiveObject(name);
        o.setTag(employee ? Tags::Employ : Tags::Player);
        Character c;
        c.object = &o;
        c.carrier = &o.addComponent<PizzaCollector>();
        c.carrier->isPlayer = !employee;
        c.stack = &o.addComponent<Player_Employ_Storage_Collecter>();
        c.carrier->stock_Collector = c.stack;
        c.ik = &o.addComponent<IKControl>();
        c.carrier->IkControl = c.ik;
        if (employee) {
            c.ai = &o.addComponent<EmployAi_Assigning_Work>();
            // The task loop's own frame logic is another subsystem's; here the
            // zones talk to it, and the test plays the desk.
            c.ai->setEnabled(false);
            c.agent = &o.addComponent<engine::NavAgent>();
            c.agent->setEnabled(false);
            c.ai->agent = c.agent;
        }
        c.hands = &o.addComponent<GarbageCollector_Dump>();
        for (int i = 0; i < handSlots; ++i) {
            auto& piece = world.createObject(("Hand" + std::to_string(i)).c_str(), &o);
            piece.setActive(false);
            c.hands->Garbage.push_back(&piece);
            c.handPieces.push_back(&piece);
        }
        c.hands->TrashAudio = &o.addComponent<engine::AudioSource>();
        c.server = &o.addComponent<Serving_to_Customer>();
        o.setActive(true);
        return c;
    }
    Character makePlayer(int handSlots = 10) { return makeCharacter("Player", false, handSlots); }
    Character makeEmployee(int handSlots = 10) { return makeCharacter("Employee", true, handSlots); }

    // A customer who has walked to the seat and sat down, as the customer's
    // journey does it.
    LineMovement* seatCustomer(ChairParts& p, int seatIndex = 0) {
        auto& o = world.createObject("Customer");
        auto* customer = &o.addComponent<LineMovement>();
        customer->currentChairSystem = p.chair;
        customer->chair_Pos = p.seats[static_cast<size_t>(seatIndex)];
        customer->chair_Pos->isEquiped = true;
        p.chair->customer_Sitted = customer;
        p.chair->CustomerSitted();
        return customer;
    }

    // One pooled supply item, dropped into the store as a character's stack does.
    engine::GameObject& dropItem(ChairParts& p, bool byPlayer = true) {
        auto& item = world.createObject("Item");
        p.store->Recieve(&item, 0.25f, byPlayer);
        return item;
    }

    // One stay report per call, as the physics step gives them.
    static void stay(const Character& c, engine::Collider& zone) {
        c.server->onTriggerStay(zone);
        c.hands->onTriggerStay(zone);
    }
    static void enter(const Character& c, engine::Collider& zone) { c.server->onTriggerEnter(zone); }
    static void leave(const Character& c, engine::Collider& zone) {
        c.server->onTriggerExit(zone);
        c.hands->onTriggerExit(zone);
    }

    void carry(Character& c, int items, int type = 0) {
        for (int i = 0; i < items; ++i)
            c.stack->Products.push_back(&world.createObject("Carried"));
        c.stack->TotalProductsAdded = static_cast<int>(c.stack->Products.size());
        c.stack->ProductType = type;
    }

    // Names of the design events sent so far.
    std::vector<std::string> designEvents() const {
        std::vector<std::string> names;
        for (const engine::AnalyticsEvent& e : platform.analytics.events())
            names.push_back(e.name);
        return names;
    }

    int listed(const std::vector<Chair_System*>& list, const Chair_System* chair) const {
        int n = 0;
        for (const Chair_System* c : list)
            n += c == chair ? 1 : 0;
        return n;
    }
};

} // namespace chairtest
