/*
 * Takes a snapshot of the running game for the bot and answers small questions about it. The first
 * readView() that finds a player gathers raw pointers to the components of interest into the
 * view's scene; each call then picks the active ones and copies the numbers. The query functions
 * work on that view or on single objects, so readView() has to run before those that take a view.
 * The pointers are kept while the scene is marked bound, so the objects must outlive it, and ones
 * created later are not in the lists. Missing objects mostly read as null, 0, -1 or false.
 */
#include "app/bot/bot_view.h"

#include <cstdlib>

#include "app/game_session.h"
#include "app/walker.h"
#include "engine/core/floor_math.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/save/save_store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/character/CharacterMovement.h"
#include "game/core/Environment_Manager.h"
#include "game/core/GameManager.h"
#include "game/core/Generic_Trigger_Stay.h"
#include "game/core/Player_Prefs_Manager.h"
#include "game/core/Tags.h"
#include "game/customers/Chair_System.h"
#include "game/customers/Counter_Script_For_Customers.h"
#include "game/customers/CustomerCaller.h"
#include "game/customers/Customer_AI.h"
#include "game/customers/Table_Counter.h"
#include "game/economy/Currency_Info.h"
#include "game/economy/Currency_Manager.h"
#include "game/economy/FreeBriefcase.h"
#include "game/powerups/PowerUp.h"
#include "game/stations/Box_Collector_Ch.h"
#include "game/stations/Car_Reception_Table_Pizza_reciver.h"
#include "game/stations/Packing_Table_Pack_Pizza.h"
#include "game/supplies/Chair_Storege_Collector.h"
#include "game/supplies/GarbageCollector_Dump.h"
#include "game/supplies/PizzaCollector.h"
#include "game/supplies/Player_Employ_Storage_Collecter.h"
#include "game/supplies/Storage_Racks.h"
#include "game/supplies/TrashPickupTrigger.h"
#include "game/tutorial/FTUETutorial.h"
#include "game/unlocking/AreasHandler.h"
#include "game/unlocking/Lock_Area.h"
#include "game/upgrades/Machines_Counter_Upgrade_System.h"
#include "game/upgrades/Machines_Counter_Upgrades_Base.h"
#include "game/upgrades/Player_Upgrade_Counter.h"
#include "game/upgrades/Upgrades_Scriptables.h"
#include "game/upgrades/Upgrades_Ui_Button.h"

namespace {

// The list is emptied first, so binding again leaves no duplicates; the roots then add to it one
// after the other.
template <typename T> void collect(engine::World& world, std::vector<T*>& out) {
    out.clear();
    for (engine::GameObject* root : world.roots())
        root->getComponentsInChildren<T>(out, true);
}

// With several active the first in the list wins, which is the order in which bind() walked the
// roots.
template <typename T> T* firstActive(const std::vector<T*>& all) {
    for (T* c : all)
        if (c->gameObject().activeInHierarchy()) return c;
    return nullptr;
}

// Walks depth first, a parent before its children, and adds inactive objects too, so users of the
// list have to test for activity themselves.
void findTagged(engine::GameObject& object, std::string_view tag, std::vector<engine::GameObject*>& out) {
    if (object.compareTag(tag)) out.push_back(&object);
    for (engine::Transform* child : object.transform().children())
        findTagged(child->gameObject(), tag, out);
}

// The customer zone of the active counter: the counter's customer-side trigger.
const engine::Transform* customerZone(const BotView& view) {
    // The zone is looked for among the counter's siblings and recognised by its pointer back to
    // this counter, since another counter's zone may hang under the same parent.
    if (!view.counter) return nullptr;
    const engine::Transform* parent = view.counter->transform().parent();
    if (!parent) return nullptr;
    for (engine::Transform* child : parent->children())
        if (auto* zone = child->gameObject().getComponent<Counter_Script_For_Customers>())
            if (zone->counter == view.counter) return child;
    return nullptr;
}

// Everything is looked up once because walking the whole world each frame would be slow. Whether
// an object is active is left to the readers, as that changes during play.
void bind(GameSession& game, BotScene& scene) {
    engine::World& world = game.world();
    std::string error;
    scene.player = findPlayer(world, error);
    if (scene.player) {
        engine::GameObject& body = scene.player->gameObject();
        // The hands are searched under the player's own body. One that is not found stays null,
        // and readView() then reports 0 for it.
        scene.stack = body.getComponentInChildren<Player_Employ_Storage_Collecter>();
        scene.trashHands = body.getComponentInChildren<GarbageCollector_Dump>();
        scene.carrier = body.getComponentInChildren<PizzaCollector>();
        scene.boxHands = body.getComponentInChildren<Box_Collector_Ch>();
    }
    collect(world, scene.tutorials);
    collect(world, scene.areaHandlers);
    collect(world, scene.chairs);
    collect(world, scene.racks);
    collect(world, scene.customers);
    collect(world, scene.counters);
    collect(world, scene.pads);
    collect(world, scene.briefcases);
    collect(world, scene.upgradeCounters);
    collect(world, scene.upgradeRows);
    collect(world, scene.packingTables);
    collect(world, scene.driveThrus);
    collect(world, scene.carCallers);
    collect(world, scene.powerups);
    // findTagged() only appends, so the list must be emptied here for a repeated bind.
    scene.trashBoxes.clear();
    for (engine::GameObject* root : world.roots())
        findTagged(*root, Tags::Trash, scene.trashBoxes);
    // Without a player the scene stays unbound and the next readView() gathers everything again.
    scene.bound = scene.player != nullptr;
}

} // namespace

