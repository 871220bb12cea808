/*
 * Turns a BotReport into printed text or a JSON object, and answers when a salon was entered and
 * finished; the report itself is only read. A negative time means never: the text drops or
 * replaces that line, while the JSON keeps the -1. areasDoneIn builds on enteredAt to turn a time
 * of the run into a time since the salon was first entered. The text merges purchases and switches
 * into one timeline, which needs both lists in time order.
 */
#include "app/bot/bot_report.h"

#include <cmath>
#include <string>

namespace {

// Times to the hundredth of a second, as printed; -1 (never) stays.
double seconds(double t) {
    // 12.3456 becomes 12.35, and -1 becomes -100 and then -1 again, so the mark for never survives
    // the rounding.
    return std::round(t * 100.0) / 100.0;
}

} // namespace

// For a station or an upgrade the id is a level; for other kinds it is the area's own id, printed
// after the kind.
std::string purchaseName(const BotPurchase& p) {
    if (p.kind == "station") return "counter upgrade level " + std::to_string(p.id);
    if (p.kind == "upgrade") return p.row + " level " + std::to_string(p.id);
    return p.kind + " " + std::to_string(p.id);
}

// The first matching switch wins, so coming back later does not move the time. With a start in
// salon 0 and switches to 1 at 300, to 0 at 500 and to 1 at 700, salon 1 gives 300.
double enteredAt(const BotReport& report, int salon) {
    if (salon == report.startSalon) return 0.0;
    for (const auto& [t, entered] : report.switches)
        if (entered == salon) return t;
    return -1.0;
}

// A salon entered at 300 and finished at 1500 gives 1200. For the salon the run began in,
// enteredAt is 0, so allAreasAt can be returned without subtracting anything.
double areasDoneIn(const BotReport& report, int salon) {
    const double since = enteredAt(report, salon);
    if (since < 0) return -1.0;
    for (const auto& [s, t] : report.salonAreas)
        if (s == salon) return t - since;
    // The first salon finished has the report's old line; it is the one the run began in.
    if (report.allAreasAt >= 0 && salon == report.startSalon) return report.allAreasAt;
    return -1.0;
}

void printBotReport(std::FILE* out, const BotReport& report) {
    std::fprintf(out, "  tutorial steps\n");
    for (const auto& [step, t] : report.steps)
        std::fprintf(out, "    step %2d at %8.2f s\n", step, t);
    if (report.tutorialDoneAt >= 0)
        std::fprintf(out, "    done    at %8.2f s\n", report.tutorialDoneAt);
    else
        std::fprintf(out, "    not done\n");
    std::fprintf(out, "  purchases\n");
    // A switch to the other salon goes between the purchases of the two.
    size_t nextSwitch = 0;
    // Prints the switches up to time t that are not printed yet. nextSwitch lives outside the
    // lambda and only moves forward, so no switch appears twice. One at the very time of a
    // purchase comes before it.
    auto switchesUntil = [&](double t) {
        for (; nextSwitch < report.switches.size() && report.switches[nextSwitch].first <= t; ++nextSwitch)
            std::fprintf(out, "    %8.2f s  switched to salon %d\n", report.switches[nextSwitch].first,
                         report.switches[nextSwitch].second);
    };
    for (const auto& p : report.purchases) {
        switchesUntil(p.time);
        if (p.kind == "station")
            std::fprintf(out, "    %8.2f s  counter upgrade level %d for %d\n", p.time, p.id, p.price);
        else if (p.kind == "upgrade")
            std::fprintf(out, "    %8.2f s  %s level %d for %d\n", p.time, p.row.c_str(), p.id, p.price);
        else
            std::fprintf(out, "    %8.2f s  %s %d for %d\n", p.time, p.kind.c_str(), p.id, p.price);
    }
    // A time beyond any run flushes the switches made after the last purchase, or all of them when
    // nothing was bought.
    switchesUntil(1e300);
    if (report.allAreasAt >= 0) std::fprintf(out, "    every area bought at %.2f s\n", report.allAreasAt);
    for (const auto& [salon, t] : report.salonAreas)
        std::fprintf(out, "    every area of salon %d bought at %.2f s\n", salon, t);
    // Five readings a line: an hour is a dozen lines.
    std::fprintf(out, "  money (wallet every 30 s)\n");
    // The line breaks after each fifth reading and after the last one, so seven readings give a
    // line of five and a line of two, and the next heading starts on its own line.
    for (size_t i = 0; i < report.money.size(); ++i)
        std::fprintf(out, "%s%6.0f s %6.0f%s", i % 5 == 0 ? "   " : "  ", report.money[i].first,
                     report.money[i].second, i % 5 == 4 || i + 1 == report.money.size() ? "\n" : "");
    std::fprintf(out, "  upgrades          %d hires, %d player, %d staff\n", report.hires,
                 report.playerUpgrades, report.staffUpgrades);
    std::fprintf(out, "  customers served  %d\n", report.served);
    // Only a salon with a drive-thru has boxes to sell.
    if (report.boxesDelivered > 0)
        std::fprintf(out, "  boxes sold        %d to cars (%d delivered)\n", report.boxesSold,
                     report.boxesDelivered);
    if (!report.powerUps.empty()) {
        std::fprintf(out, "  power-ups         %zu\n", report.powerUps.size());
        for (const BotPowerUp& p : report.powerUps)
            std::fprintf(out, "    %8.2f s  %-8s %s\n", p.time, p.kind.c_str(), p.gave.c_str());
    }
    std::fprintf(out, "  bot idle          %.2f s\n", report.idleSeconds);
    if (!report.watchdog.empty()) {
        std::fprintf(out, "  no progress for a minute, %zu times\n", report.watchdog.size());
        // The heading counts every note, but only the first five are printed, to keep the text
        // short.
        for (size_t i = 0; i < report.watchdog.size() && i < 5; ++i)
            std::fprintf(out, "    %s\n", report.watchdog[i].c_str());
    }
}

