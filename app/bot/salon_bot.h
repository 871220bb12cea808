#pragma once
// A bot that plays the salon as a player would, through the stick alone:
// follows the tutorial's arrow step by step, earning at the counter and the
// chairs whenever the wallet is short of a payment step, then keeps the salon
// running (sells, refills and serves chairs, cleans, collects cash) and buys
// each revealed area, and the counter's upgrade levels, once the wallet holds
// their price. Between areas it walks onto the upgrade counters and taps the
// panel rows it can pay as long as that does not keep the next area waiting
// for long. Decisions come from what a player sees: prices on signs and panel
// rows, items in racks and stores, customers at the counter, trash on seats.
// Once a salon is all bought (areas, pad levels, panel rows) it presses the
// switch button and takes the other salon's choice, and plays that one.
//
// How it weighs things is its profile (BotPolicy): the order of the choice
// table it goes through whenever a task ends, the upgrade rows' order and
// shares, its patience. The code is split by concern:
//   salon_bot.cpp     the frame: look, note the report, finish or go on with the task
//   bot_choices.cpp   the choice table: when each task applies
//   bot_tasks.cpp     the task table: where each task walks to and when it is done
//   bot_upgrades.cpp  the upgrade panels: which rows are worth their price
//   bot_steering.cpp  walking there: paths, approach points, stepping aside
//   bot_switch.cpp    the switch button: when a salon is done, and what the bot forgets on leaving it
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "app/bot/bot.h"
#include "app/bot/bot_policy.h"
#include "app/bot/bot_report.h"
#include "app/bot/bot_view.h"
#include "app/nav_planner.h"
#include "engine/core/random.h"

class PowerUp;

class SalonBot final : public Bot {
public:
    explicit SalonBot(BotPolicy policy);

    std::string_view name() const override { return name_; }
    void begin(GameSession& game) override;
    void beforeFrame(GameSession& game, engine::ScriptedJoystick& stick) override;

    const BotPolicy& policy() const { return policy_; }
    const BotReport& report() const { return report_; }
    void print(std::FILE* out) const { printBotReport(out, report_); }

private:
    enum class Task {
        Idle,
        Tutorial,
        Briefcase,
        Buy,
        Pad,
        Sell,
        Cash,
        Fetch,
        Supply,
        Serve,
        Trash,
        Dump,
        Upgrade,
        Discard, // supplies no store takes, into the trash box
        Detour,  // a walk to a floor point, for no reason
        Boxes,   // boxes from the packing table
        Window,  // boxes onto the drive-thru table, and selling them to the cars
        PowerUp, // onto a power-up pad, its video watched
        Count
    };

    struct Job {
        Task task = Task::Idle;
        Chair_System* chair = nullptr;
        Lock_Area* area = nullptr;
        Machines_Counter_Upgrade_System* pad = nullptr;
        Currency::Currency_Info* pile = nullptr;
        int type = 0; // supply type to fetch
        Player_Upgrade_Counter* counter = nullptr;
        glm::vec3 point{0.0f}; // a detour's end
        ::PowerUp* powerUp = nullptr;
    };

    // The task table: what each task is called, where it walks to, when it is done
    // (`since` the task began, `there` since it arrived, -1 before).
    struct TaskDef {
        Task task;
        const char* name;
        bool (*target)(const SalonBot& bot, const Job& job, glm::vec3& out);
        bool (*done)(SalonBot& bot, GameSession& game, double since, double there);
    };
    static const TaskDef kTasks[];
    // The choice table: when a task applies, filling its job; the profile orders them.
    struct ChoiceDef {
        const char* name;
        bool (*applies)(SalonBot& bot, GameSession& game, Job& job);
    };
    static const ChoiceDef kChoices[];
    friend bool isBotChoice(const std::string& name);
    friend std::vector<std::string> botChoiceNames();

    void observe(GameSession& game);
    void choose(GameSession& game);
    bool targetOf(const Job& job, glm::vec3& out) const;
    bool spotOf(const Job& job, glm::vec3& out) const; // the job's spot, without the approach
    bool approaching() const;
    glm::vec3 approachOffset(glm::vec3 away) const;
    bool crossesOtherZone(glm::vec3 from, const std::vector<glm::vec3>& corners) const;
    bool jobDone(GameSession& game);
    void start(const Job& job);
    void steer(GameSession& game, engine::ScriptedJoystick& stick, glm::vec3 target);
    void block(glm::vec3 target, double seconds, const char* why);
    bool blocked(glm::vec3 target) const;
    void watch();
    void trace(const char* what, glm::vec3 target) const;
    std::string describe(const Job& job) const;

