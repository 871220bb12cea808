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
};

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
};

void printBotReport(std::FILE* out, const BotReport& report);

// The same as printed, every watchdog note included; times in seconds, -1 for never.
nlohmann::ordered_json botReportJson(const BotReport& report);
