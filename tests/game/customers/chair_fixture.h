#pragma once
// A salon with chairs, made with the salon builder: the chair registry, the work desk, the
// roster, the tutorial and the sound bank of environment 0, chairs with seats,
// trash zone, supply store, service spot, icons and tip pile, and characters
// (player, employee, customer) that carry the components the chairs talk to.
//
// Zone reports are handed to the characters' handlers directly, one call per
// stay report; the characters have no colliders, so the physics world never
// adds reports of its own.

#include "engine/audio/audio_source.h"
#include "engine/navigation/nav_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/tween/tween_engine.h"
#include "engine/ui/image.h"
#include "game/core/Static_Events.h"
#include "game/core/Tags.h"
#include "game/customers/Cutting_Col.h"
#include "game/customers/LineMovement.h"
#include "game/customers/Serving_to_Customer.h"
#include "game/stations/Box_Collector_Ch.h"
#include "game/supplies/Chair_Storage_Collider.h"
#include "game/supplies/GarbageCollector_Dump.h"
#include "tests/game/presentation/log_capture.h"
#include "tests/game/support/angles.h"
#include "tests/game/support/session_fixture.h"

namespace chairtest {

using gametest::degreesBetween;

using gametest::ChairSetup;

struct ChairParts : gametest::ChairParts {
    // Each seat's chair object, turned away while trash lies on the seat.
    std::vector<engine::Transform*> frames;
    engine::Collider* spot = nullptr;
    engine::Image* outline = nullptr;
    engine::Image* progress = nullptr;
    engine::Image* itemIcon = nullptr;
    engine::Image* trashIcon = nullptr;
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
    Box_Collector_Ch* boxes = nullptr;
    std::vector<engine::GameObject*> handPieces;
};

struct ChairFixture : gametest::SessionFixture {
    engine::TweenEngine& tweens = builder.tweens;
    engine::LocalPlatform& platform = builder.localPlatform;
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

    void SetUp() override {
        SessionFixture::SetUp();
        // The managers' own lifecycles belong to other subsystems: their
        // objects stay inactive, and only their data and operations are used.
        registry = builder.addChairRegistry();
        desk = builder.addDesk();
        roster = builder.addRoster();
        tutorial = builder.addTutorial(); // far from the end: no hook finishes the tutorial here
        bank = builder.addSoundBank();
        bank->TrashSound.reset(&trashClip);
        bank->PizzaCollectsource->clip.reset(&pickupClip);

        auto& box = world.createObject("TrashBox");
        box.setTag(Tags::Trash);
        trashBox = &zone(box);

        builder.addAnalytics();
        world.game.events.ChairFree.add(this, [this] { ++chairFreeRaises; });
    }

    static engine::Collider& zone(engine::GameObject& o) { return gametest::SalonBuilder::zone(o); }
    engine::Image& icon(const char* name, engine::GameObject& parent) {
        return builder.hidden(name, &parent).addComponent<engine::Image>();
    }

    // A chair of the given setup, registered, and active (so it has announced itself).
    ChairParts& addChair(const ChairSetup& setup = {}) {
        ChairParts p;
        static_cast<gametest::ChairParts&>(p) = builder.addChair(setup);
        engine::GameObject& root = *p.object;
        for (size_t i = 0; i < p.seats.size(); ++i) {
            Chair_Positions* seat = p.seats[i];
            auto& frame = world.createObject("Frame", &seat->gameObject());
            frame.transform().setLocalRotation(engine::Transform::fromEuler({0, 30, 0}));
            seat->chairObj = &frame.transform();
            for (int g = 0; g < 2; ++g)
                seat->Garbage.push_back(&builder.hidden("Hair" + std::to_string(g), &seat->gameObject()));
            if (i > 0) seat->trashPickupTrigger = p.trash; // the zone itself tells only the first
            p.frames.push_back(&frame.transform());
        }

        auto& spotObject = world.createObject("Spot", &root);
        spotObject.setTag(Tags::ServicePlace);
        p.spot = &zone(spotObject);
        spotObject.addComponent<Cutting_Col>().system = p.chair;
        auto& outlineObject = world.createObject("Outline", &spotObject);
        p.outline = &outlineObject.addComponent<engine::Image>();
        p.chair->Standing_Outline = &outlineObject;
        p.chair->image_BG = &builder.hidden("ProgressBG", &root);
        p.progress = &icon("Progress", root);
        p.chair->Serving_Image_Filler = p.progress;
        p.itemIcon = &icon("ItemNeeded", root);
        p.chair->Item_Needed_Image = p.itemIcon;
        p.trashIcon = &icon("TrashIcon", root);
        p.chair->Garbage_Image = p.trashIcon;
        auto& look = world.createObject("Look", &root);
        look.transform().setLocalPosition({0, 0, 1});
        p.chair->Looking_Transform = &look.transform();

        chairs.push_back(p);
        root.setActive(true);
        return chairs.back();
    }

    Character makeCharacter(const char* name, bool employee, int handSlots = 10) {
        gametest::CarrierParts parts = builder.addCarrier(name, !employee);
        engine::GameObject& o = *parts.object;
        Character c;
        c.object = &o;
        c.carrier = parts.owner;
        c.stack = parts.stack;
        c.ik = parts.ik;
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
            auto& piece = builder.hidden("Hand" + std::to_string(i), &o);
            c.hands->Garbage.push_back(&piece);
            c.handPieces.push_back(&piece);
        }
        c.hands->TrashAudio = &o.addComponent<engine::AudioSource>();
        c.server = &o.addComponent<Serving_to_Customer>();
        c.boxes = &o.addComponent<Box_Collector_Ch>();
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
