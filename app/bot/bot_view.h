#pragma once
// What the salon bot reads of the game: the wallet, the tutorial's step and
// arrow, prices shown on areas and pads, what stands in the racks and chair
// stores, who waits at the counter, what the player carries, the upgrade
// panels' rows while a panel is on the screen. Read only;
// nothing here writes state. The scene's components are looked up once (the
// salon's objects and pools are made at start) and read each frame.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

class AreasHandler;
class Box_Collector_Ch;
class Car_Reception_Table_Pizza_reciver;
class CustomerCaller;
class Packing_Table_Pack_Pizza;
class Chair_System;
class Customer_AI;
class FTUETutorial;
class FreeBriefcase;
class PowerUp;
class GameSession;
class GarbageCollector_Dump;
class Lock_Area;
class Machines_Counter_Upgrade_System;
class PizzaCollector;
class Player_Upgrade_Counter;
class Player_Employ_Storage_Collecter;
class Storage_Racks;
class Table_Counter;
class Upgrades_Ui_Button;

namespace Character::Scripts {
class CharacterMovement;
}

namespace Currency {
class Currency_Info;
}

namespace engine {
class GameObject;
class Transform;
} // namespace engine

// Every component of these kinds in the scene, active or not: filled once.
struct BotScene {
    bool bound = false;
    Character::Scripts::CharacterMovement* player = nullptr;
    Player_Employ_Storage_Collecter* stack = nullptr;
    GarbageCollector_Dump* trashHands = nullptr;
    PizzaCollector* carrier = nullptr;
    std::vector<FTUETutorial*> tutorials;
    std::vector<AreasHandler*> areaHandlers;
    std::vector<Chair_System*> chairs;
    std::vector<Storage_Racks*> racks;
    std::vector<Customer_AI*> customers;
    std::vector<Table_Counter*> counters;
    std::vector<Machines_Counter_Upgrade_System*> pads;
    std::vector<FreeBriefcase*> briefcases;
    std::vector<Player_Upgrade_Counter*> upgradeCounters; // their zones open the HUD's panels
    std::vector<Upgrades_Ui_Button*> upgradeRows;
    std::vector<engine::GameObject*> trashBoxes; // tagged "Trash"
    // The product corner: the player's box stack, the tables, the spawners (the cars' among them).
    Box_Collector_Ch* boxHands = nullptr;
    std::vector<Packing_Table_Pack_Pizza*> packingTables;
    std::vector<Car_Reception_Table_Pizza_reciver*> driveThrus;
    std::vector<CustomerCaller*> carCallers;
    std::vector<PowerUp*> powerups;
};

struct BotView {
    BotScene scene;
    double time = 0.0;
    double money = 0.0;
    std::string moneyText; // the wallet's text `money` was read from
    int salon = -1;        // the open salon's environment number
    int tutorialStep = 0;
    bool tutorialDone = false;
    glm::vec3 player{0.0f};
    int carried = 0;     // supply items on the stack
    int carriedType = 0; // their supply type
    int capacity = 0;
    int trash = 0;      // trash pieces in hand
    int trashLimit = 0; // pieces the hands hold
    FTUETutorial* tutorial = nullptr;
    AreasHandler* areas = nullptr;
    Table_Counter* counter = nullptr;  // the active salon's reception
    std::vector<Chair_System*> chairs; // active (bought) chairs
    int boxes = 0;                     // boxes in the player's hands
    int boxCapacity = 0;
    Packing_Table_Pack_Pizza* packing = nullptr;            // the open salon's, shown
    Car_Reception_Table_Pizza_reciver* driveThru = nullptr; // the open salon's, shown
};

// Fills `view` from the running game (binding the scene on the first call);
// false when there is no player.
bool readView(GameSession& game, BotView& view);

// Where the current tutorial step's arrow points, or nullptr.
engine::Transform* tutorialTarget(const BotView& view);

// The revealed, unbought lock area in reveal order, or nullptr.
Lock_Area* revealedArea(GameSession& game, const BotView& view);
bool areaBought(GameSession& game, Lock_Area& area);
std::string areaKind(const Lock_Area& area);
// What the next payment step on the area takes from the wallet (its sign shows the rest).
int areaStep(const Lock_Area& area);

// The active upgrade pad with a level left, or nullptr.
Machines_Counter_Upgrade_System* activePad(const BotView& view);
// The current level of a pad, and what is still to pay for it (-1 when none is left).
int padLevel(const Machines_Counter_Upgrade_System& pad);
int padRemaining(const Machines_Counter_Upgrade_System& pad);
int padStep(const Machines_Counter_Upgrade_System& pad);

// An upgrade counter's panel on the HUD (the parent of its close button), nullptr without one;
// whether it is on the screen; the rows under it.
engine::GameObject* counterPanel(const Player_Upgrade_Counter& counter);
bool panelShown(const Player_Upgrade_Counter& counter);
bool rowOnPanel(const Upgrades_Ui_Button& row, const Player_Upgrade_Counter& counter);
// What a row's price line says: the price, 0 for "Free", -1 for "Max" (or no level left),
// -2 when the line shows nothing readable.
int rowPrice(const Upgrades_Ui_Button& row);
// Levels of the row's table bought so far; -1 without a table.
int rowLevel(const Upgrades_Ui_Button& row);
// Hires and the player's own upgrades (speed, capacity, profit).
bool isHireRow(const Upgrades_Ui_Button& row);
bool isPlayerRow(const Upgrades_Ui_Button& row);

// The reception's pile, the selling spot and the customer zone.
Currency::Currency_Info* counterPile(const BotView& view);
bool sellSpot(const BotView& view, glm::vec3& out);
bool cashierHired(const BotView& view);
// Customers standing at the counter who have not paid; all unpaid ones in the salon.
int waitingAtCounter(const BotView& view);
int unpaidCustomers(const BotView& view);
bool saleRunning(const BotView& view);

// A chair's state as the player sees it.
bool isManual(const Chair_System& chair);
int storeCount(const Chair_System& chair); // supplies in its store; -1 without a store
int supplyType(const Chair_System& chair); // what its store takes; -1 without a store
bool hasTrash(const Chair_System& chair);
int pileAmount(const Currency::Currency_Info* pile);

// The active rack of a supply type and where to stand at it, the trash box, the briefcase.
Storage_Racks* rackOf(const BotView& view, int type);
int rackCount(const Storage_Racks& rack);
bool pickSpot(const Storage_Racks& rack, glm::vec3& out);
bool trashBox(const BotView& view, glm::vec3& out);
bool briefcase(const BotView& view, glm::vec3& out);

// The position of the active object at `path`, false when absent.
bool positionOf(GameSession& game, const char* path, glm::vec3& out);
