/*
 * Builds a small working salon for customer tests and drives it frame by frame. SetUp loads the
 * customer template first, because the spawner made in buildLine looks it up in the library, then
 * lays out the line, the counter and the chair registry, and last puts the player far from the
 * selling spot. Tests change the world by writing to the store or by moving the player, step it
 * with run or runUntil, and read the outcome through the small accessors at the end.
 */
#pragma once
// A salon floor for the customer tests, on the session fixture's salon builder:
// a navmesh, a line of four positions leading to the reception counter (its
// customer zone, selling spot, cash pile and station pad), the spawner with a
// pool of real customers made from a template, a chair registry with an exit,
// the work desk and the roster, and a player that can step onto the selling
// spot. Chairs are added by the test that needs them.
//
//   exit (-10, 12)                      chairs around (6, 4)
//   counter position Line3 (0, -4)      selling spot (4, -4)
//   Line2 (0, -6)  Line1 (0, -8)  Line0 (0, -10)  entry (0, -12)

#include <functional>

#include "engine/animation/animator.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_surface.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/Generic_Trigger_Stay.h"
#include "game/core/Static_Events.h"
#include "game/core/Tags.h"
#include "game/customers/Counter_Script_For_Customers.h"
#include "game/customers/CustomerCaller.h"
#include "game/customers/CustomerCustomization.h"
#include "game/customers/CustomerHair_Activator.h"
#include "game/customers/Customer_AI.h"
#include "game/customers/LineManager.h"
#include "game/customers/LineMovement.h"
#include "game/customers/Table_Counter.h"
#include "game/upgrades/Machines_Counter_Upgrade_System.h"
#include "tests/game/support/session_fixture.h"

namespace customertest {

// The customer as the game's template has it: agent, body, own zone relay,
// animator, sign, sparkle, two outfits with messy and finished hair.
inline constexpr const char* kCustomerTemplate = R"({
  "name": "Customer",
  "components": [
    {"type": "NavAgent", "fields": {"speed": 3.5, "radius": 0.3, "updateRotation": false}},
    {"type": "Rigidbody"},
    {"type": "SphereCollider", "fields": {"radius": 0.3}},
    {"type": "Generic_Trigger_Stay"},
    {"type": "Animator"},
    {"type": "IKControl"},
    {"type": "CustomerCustomization", "fields": {"allSkins": ["Customer/OutfitA", "Customer/OutfitB"]}},
    {"type": "LineMovement", "fields": {"animator": "Customer#Animator", "speed": 3.5}},
    {"type": "Customer_AI", "fields": {
      "trigger_Stay": "Customer#Generic_Trigger_Stay",
      "DeemandText": "Customer/Sign#Text",
      "DeemandCanvcas": "Customer/Sign",
      "iKControl": "Customer#IKControl",
      "characterCustomozation": "Customer#CustomerCustomization",
      "ShineParticles": "Customer/Shine"}}
  ],
  "children": [
    {"name": "Sign", "position": [0, 2.5, 0], "components": [{"type": "Text"}]},
    {"name": "Shine"},
    {"name": "OutfitA", "active": false,
     "components": [{"type": "CustomerHair_Activator",
                     "fields": {"Messy_Hairs": "Customer/OutfitA/Messy", "Finished_Hairs": "Customer/OutfitA/Finished"}}],
     "children": [{"name": "Messy"}, {"name": "Finished"}]},
    {"name": "OutfitB", "active": false,
     "components": [{"type": "CustomerHair_Activator",
                     "fields": {"Messy_Hairs": "Customer/OutfitB/Messy", "Finished_Hairs": "Customer/OutfitB/Finished"}}],
     "children": [{"name": "Messy"}, {"name": "Finished"}]}
  ]
})";

struct Chair {
    Chair_System* system = nullptr;
    Chair_Positions* seat = nullptr;
    Lock_Area* area = nullptr;
    Currency::Currency_Info* pile = nullptr;
};

// The object pointers are filled by SetUp and refer to things the world holds. The counterLevels
// asset is different: the fixture holds it by value, because the pad refers to it by address and a
// local in buildCounter would be gone too soon.
class SalonLineFixture : public gametest::SessionFixture {
protected:
    static constexpr int kLinePositions = 4;

    engine::LocalPlatform& platform = builder.localPlatform;
    engine::ContentLibrary* library = nullptr;
    Machines_Counter_Upgrades_Base counterLevels; // the counter pad's data asset

    engine::GameObject* salon = nullptr;
    std::vector<engine::GameObject*> line;
    engine::GameObject* entry = nullptr;
    LineManager* lineManager = nullptr;
    CustomerCaller* caller = nullptr;
    Lock_Area* counterArea = nullptr;
    Table_Counter* counter = nullptr;
    CustomCollider::Generic_Trigger_Stay* sellSpot = nullptr;
    Currency::Currency_Info* counterPile = nullptr;
    Machines_Counter_Upgrade_System* counterPad = nullptr;
    engine::GameObject* cashier = nullptr;
    engine::Image* outline = nullptr;
    Chair_Manager* chairs = nullptr;
    Employ_Work_Manager* desk = nullptr;
    EmployManager* roster = nullptr;
    engine::GameObject* exitPoint = nullptr;
    engine::GameObject* player = nullptr;