// Returns false when the player is missing or inactive. The other fields are fresh even then, but
// view.player keeps its earlier position.
bool readView(GameSession& game, BotView& view) {
    if (!view.scene.bound) bind(game, view.scene);
    const BotScene& scene = view.scene;
    engine::World& world = game.world();
    view.time = world.time().time;
    GameManager* gm = GameManager::Instance(world);
    if (gm && gm->Currency_Manager) {
        // The wallet changes now and then; its text is read again only then.
        const auto& text = gm->Currency_Manager->currentCurrency;
        if (text.view() != view.moneyText) {
            view.moneyText.assign(text.view());
            view.money = std::strtod(text.c_str(), nullptr);
        }
    } else {
        // The text is cleared along with the amount so that the next read parses again. If "150"
        // were kept, a manager coming back with "150" would look unchanged and the wallet would
        // stay at 0.
        view.moneyText.clear();
        view.money = 0.0;
    }
    // Without an environment the salon is -1, which switchSalon() ignores, as it accepts 0 and 1
    // alone.
    view.salon = gm && gm->current_Environment_Manager ? gm->current_Environment_Manager->environment_ID : -1;
    view.tutorialStep = world.store().getInt(Tags::CurrentTutorial_No, 0);
    view.tutorialDone = world.store().getInt(Tags::TutorialDone, 0) == 1;
    view.tutorial = firstActive(scene.tutorials);
    view.areas = firstActive(scene.areaHandlers);
    view.counter = firstActive(scene.counters);
    view.chairs.clear();
    for (Chair_System* c : scene.chairs)
        if (c->gameObject().activeInHierarchy()) view.chairs.push_back(c);
    view.carried = scene.stack ? static_cast<int>(scene.stack->Products.size()) : 0;
    view.carriedType = scene.stack ? scene.stack->ProductType : 0;
    view.capacity = scene.carrier ? scene.carrier->Maximum_CapacityTo_Hold_Pizza : 0;
    view.trash = scene.trashHands ? scene.trashHands->TotalActivated_Garbage : 0;
    // One less than the number of garbage entries: 5 give 4, and none give 0. The size becomes an
    // int before the subtraction, because an unsigned 0 minus 1 would wrap to a huge number.
    view.trashLimit =
        scene.trashHands ? std::max(0, static_cast<int>(scene.trashHands->Garbage.size()) - 1) : 0;
    view.packing = firstActive(scene.packingTables);
    view.driveThru = firstActive(scene.driveThrus);
    view.boxes = scene.boxHands ? scene.boxHands->current_Holding_Box : 0;
    view.boxCapacity = scene.boxHands ? scene.boxHands->MaximumCapacity_to_Hold_Box : 0;
    if (!scene.player || !scene.player->gameObject().activeInHierarchy()) return false;
    view.player = scene.player->transform().position();
    return true;
}

// The step number comes from the save store, so it is checked against the list before it is used
// as an index.
engine::Transform* tutorialTarget(const BotView& view) {
    if (!view.tutorial || view.tutorialDone) return nullptr;
    const auto& steps = view.tutorial->tutorialData;
    if (view.tutorialStep < 0 || view.tutorialStep >= static_cast<int>(steps.size())) return nullptr;
    engine::GameObject* arrow = steps[view.tutorialStep].Arrow;
    return arrow && arrow->activeInHierarchy() ? &arrow->transform() : nullptr;
}

// Without a manager to ask, the area counts as not bought.
bool areaBought(GameSession& game, Lock_Area& area) {
    GameManager* gm = GameManager::Instance(game.world());
    return gm && gm->Player_Prefs_Manager && gm->Player_Prefs_Manager->check_Table_Availability(area);
}