    // Choices among what the view shows; nullptr when none fits.
    Chair_System* nearestChair(bool (*fits)(const SalonBot&, const Chair_System&)) const;
    Chair_System* supplyTarget(int type) const;
    Currency::Currency_Info* fullestPile() const;
    // Summed wide: each pile holds up to the top of the 32-bit range.
    std::int64_t pileTotal() const;
    // The supply type a fetch for `needed` goes to, as the profile's rack choice says; -1 when
    // there is nothing to fetch.
    int fetchType(int needed);
    bool handsTake(int type) const; // whether a rack of `type` would add to what the hands hold
    // A reachable floor point within the detour radius; false when none was found.
    bool detourPoint(GameSession& game, glm::vec3& out);
    // What the next purchase needs in the wallet, 0 when nothing is for sale.
    int nextNeed(GameSession& game) const;
    // Upgrade rows, by their place in the scene's list: whether the bot would buy the row now,
    // the counter worth a walk, and the taps on a shown panel.
    int rowRank(const Upgrades_Ui_Button& row) const;
    float rowShare(const Upgrades_Ui_Button& row) const;
    bool wanted(GameSession& game, size_t row) const;
    bool worthSaving(const Lock_Area* area, size_t row) const; // its price is worth the wait
    Player_Upgrade_Counter* counterToVisit(GameSession& game) const;
    void tapRows(GameSession& game);
    // The power-up pad worth a walk now; the press of its panel's video button once there; what
    // the pads gave, for the report.
    ::PowerUp* powerUpToTake() const;
    void pressVideo();
    // The pad of the job gave its gift (noted), or no video came within a second (left alone a while).
    bool videoAnswered();
    void notePowerUps();
    // Stamps new purchases with the open salon and notes the walls (see BotWall).
    void noteWalls(GameSession& game);
    // The open salon has nothing left to buy: every area, every pad level, every panel row.
    bool salonDone(GameSession& game) const;
    // Presses the switch button and the other salon's choice, one tap a frame, once the open
    // salon is done and the other one is not known to be.
    void switchSalon(GameSession& game);
    // What the bot knew of the salon it left is of no use in the new one.
    void enteredSalon();
    // The player's pace (bot_pace.cpp): whether this frame the stick is let go (a reaction, a
    // pause, time away), the task's clocks moved on by the `frame`; the reaction drawn when a task
    // is chosen; how full a fetch fills the hands.
    bool resting(double frame);
    bool rest(double frame);
    void react();
    void drawStackGoal();
    bool handsFullEnough() const;

    BotPolicy policy_;
    std::string name_;
    std::vector<const ChoiceDef*> choices_; // the profile's order
    engine::Random random_;                 // the bot's own, seeded with the run's seed
    NavPlanner planner_;
    BotView view_;
    BotReport report_;
    Job job_;
    double startedAt_ = 0.0;
    double arrivedAt_ = -1.0;
    double changedAt_ = 0.0; // the carried stack last changed
    double busyAt_ = 0.0;    // a customer last waited at the counter
    int startCarried_ = 0;
    int startTrash_ = 0;
    double windowBusyAt_ = 0.0; // a car last waited at the drive-thru window while selling there
    int startLevel_ = 0;
    bool sawServing_ = false;
    // A fetch or a supply walks first to a point in front of its spot; mutable for spotOf.
    mutable bool approached_ = false;
    int approachSide_ = 0;
    bool approachChecked_ = false;         // whether the straight way would do was looked at
    std::array<bool, 3> straightFailed_{}; // by supply type: a straight way to its rack took another's items
    int lastStep_ = -1;
    int lastStepAtJob_ = -1;
    double nextMoneyAt_ = 0.0;
    std::vector<bool> seated_;   // by the scene's chairs
    std::vector<int> padLevels_; // by the scene's pads: the level last seen, -1 before
    int salonSeen_ = -1;         // the open salon when last looked
    std::array<bool, 2> salonFinished_{};
    double switchTappedAt_ = -1e9;
    // Upgrade rows: the price each showed when its panel was last on the screen (-3 never seen).
    std::vector<int> rowPrices_;
    double tappedAt_ = -1e9;
    bool videoPressed_ = false; // on the pad of the job
    double pressedAt_ = 0.0;
    std::vector<bool> permanentSeen_;        // by the scene's pads: a speed pad's permanent grant noted
    std::vector<double> shownSince_;         // by counter: when its panel came on the screen, -1 while closed
    const Lock_Area* waitingArea_ = nullptr; // the next area, and since when it waits
    double areaSince_ = 0.0;
    double strandedSince_ = -1.0; // carrying supplies no store takes, since; -1 when not
    double nextDetourAt_ = -1.0;  // -1: not drawn yet
    // pace: standing still until, the next pause, the spells of play and of time away (-1: not
    // drawn), the share of the hands a fetch fills
    double restUntil_ = -1.0;
    double nextPauseAt_ = -1.0;
    double playUntil_ = -1.0;
    double awayUntil_ = -1.0;
    float stackGoal_ = 1.0f;
    // no-progress watchdog
    double progressAt_ = 0.0;
    double lastMoney_ = 0.0;
    int lastCarried_ = 0;
    int lastServed_ = 0;
    size_t lastPurchases_ = 0;
    size_t lastSteps_ = 0;
    int lastBoxes_ = 0;                      // in the hands
    int lastBoxesSold_ = 0;                  // for the watchdog
    std::vector<bool> owned_;                // lock areas seen bought, by their place in the handler's list
    std::vector<bool> shownBefore_;          // lock areas on the floor at the last look
    const AreasHandler* ownedFor_ = nullptr; // the handler owned_ is about
    std::array<bool, 2> areasDoneIn_{};      // by salon: every area seen bought
    // walls: purchases stamped with their salon, and what was last seen of progress
    size_t wallStamped_ = 0;
    size_t wallPurchases_ = 0;
    size_t wallSteps_ = 0;
    int wallSalon_ = -1;
    bool wallGoing_ = false;
    // targets that could not be reached, left alone until a time
    struct Blocked {
        glm::vec3 at;
        double until;
    };
    std::vector<Blocked> blocked_;
    // steering
    std::vector<glm::vec3> corners_;
    size_t corner_ = 0;
    glm::vec3 plannedFor_{1e9f};
    double plannedAt_ = -1e9;
    double shortAt_ = -1.0; // standing at the end of a path that stops short of the target
    // stuck against something: where the player stood a second ago, and the step aside
    bool pushing_ = false;
    glm::vec3 stuckFrom_{0.0f};
    double stuckCheckAt_ = 0.0;
    double sidestepUntil_ = -1.0;
    int sidestepSide_ = 1;
    double lastTrace_ = -1e9;
    bool trace_ = false;
};