    // Centre of the selling spot's box. It lies 4 units from the line in x while the customer zone
    // reaches only 1, so a player standing here is not in both.
    static constexpr glm::vec3 kSellSpot{4.0f, 0.0f, -4.0f};
    static constexpr glm::vec3 kPlayerAway{-12.0f, 0.0f, -12.0f};

    void SetUp() override {
        SessionFixture::SetUp();
        std::string error;
        library = builder.addContent({{"templates/Customer.json", kCustomerTemplate}}, &error);
        // A fatal failure here ends SetUp, and GoogleTest then skips the test body, so no test
        // goes on with the pointers still null.
        ASSERT_NE(library, nullptr) << error;

        counterLevels.Id = 1;
        counterLevels.data_To_SAVE.upgrade_Type = Machines_Counterupgrade_Type::Counter;

        salon = &world.createObject("Salon");
        salon->addComponent<engine::NavSurface>().size = {30.0f, 0.0f, 30.0f};

        // Scene references the managers hold; their own behaviour is not under test.
        desk = builder.addDesk();
        roster = builder.addRoster();
        env0->profitMultiplair = 1;

        buildLine();
        buildCounter();
        buildChairs();
        player = &world.createObject("Player", salon);
        player->setTag(Tags::Player);
        player->transform().setPosition(kPlayerAway);
        player->addComponent<engine::Rigidbody>();
        player->addComponent<engine::SphereCollider>().radius = 0.4f;
    }

    // Takes world coordinates even for a child: the position is set after parenting, so Cashier at
    // (2, 0, -5) under Counter at (2, 0, -4) gets the local offset (0, 0, -1). No parent means the
    // salon.
    engine::GameObject& object(std::string_view name, glm::vec3 at, engine::GameObject* parent = nullptr) {
        engine::GameObject& o = world.createObject(name, parent ? parent : salon);
        o.transform().setPosition(at);
        return o;
    }

    void buildLine() {
        entry = &object("Entry", {0.0f, 0.0f, -12.0f});
        for (int i = 0; i < kLinePositions; ++i) {
            // z runs from -10 for i = 0 to -4 for i = 3, so the last position lies at the centre
            // of the customer zone made in buildCounter.
            engine::GameObject& p =
                object("Line" + std::to_string(i), {0.0f, 0.0f, -10.0f + 2.0f * static_cast<float>(i)});
            p.setTag(Tags::ReadyLine);
            line.push_back(&p);
        }
        engine::GameObject& spawner = object("Spawner", {0.0f, 0.0f, 0.0f});
        lineManager = &spawner.addComponent<LineManager>();
        lineManager->CustomerPaths.push_back({{entry}});
        lineManager->LinePositions = line;
        lineManager->CustomerLimit = 2;
        caller = &spawner.addComponent<CustomerCaller>();
        caller->LineManager = lineManager;
        caller->CustomerToSpawn = engine::TemplateRef(library->findTemplate("Customer"));
        caller->CustomerParent = &salon->transform();
        caller->CustomerPoolSize = 4;
        // Lock areas stay inactive: only their kind, id and stored state matter here.
        counterArea = &inactiveObject("CounterArea").addComponent<Lock_Area>();
        counterArea->LokerType = LokerType::counter;
        counterArea->Id = 1;
        // buyCounter marks this same area as bought, which is what lets the spawner begin.
        caller->CounterLockArea = counterArea;
    }

    // The objects the counter refers to are made and placed before the counter component is added
    // and wired. No step runs in between, so its timed reads after activation find the fields set.
    void buildCounter() {
        engine::GameObject& padObject = inactiveObject("CounterPad");
        counterPad = &padObject.addComponent<Machines_Counter_Upgrade_System>();
        counterPad->machines_Counter_Upgrades =
            engine::AssetRef<Machines_Counter_Upgrades_Base>(&counterLevels);

        engine::GameObject& counterObject = object("Counter", {2.0f, 0.0f, -4.0f});
        engine::GameObject& pileObject = object("CounterPile", {2.0f, 0.0f, -2.0f});
        counterPile = &pileObject.addComponent<Currency::Currency_Info>();
        cashier = &object("Cashier", {2.0f, 0.0f, -5.0f}, &counterObject);
        cashier->addComponent<engine::Animator>();
        cashier->setActive(false);
        engine::GameObject& outlineObject = object("Outline", kSellSpot, &counterObject);
        outline = &outlineObject.addComponent<engine::Image>();

        engine::GameObject& spot = object("SellSpot", kSellSpot, &counterObject);
        auto& spotZone = spot.addComponent<engine::BoxCollider>();
        spotZone.isTrigger = true;
        spotZone.size = {1.5f, 1.0f, 1.5f};
        sellSpot = &spot.addComponent<CustomCollider::Generic_Trigger_Stay>();

        // The customer zone's marker sits on a parent of the zone, as in the scene.
        engine::GameObject& zoneRoot = object("CustomerSide", {0.0f, 0.0f, -4.0f}, &counterObject);
        engine::GameObject& zone = object("Zone", {0.0f, 0.0f, -4.0f}, &zoneRoot);
        zone.setTag(Tags::PizzaCounter_For_Customers);
        auto& zoneBox = zone.addComponent<engine::BoxCollider>();
        zoneBox.isTrigger = true;
        // Covers z from -5 to -3. The next place in line is at -6 and a customer's radius is 0.3,
        // so whoever waits there reaches -5.7 and stays outside, while the one at the counter
        // stands in the middle.
        zoneBox.size = {2.0f, 1.0f, 2.0f};

        counter = &counterObject.addComponent<Table_Counter>();
        counter->upgradeSystem = counterPad;
        counter->currency_Info = counterPile;
        counter->trigger_Stay = sellSpot;
        counter->CounterMan = cashier;
        counter->Standing_Outline = &outlineObject;
        counter->PizzaPrice = 5;
        zoneRoot.addComponent<Counter_Script_For_Customers>().counter = counter;
    }