nlohmann::ordered_json botReportJson(const BotReport& report) {
    using Json = nlohmann::ordered_json;
    // Starting from an explicit array makes an empty list come out as [] and not as null; the
    // other lists below do the same.
    Json steps = Json::array();
    for (const auto& [step, t] : report.steps)
        steps.push_back({{"step", step}, {"time", seconds(t)}});
    Json purchases = Json::array();
    for (const BotPurchase& p : report.purchases) {
        Json item = {{"time", seconds(p.time)}, {"kind", p.kind}};
        // The same number goes out under a key that tells what it means, so a reader of the JSON
        // must expect either level or id.
        if (p.kind == "station" || p.kind == "upgrade")
            item["level"] = p.id;
        else
            item["id"] = p.id;
        // Purchases without a panel row have no row key at all, rather than an empty one.
        if (!p.row.empty()) item["row"] = p.row;
        item["price"] = p.price;
        item["salon"] = p.salon;
        purchases.push_back(std::move(item));
    }
    Json switches = Json::array();
    for (const auto& [t, salon] : report.switches)
        switches.push_back({{"time", seconds(t)}, {"salon", salon}});
    Json salonAreas = Json::array();
    for (const auto& [salon, t] : report.salonAreas)
        salonAreas.push_back({{"salon", salon}, {"time", seconds(t)}});
    Json powerUps = Json::array();
    for (const BotPowerUp& p : report.powerUps)
        powerUps.push_back({{"time", seconds(p.time)}, {"kind", p.kind}, {"gave", p.gave}});
    Json walls = Json::array();
    // Walls are written as they stand, with no test against kBotWallFloor here. The money passes
    // through seconds only for its rounding to hundredths.
    for (const BotWall& w : report.walls)
        walls.push_back({{"start", seconds(w.start)},
                         {"end", seconds(w.end)},
                         {"salon", w.salon},
                         {"price", w.price},
                         {"money", seconds(w.money)},
                         {"waited", w.waited}});
    Json money = Json::array();
    for (const auto& [t, wallet] : report.money)
        money.push_back({{"time", seconds(t)}, {"wallet", wallet}});
    // ordered_json keeps the keys in the order given here. The lists are moved in, so the locals
    // must not be read afterwards.
    return {{"tutorialSteps", std::move(steps)},
            {"tutorialDoneAt", seconds(report.tutorialDoneAt)},
            {"purchases", std::move(purchases)},
            {"allAreasAt", seconds(report.allAreasAt)},
            {"switches", std::move(switches)},
            {"salonAreasAt", std::move(salonAreas)},
            {"money", std::move(money)},
            {"hires", report.hires},
            {"playerUpgrades", report.playerUpgrades},
            {"staffUpgrades", report.staffUpgrades},
            {"served", report.served},
            {"discarded", report.discarded},
            {"boxesDelivered", report.boxesDelivered},
            {"boxesSold", report.boxesSold},
            {"powerUps", std::move(powerUps)},
            {"idleSeconds", seconds(report.idleSeconds)},
            {"watchdog", report.watchdog},
            {"startSalon", report.startSalon},
            {"walls", std::move(walls)}};
}
