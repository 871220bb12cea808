#pragma once
// A bot that plays the salon as a player would, through the stick alone:
// follows the tutorial's arrow step by step, then keeps the salon running
// (sells, collects cash, refills and serves chairs, cleans) and buys each
// revealed area once the wallet holds its price.
#include <cstdio>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "bot.h"
#include "bot_view.h"
#include "nav_planner.h"

class Chair_System;

struct BotPurchase {
    double time;
    std::string kind;
    int id;
    int price;
};

struct BotReport {
    std::vector<BotPurchase> purchases;
    std::vector<std::pair<double, double>> money; // (time, wallet) every 30 s
    std::vector<std::pair<int, double>> steps;    // tutorial step reached, at time
    double tutorialDoneAt = -1.0;
    int served = 0;
};

class SalonBot final : public Bot {
public:
    std::string_view name() const override { return "salon"; }
    void begin(GameSession& game) override;
    void beforeFrame(GameSession& game, engine::ScriptedJoystick& stick) override;

    const BotReport& report() const { return report_; }
    void print(std::FILE* out) const;

private:
    enum class Task { Tutorial, Buy, Sell, Cash, Rack, Supply, Serve, Trash, Dump, Free, ChairCash };

    void observe(GameSession& game);
    void choose(GameSession& game);
    bool targetOf(GameSession& game, glm::vec3& out);
    bool taskDone(GameSession& game);
    void steer(GameSession& game, engine::ScriptedJoystick& stick, glm::vec3 target);
    void startTask(Task task, double dwell, Chair_System* chair = nullptr);

    NavPlanner planner_;
    BotView view_;
    BotReport report_;
    Task task_ = Task::Tutorial;
    Chair_System* chair_ = nullptr;
    Lock_Area* buying_ = nullptr;
    int buyingPrice_ = 0;
    double taskStarted_ = 0.0;
    double arrivedAt_ = -1.0;
    double dwell_ = 0.0;
    size_t chairCursor_ = 0;
    int lastStep_ = -1;
    int lastStepAtTask_ = -1;
    double nextMoneyAt_ = 0.0;
    std::vector<bool> seated_;
    // steering
    std::vector<glm::vec3> corners_;
    size_t corner_ = 0;
    glm::vec3 plannedFor_{1e9f};
    double plannedAt_ = -1e9;
    double lastTrace_ = -1e9;
    bool trace_ = false;
    bool counterTurn_ = false;
};
