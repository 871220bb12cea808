#pragma once
// What a bot's run came to: the tutorial's steps, the purchases, the wallet
// over time, the customers served, idle time and the watchdog's notes. Printed
// as text after `salon sim`'s report, and as JSON for tools.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

struct BotPurchase {
    double time;
    std::string kind; // an area's kind, "station" for an upgrade pad's level, "upgrade" for a panel row
    int id;           // the area's id, or the level reached
    int price;
    std::string row = {}; // the panel row's name ("Speed", "Hire")
    int salon = -1;       // the salon open when it was bought
};

// A stretch with no purchase possible (wallet and cash on the floor short of
// the next price, or nothing for sale) and nothing new (no purchase, tutorial
// step or salon entered). Kept when it lasts kBotWallFloor or more.
struct BotWall {
    double start;
    double end;
    int salon;
    int price;    // the next price, 0 when nothing was for sale
    double money; // the wallet when it began
    // What the player waited for: "MassageChairs 1", "Speed level 3", "tutorial step 4",
    // "nothing for sale".
    std::string waited;
};
constexpr double kBotWallFloor = 10.0;

// A power-up pad's gift.
struct BotPowerUp {
    double time;
    std::string kind; // "speed", "capacity", "cash"
    std::string gave;
};

struct BotReport {
    std::vector<BotPurchase> purchases;
    std::vector<std::pair<double, double>> money; // (time, wallet) every 30 s
    std::vector<std::pair<int, double>> steps;    // tutorial step reached, at time
    std::vector<std::string> watchdog;            // why the bot made no progress for a minute
    double tutorialDoneAt = -1.0;
    double allAreasAt = -1.0; // every lock area of the salon bought (the first salon finished)
    std::vector<std::pair<int, double>> salonAreas; // (salon, time): every area of a later salon bought
    std::vector<std::pair<double, int>> switches;   // (time, salon entered) by the switch button
    double idleSeconds = 0.0;                       // nothing to do: waiting by the counter
    int served = 0;
    int hires = 0;          // staff hired at the staff counter
    int playerUpgrades = 0; // speed, capacity and profit levels
    int staffUpgrades = 0;  // staff speed and capacity levels
    int discarded = 0;      // supplies no store took, emptied at the trash box (report.json only)
    int boxesDelivered = 0; // boxes the player put on a drive-thru table
    int boxesSold = 0;      // of those, the ones handed to cars
    std::vector<BotPowerUp> powerUps;
    int startSalon = -1;        // the salon the run began in
    std::vector<BotWall> walls; // the last one may still be going on
};

void printBotReport(std::FILE* out, const BotReport& report);

// A purchase as the report names it: "CuttingChairs 2", "counter upgrade level 1", "Speed level 3".
std::string purchaseName(const BotPurchase& purchase);
// When every area of `salon` was bought, counted from when the run first was in it; -1 for never.
double areasDoneIn(const BotReport& report, int salon);
// When the run first was in `salon` (0 for the one it began in); -1 for never.
double enteredAt(const BotReport& report, int salon);

// The same as printed, every watchdog note included, and the walls; times in seconds, -1 for never.
nlohmann::ordered_json botReportJson(const BotReport& report);