// The first area in the handler's order that is active and still unbought. Activity is tested
// first, which spares asking about areas that are hidden.
Lock_Area* revealedArea(GameSession& game, const BotView& view) {
    if (!view.areas) return nullptr;
    for (Lock_Area* area : view.areas->lockAreas)
        if (area && area->gameObject().activeInHierarchy() && !areaBought(game, *area)) return area;
    return nullptr;
}

std::string areaKind(const Lock_Area& area) {
    // The names are picked by the number of LokerType, so they must keep that enum's order, and
    // the 9 below must match their count.
    static const char* names[] = {"counter",          "environment",   "PlayerUpgradeCounter",
                                  "HRUpgradeCounter", "CuttingChairs", "WashChairs",
                                  "MassageChairs",    "SteamerChairs", "StorageRoom"};
    const int k = static_cast<int>(area.LokerType);
    return k >= 0 && k < 9 ? names[k] : "?";
}

// The Buy task compares the wallet with this step: 21 left gives 5, 20 left gives 1.
int areaStep(const Lock_Area& area) {
    return area.priceCount > 20 ? 5 : 1;
}

// A pad with 0 remaining still counts as active; only -1, no level to buy, rules it out.
Machines_Counter_Upgrade_System* activePad(const BotView& view) {
    for (Machines_Counter_Upgrade_System* pad : view.scene.pads)
        if (pad->gameObject().activeInHierarchy() && padRemaining(*pad) >= 0) return pad;
    return nullptr;
}

int padLevel(const Machines_Counter_Upgrade_System& pad) {
    return pad.machines_Counter_Upgrades ? pad.machines_Counter_Upgrades->data_To_SAVE.currentUpgrade : 0;
}

// -1 means there is no level to buy, as with currentUpgrade at 3 in a list of 3. A stored price
// below 0 is raised to 0 so that it is not mistaken for that.
int padRemaining(const Machines_Counter_Upgrade_System& pad) {
    if (!pad.machines_Counter_Upgrades) return -1;
    const Data_To_SAVE& record = pad.machines_Counter_Upgrades->data_To_SAVE;
    const auto& levels = record.Machines_Counter_upgrade_Data_Containers;
    if (record.currentUpgrade < 0 || record.currentUpgrade >= static_cast<int>(levels.size())) return -1;
    return std::max(0, levels[static_cast<size_t>(record.currentUpgrade)].PricePaid);
}

// 21 left gives 10, 20 left gives 1, and 0 or -1 gives 0.
int padStep(const Machines_Counter_Upgrade_System& pad) {
    const int remaining = padRemaining(pad);
    return remaining > 20 ? 10 : remaining > 0 ? 1 : 0;
}

// The panel is reached through its close button, whose direct parent it has to be. rowOnPanel()
// expects the rows to be direct children of that same object.
engine::GameObject* counterPanel(const Player_Upgrade_Counter& counter) {
    if (!counter.closeButton) return nullptr;
    const engine::Transform* parent = counter.closeButton->transform().parent();
    return parent ? &parent->gameObject() : nullptr;
}

bool panelShown(const Player_Upgrade_Counter& counter) {
    const engine::GameObject* panel = counterPanel(counter);
    return panel && panel->activeInHierarchy() && counter.gameObject().activeInHierarchy();
}

bool rowOnPanel(const Upgrades_Ui_Button& row, const Player_Upgrade_Counter& counter) {
    const engine::GameObject* panel = counterPanel(counter);
    const engine::Transform* parent = row.transform().parent();
    return panel && parent && &parent->gameObject() == panel;
}

// Prices are read from the text on the screen. 0 is free, -1 is the highest level and -2 is
// unreadable; the bot keeps -3 for a row it has never seen, so a new code must avoid that.
int rowPrice(const Upgrades_Ui_Button& row) {
    if (!row.Amount_Text) return -2;
    const std::string& shown = row.Amount_Text->text;
    if (shown == "Free") return 0;
    if (shown == "Max") return -1;
    char* end = nullptr;
    const double price = std::strtod(shown.c_str(), &end);
    if (end == shown.c_str() || !(price >= 0.0)) return -2; // NaN too: it has no whole number
    // Large prices read as "1.2 K" and "3.4 M".
    while (*end == ' ')
        ++end;
    // "1.5 K" parses as 1.5, the space is skipped and K makes it 1500.
    const double scale = *end == 'K' ? 1e3 : *end == 'M' ? 1e6 : 1.0;
    // The cap keeps the value inside an int, as converting a larger double is undefined: "5000 M"
    // is 5e9 and becomes 2e9.
    return static_cast<int>(std::min(price * scale, 2e9));
}