    void buildChairs() {
        chairs = builder.addChairRegistry({-10.0f, 0.0f, 12.0f});
        chairs->gameObject().setActive(true);
        exitPoint = &chairs->Final_Pos->gameObject();
    }

    // A chair of `kind` with one seat at `at`; bought when `bought`.
    Chair addChair(std::string_view name, int kind, bool automatic, glm::vec3 at, bool bought = true) {
        // The tip of 7 differs from the sale price of 5, so the two can be told apart in the
        // amounts.
        gametest::ChairParts& p = builder.addChair({.name = std::string(name),
                                                    .kind = kind,
                                                    .automatic = automatic,
                                                    .bought = bought,
                                                    .tip = 7,
                                                    .store = false,
                                                    .trash = false,
                                                    .at = at});
        p.seats[0]->canRotate_After_Use = false;
        // Keeps the pile beside the chair: for a chair at (6, 0, 4) it lands at (7.5, 0, 4). Pile
        // and chair are switched on only after the seat and the positions are set.
        p.pile->transform().setPosition(at + glm::vec3(1.5f, 0.0f, 0.0f));
        p.pile->gameObject().setActive(true);
        p.object->setActive(true);
        return {p.chair, p.seats[0], p.area, p.pile};
    }

    // ---- driving the world ----

    void buyCounter() { prefs->SetTableAvailable(*counterArea, 1); }
    // Writes the flag only. The counter picks it up half a second after it is activated or at a
    // TableSpeed call, so a test has to wait for the one or make the other.
    void hireCashier() { store.setInt("0TableUpgrade_1stTime", 1); }
    void setCounterLevel(int seconds) { prefs->Set_Machine_table_counter_reception(*counterPad, seconds); }
    // Moves the player in one jump without stepping the world, so the trigger reports come in the
    // frames that follow and tests must run a little before checking.
    void playerToSpot() { player->transform().setPosition(kSellSpot); }
    void playerAway() { player->transform().setPosition(kPlayerAway); }

    void run(double s) { seconds(s); }
    // Steps until `done` holds (true) or `maxSeconds` of game time pass (false).
    bool runUntil(const std::function<bool()>& done, double maxSeconds) {
        // Rounds to whole frames at 60 a second, so 0.2 gives 12 steps and 10.0 gives 600; plain
        // truncation could lose a frame to floating-point error.
        const int frames = static_cast<int>(std::lround(maxSeconds * 60.0));
        for (int i = 0; i < frames; ++i) {
            // Checking before each step means a condition that already holds costs no game time.
            // The call after the loop covers the state left by the last step.
            if (done()) return true;
            world.step();
        }
        return done();
    }
    double now() const { return world.time().time; }

    std::vector<engine::GameObject*> activeCustomers() const {
        std::vector<engine::GameObject*> out;
        for (engine::GameObject* c : caller->Customer)
            if (c && c->activeInHierarchy()) out.push_back(c);
        return out;
    }
    // These accessors dereference at once, so c has to be non-null and made from the customer
    // template, which carries each of the components asked for.
    static LineMovement& walker(engine::GameObject* c) { return *c->getComponent<LineMovement>(); }
    static Customer_AI& ai(engine::GameObject* c) { return *c->getComponent<Customer_AI>(); }
    static engine::NavAgent& agentOf(engine::GameObject* c) { return *c->getComponent<engine::NavAgent>(); }
    static bool animatorBool(engine::GameObject* c, const char* name) {
        return c->getComponent<engine::Animator>()->getBool(name);
    }
    static int atCounter() { return kLinePositions - 1; }
    // The pile keeps its amount as text; std::stoi throws if that text does not begin with a
    // number, which would fail the test.
    int counterAmount() const { return std::stoi(counterPile->amount); }

    // The first customer sent, once the counter is bought.
    engine::GameObject* sendOne() {
        // Set before the purchase so that no second customer is sent. One step then has to be
        // enough for the spawner to put one out; otherwise the result is null, which
        // customerAtCounter passes on.
        lineManager->CustomerLimit = 1;
        buyCounter();
        world.step();
        auto active = activeCustomers();
        return active.empty() ? nullptr : active[0];
    }
};

} // namespace customertest
