/*
 * Answers the bot's questions about the product corner straight from the scene objects behind the
 * view, keeping no state of its own. Without a packing table or drive-thru in the view, spots give
 * false, counts 0 and the pile nullptr, so callers need no check of their own.
 */
#include "app/bot/bot_stations.h"

#include <algorithm>

#include "app/bot/bot_view.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/core/Generic_Trigger_Stay.h"
#include "game/customers/CustomerCaller.h"
#include "game/stations/Car_Ai.h"
#include "game/stations/Car_Reception_Table_Pizza_reciver.h"
#include "game/stations/Packing_Table_Pack_Pizza.h"

namespace {

// out is left untouched when the result is false.
bool spotOf(const engine::Component* zone, glm::vec3& out) {
    if (!zone || !zone->gameObject().activeInHierarchy()) return false;
    out = zone->transform().position();
    return true;
}

// Every car of the open corner's lanes that is out on the lane.
template <class Fn> void forEachCar(const BotView& view, Fn fn) {
    // A caller's list may hold empty slots and cars that are switched off; both are skipped.
    for (CustomerCaller* caller : view.scene.carCallers) {
        if (!caller->gameObject().activeInHierarchy()) continue;
        for (engine::GameObject* pooled : caller->Customer)
            if (pooled && pooled->activeInHierarchy())
                if (Car_Ai* car = pooled->getComponent<Car_Ai>()) fn(*car);
    }
}

} // namespace

bool boxPickSpot(const BotView& view, glm::vec3& out) {
    return view.packing && spotOf(view.packing->Generic_Trigger_Stay, out);
}

bool windowStandSpot(const BotView& view, glm::vec3& out) {
    return view.driveThru && spotOf(view.driveThru->trigger_Stay, out);
}

int boxesOnPackingTable(const BotView& view) {
    return view.packing ? static_cast<int>(view.packing->BoxList.size()) : 0;
}

int boxesOnWindowTable(const BotView& view) {
    return view.driveThru ? static_cast<int>(view.driveThru->BoxList.size()) : 0;
}

bool attendantHired(const BotView& view) {
    return view.driveThru && view.driveThru->isCounterManActivated;
}

Car_Ai* carAtWindow(const BotView& view) {
    Car_Ai* found = nullptr;
    // forEachCar cannot stop early, so if several cars match, the last one visited is returned.
    forEachCar(view, [&](Car_Ai& car) {
        if (car.Stop && !car.canGoNow && car.table_Counter == view.driveThru) found = &car;
    });
    return found;
}

int boxesStillWanted(const BotView& view) {
    if (!view.driveThru) return 0;
    int wanted = 0;
    forEachCar(view, [&](Car_Ai& car) {
        // Each car counts for at least 0, so one holding more than its demand does not lower
        // another's need. Cars wanting 3 with 1 aboard and 2 with none make 4; with 3 boxes on the
        // table, 1 is still wanted.
        if (!car.canGoNow) wanted += std::max(0, car.demand - static_cast<int>(car.Box_List.size()));
    });
    return std::max(0, wanted - boxesOnWindowTable(view));
}

Currency::Currency_Info* driveThruPile(const BotView& view) {
    return view.driveThru ? view.driveThru->currency_Info : nullptr;
}