// tapRows() compares this before and after a tap; a level that did not rise means nothing was
// bought.
int rowLevel(const Upgrades_Ui_Button& row) {
    return row.Upgrades_Scriptables ? row.Upgrades_Scriptables->current_Data.currentUpgrade : -1;
}

bool isHireRow(const Upgrades_Ui_Button& row) {
    return row.upgrade_Type == upgrade_Type::Add_Employ;
}

// tapRows() counts a purchase that is neither a hire nor one of these three types as a staff
// upgrade.
bool isPlayerRow(const Upgrades_Ui_Button& row) {
    return row.upgrade_Type == upgrade_Type::Speed || row.upgrade_Type == upgrade_Type::Capacity_to_Carry ||
           row.upgrade_Type == upgrade_Type::Profit_Ups;
}

Currency::Currency_Info* counterPile(const BotView& view) {
    return view.counter ? view.counter->currency_Info : nullptr;
}

bool sellSpot(const BotView& view, glm::vec3& out) {
    if (!view.counter || !view.counter->trigger_Stay) return false;
    out = view.counter->trigger_Stay->transform().position();
    return true;
}

bool cashierHired(const BotView& view) {
    return view.counter && view.counter->isCounterManActivated;
}

// Counts customers who are not paying and stand within 1.2 of the zone's centre, measured along
// the floor.
int waitingAtCounter(const BotView& view) {
    const engine::Transform* zone = customerZone(view);
    if (!zone) return 0;
    int n = 0;
    for (Customer_AI* c : view.scene.customers)
        if (c->gameObject().activeInHierarchy() && !c->Is_Paying &&
            engine::floorDistance(c->transform().position(), zone->position()) < 1.2f)
            ++n;
    return n;
}

// Unlike waitingAtCounter() this counts them wherever they stand.
int unpaidCustomers(const BotView& view) {
    int n = 0;
    for (Customer_AI* c : view.scene.customers)
        if (c->gameObject().activeInHierarchy() && !c->Is_Paying) ++n;
    return n;
}

bool saleRunning(const BotView& view) {
    for (Customer_AI* c : view.scene.customers)
        if (c->gameObject().activeInHierarchy() && c->isDelivering) return true;
    return false;
}

bool isManual(const Chair_System& chair) {
    return !chair.IsAutomatic;
}

// -1 means the chair has no store, 0 that its store is empty.
int storeCount(const Chair_System& chair) {
    return chair.collector ? static_cast<int>(chair.collector->items.size()) : -1;
}

int supplyType(const Chair_System& chair) {
    return chair.collector && chair.Use_Kits ? chair.collector->id : -1;
}

bool hasTrash(const Chair_System& chair) {
    return chair.trash_Trigger && chair.trash_Trigger->isused;
}

// Null is accepted, so the result of counterPile() can be passed straight in.
int pileAmount(const Currency::Currency_Info* pile) {
    return pile && pile->gameObject().activeInHierarchy() ? pile->AmountValue() : 0;
}

Storage_Racks* rackOf(const BotView& view, int type) {
    for (Storage_Racks* rack : view.scene.racks)
        if (rack->id == type && rack->gameObject().activeInHierarchy()) return rack;
    return nullptr;
}

int rackCount(const Storage_Racks& rack) {
    return static_cast<int>(rack.RackObjs.size());
}

// Without a pick position the rack's own place is used. The fetch then passes a zero direction to
// approachOffset(), which on its first side returns no offset. The result is true in either case,
// which lets the call stand inside a condition.
bool pickSpot(const Storage_Racks& rack, glm::vec3& out) {
    out = rack.pos_to_Pick ? rack.pos_to_Pick->position() : rack.transform().position();
    return true;
}

// Takes the first active box in the list, not the nearest.
bool trashBox(const BotView& view, glm::vec3& out) {
    for (engine::GameObject* box : view.scene.trashBoxes)
        if (box->activeInHierarchy()) {
            out = box->transform().position();
            return true;
        }
    return false;
}

bool briefcase(const BotView& view, glm::vec3& out) {
    for (FreeBriefcase* b : view.scene.briefcases)
        if (b->gameObject().activeInHierarchy()) {
            out = b->transform().position();
            return true;
        }
    return false;
}

// A path that leads to an inactive object fails like one that leads nowhere, and out keeps its
// value.
bool positionOf(GameSession& game, const char* path, glm::vec3& out) {
    engine::GameObject* o = game.world().find(path);
    if (!o || !o->activeInHierarchy()) return false;
    out = o->transform().position();
    return true;
}
