// The upgrade panels: which rows are worth their price now, which counter is
// worth a walk, and the taps on a panel on the screen.
#include "app/bot/salon_bot.h"
#include "app/game_session.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "game/unlocking/Lock_Area.h"
#include "game/upgrades/Player_Upgrade_Counter.h"
#include "game/upgrades/Upgrades_Ui_Button.h"

namespace {

constexpr int kNeverSeen = -3;

} // namespace

// Rows come in the profile's order; one it does not list comes after all.
int SalonBot::rowRank(const Upgrades_Ui_Button& row) const {
    const auto& rules = policy_.rows;
    for (int i = 0; i < static_cast<int>(rules.size()); ++i)
        if (rules[static_cast<size_t>(i)].type == row.upgrade_Type) return i;
    return static_cast<int>(rules.size());
}

// How much of the next area's price a row may cost.
float SalonBot::rowShare(const Upgrades_Ui_Button& row) const {
    const int rank = rowRank(row);
    return rank < static_cast<int>(policy_.rows.size()) ? policy_.rows[static_cast<size_t>(rank)].shareOfArea
                                                        : 0.0f;
}

bool SalonBot::worthSaving(const Lock_Area* area, size_t i) const {
    const int price = rowPrices_[i];
    if (price < 0) return false;
    if (price == 0 || !area) return true;
    // Spend only what leaves the next area in reach, and nothing once it waited long.
    if (view_.time - areaSince_ > policy_.areaPatience) return false;
    return price <= rowShare(*view_.scene.upgradeRows[i]) * static_cast<float>(area->priceCount);
}

bool SalonBot::wanted(GameSession& game, size_t i) const {
    if (i >= rowPrices_.size() || !view_.tutorialDone) return false;
    const int price = rowPrices_[i];
    if (price == 0) return true; // a free level
    const Lock_Area* area = revealedArea(game, view_);
    if (price < 0 || price > view_.money || !worthSaving(area, i)) return false;
    if (area && view_.money >= area->priceCount) return false; // the area first
    // The wallet is saved for a row that comes first, when there is one to save for; a player
    // who does not plan buys what the panel offers.
    if (!policy_.plans) return true;
    const auto& rows = view_.scene.upgradeRows;
    for (size_t j = 0; j < rows.size(); ++j)
        if (rowRank(*rows[j]) < rowRank(*rows[i]) && worthSaving(area, j) && rowPrices_[j] > view_.money)
            return false;
    return true;
}

Player_Upgrade_Counter* SalonBot::counterToVisit(GameSession& game) const {
    if (!view_.tutorialDone) return nullptr;
    for (Player_Upgrade_Counter* counter : view_.scene.upgradeCounters) {
        if (!counter->gameObject().activeInHierarchy() || blocked(counter->transform().position())) continue;
        for (size_t i = 0; i < view_.scene.upgradeRows.size(); ++i) {
            if (!rowOnPanel(*view_.scene.upgradeRows[i], *counter)) continue;
            // A panel never seen is worth a look.
            if (rowPrices_[i] == kNeverSeen || wanted(game, i)) return counter;
        }
    }
    return nullptr;
}

// A shown panel is read like a screen: every row's price is remembered, and the first row worth
// buying gets a tap on its Buy button (one tap at a time, so each shows its new price first).
void SalonBot::tapRows(GameSession& game) {
    const auto& rows = view_.scene.upgradeRows;
    rowPrices_.resize(rows.size(), kNeverSeen);
    const auto& counters = view_.scene.upgradeCounters;
    shownSince_.resize(counters.size(), -1.0);
    for (size_t c = 0; c < counters.size(); ++c) {
        Player_Upgrade_Counter* counter = counters[c];
        if (!panelShown(*counter)) {
            shownSince_[c] = -1.0;
            continue;
        }
        if (shownSince_[c] < 0) shownSince_[c] = view_.time;
        // A panel that just opened is looked at before it is tapped.
        if (view_.time - shownSince_[c] < policy_.tapEvery || blocked(counter->transform().position()))
            continue;
        size_t best = rows.size();
        for (size_t i = 0; i < rows.size(); ++i) {
            if (!rowOnPanel(*rows[i], *counter)) continue;
            rowPrices_[i] = rowPrice(*rows[i]);
            if (!wanted(game, i)) continue;
            // Without a plan the first row it can pay, top down, is the one.
            if (!policy_.plans && best == rows.size()) {
                best = i;
                continue;
            }
            if (!policy_.plans) continue;
            if (best == rows.size() || (rowPrices_[i] == 0) > (rowPrices_[best] == 0) ||
                ((rowPrices_[i] == 0) == (rowPrices_[best] == 0) && rowRank(*rows[i]) < rowRank(*rows[best])))
                best = i;
        }
        if (best == rows.size() || view_.time - tappedAt_ < policy_.tapEvery) continue;
        Upgrades_Ui_Button& row = *rows[best];
        engine::Button* buy = row.Purchase_Btn;
        tappedAt_ = view_.time;
        const int price = rowPrices_[best];
        const int level = rowLevel(row);
        if (!buy || !buy->click() || rowLevel(row) <= level) {
            // The tap did nothing: leave the counter alone for a while (the counter, not the job's
            // spot, which is what block() leaves).
            if (trace_)
                std::fprintf(stderr, "%8.2f tap on %s bought nothing\n", view_.time,
                             row.gameObject().path().c_str());
            blocked_.push_back({counter->transform().position(), view_.time + policy_.blockFor});
            rowPrices_[best] = rowPrice(row);
            continue;
        }
        rowPrices_[best] = rowPrice(row);
        report_.purchases.push_back({view_.time, "upgrade", rowLevel(row), price, row.gameObject().name()});
        if (isHireRow(row))
            ++report_.hires;
        else if (isPlayerRow(row))
            ++report_.playerUpgrades;
        else
            ++report_.staffUpgrades;
        if (trace_)
            std::fprintf(stderr, "%8.2f bought %s level %d for %d\n", view_.time,
                         row.gameObject().name().c_str(), rowLevel(row), price);
    }
}
