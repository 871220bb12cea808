// The switch button: once the open salon has nothing left to buy the bot goes
// to the other one as a player does, a tap on the button and one on the
// panel's choice, and starts over there with what it sees.
#include <algorithm>

#include "app/bot/salon_bot.h"
#include "app/game_session.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/core/EnvironmentSwitcher.h"
#include "game/core/GameManager.h"
#include "game/unlocking/AreasHandler.h"
#include "game/unlocking/Lock_Area.h"
#include "game/upgrades/Player_Upgrade_Counter.h"
#include "game/upgrades/Upgrades_Ui_Button.h"

namespace {

constexpr int kNeverSeen = -3;

} // namespace

bool SalonBot::salonDone(GameSession&) const {
    if (!view_.tutorialDone || !view_.areas || view_.areas->lockAreas.empty()) return false;
    // The areas as observe() last saw them bought, rather than a look at the store each frame.
    if (ownedFor_ != view_.areas || !std::all_of(owned_.begin(), owned_.end(), [](bool b) { return b; }))
        return false;
    if (activePad(view_)) return false;
    // Every row of the open salon's counters read "Max" when its panel was last on the screen.
    bool anyCounter = false;
    for (Player_Upgrade_Counter* counter : view_.scene.upgradeCounters) {
        if (!counter->gameObject().activeInHierarchy()) continue;
        anyCounter = true;
        for (size_t i = 0; i < view_.scene.upgradeRows.size(); ++i)
            if (rowOnPanel(*view_.scene.upgradeRows[i], *counter) && rowPrices_[i] != -1) return false;
    }
    return anyCounter;
}

void SalonBot::switchSalon(GameSession& game) {
    if (view_.salon != 0 && view_.salon != 1) return;
    if (!salonFinished_[static_cast<size_t>(view_.salon)]) {
        if (!salonDone(game)) return;
        salonFinished_[static_cast<size_t>(view_.salon)] = true;
    }
    const int other = 1 - view_.salon;
    if (salonFinished_[static_cast<size_t>(other)]) return;
    if (view_.time - switchTappedAt_ < policy_.tapEvery) return;
    GameManager* gm = GameManager::Instance(game.world());
    EnvironmentSwitcher* switcher = gm ? gm->environmentSwitcher : nullptr;
    if (!switcher || !switcher->env_Btn || !switcher->env_Btn->gameObject().activeInHierarchy()) return;
    switchTappedAt_ = view_.time;
    if (!switcher->env_Switcher_panel || !switcher->env_Switcher_panel->activeInHierarchy()) {
        switcher->env_Btn->click();
        return;
    }
    if (other < static_cast<int>(switcher->env_Choices.size()) && switcher->env_Choices[other])
        switcher->env_Choices[other]->click();
}

void SalonBot::enteredSalon() {
    report_.switches.emplace_back(view_.time, view_.salon);
    if (trace_) std::fprintf(stderr, "%8.2f entered salon %d\n", view_.time, view_.salon);
    // The panels' rows show the new salon's tables; its spots are elsewhere.
    std::fill(rowPrices_.begin(), rowPrices_.end(), kNeverSeen);
    blocked_.clear();
    seated_.assign(seated_.size(), false);
    waitingArea_ = nullptr;
    areaSince_ = view_.time;
    progressAt_ = view_.time;
    strandedSince_ = -1.0;
    start(Job{});
}
