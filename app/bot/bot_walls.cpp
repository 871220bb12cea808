// The walls of a run: stretches where nothing could be bought and nothing new
// happened, with what the player was waiting for. Noted from what the bot sees
// (prices on signs and panel rows, the wallet, cash on the floor).
#include <algorithm>
#include <cstdint>
#include <string>

#include "app/bot/salon_bot.h"
#include "engine/core/game_object.h"
#include "game/unlocking/Lock_Area.h"
#include "game/upgrades/Upgrades_Ui_Button.h"

namespace {

struct Goal {
    int price = 0; // 0: nothing for sale
    std::string name = "nothing for sale";
};

} // namespace

void SalonBot::noteWalls(GameSession& game) {
    if (report_.startSalon < 0) report_.startSalon = view_.salon;
    for (; wallStamped_ < report_.purchases.size(); ++wallStamped_)
        report_.purchases[wallStamped_].salon = view_.salon;
    const bool fresh = report_.purchases.size() != wallPurchases_ || report_.steps.size() != wallSteps_ ||
                       view_.salon != wallSalon_;
    wallPurchases_ = report_.purchases.size();
    wallSteps_ = report_.steps.size();
    wallSalon_ = view_.salon;

    // The cheapest thing for sale: the next area, the pad's level, a panel row seen.
    int cheapest = 0;
    const Lock_Area* area = revealedArea(game, view_);
    if (area && area->priceCount > 0) cheapest = area->priceCount;
    const Machines_Counter_Upgrade_System* pad = activePad(view_);
    const int padPrice = pad ? padRemaining(*pad) : -1;
    if (padPrice > 0 && (cheapest == 0 || padPrice < cheapest)) cheapest = padPrice;
    const size_t rows = std::min(rowPrices_.size(), view_.scene.upgradeRows.size());
    size_t cheapestRow = rows;
    for (size_t i = 0; i < rows; ++i)
        if (rowPrices_[i] > 0 && (cheapest == 0 || rowPrices_[i] < cheapest)) {
            cheapest = rowPrices_[i];
            cheapestRow = i;
        }
    const bool possible = cheapest > 0 && static_cast<std::int64_t>(view_.money) + pileTotal() >= cheapest;

    if (wallGoing_ && (fresh || possible)) {
        wallGoing_ = false;
        const BotWall& last = report_.walls.back();
        if (last.end - last.start < kBotWallFloor) report_.walls.pop_back();
    }
    if (possible) return;
    if (wallGoing_) {
        report_.walls.back().end = view_.time;
        return;
    }
    Goal goal;
    // Nothing for sale in the tutorial: its next step is what the player waits on.
    if (!view_.tutorialDone) goal.name = "tutorial step " + std::to_string(view_.tutorialStep + 1);
    if (cheapestRow < rows) {
        const Upgrades_Ui_Button& row = *view_.scene.upgradeRows[cheapestRow];
        goal = {cheapest, row.gameObject().name() + " level " + std::to_string(rowLevel(row) + 1)};
    } else if (padPrice > 0 && padPrice == cheapest) {
        goal = {cheapest, "counter upgrade level " + std::to_string(padLevel(*pad) + 1)};
    } else if (area && cheapest > 0) {
        goal = {cheapest, areaKind(*area) + " " + std::to_string(area->Id)};
    }
    report_.walls.push_back({view_.time, view_.time, view_.salon, goal.price, view_.money, goal.name});
    wallGoing_ = true;
}
