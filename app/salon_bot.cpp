#include "salon_bot.h"

#include <cstdlib>

#include <glm/geometric.hpp>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/character/CharacterMovement.h"
#include "game/customers/Chair_System.h"
#include "game/economy/Currency_Info.h"
#include "game/unlocking/AreasHandler.h"
#include "game/unlocking/Lock_Area.h"
#include "game_session.h"

namespace {

constexpr float kArrive = 0.35f;
constexpr double kTaskTimeout = 25.0;

float floorDistance(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// The rack that holds what a chair uses, from the chair's name.
const char* rackFor(const Chair_System& chair) {
    const std::string& n = chair.gameObject().name();
    if (n.rfind("Wash", 0) == 0) return "Env0/StorageRoom/Racks/Rack1/Zone";
    if (n.rfind("Massage", 0) == 0) return "Env0/StorageRoom/Racks/Rack2/Zone";
    return "Env0/StorageRoom/Racks/Rack0/Zone";
}

} // namespace

void SalonBot::begin(GameSession& game) {
    // SALON_BOT_TRACE=1 prints what the bot is after every two seconds.
    trace_ = std::getenv("SALON_BOT_TRACE") != nullptr;
    game.rebindJoysticks();
    readView(game, view_);
    startTask(Task::Tutorial, 0.0);
}

void SalonBot::startTask(Task task, double dwell, Chair_System* chair) {
    task_ = task;
    dwell_ = dwell;
    chair_ = chair;
    taskStarted_ = view_.time;
    arrivedAt_ = -1.0;
    corners_.clear();
    plannedAt_ = -1e9;
}

void SalonBot::observe(GameSession& game) {
    if (view_.tutorialStep != lastStep_) {
        lastStep_ = view_.tutorialStep;
        report_.steps.emplace_back(lastStep_, view_.time);
    }
    if (view_.tutorialDone && report_.tutorialDoneAt < 0) report_.tutorialDoneAt = view_.time;
    if (view_.time + 1e-9 >= nextMoneyAt_) {
        report_.money.emplace_back(view_.time, view_.money);
        nextMoneyAt_ += 30.0;
    }
    // A customer leaving a chair is one served.
    seated_.resize(view_.chairs.size(), false);
    for (size_t i = 0; i < view_.chairs.size(); ++i) {
        const bool now = view_.chairs[i]->isCustomer_Sitted;
        if (seated_[i] && !now) ++report_.served;
        seated_[i] = now;
    }
    if (buying_ && areaBought(game, *buying_)) {
        report_.purchases.push_back({view_.time, areaKind(*buying_), buying_->Id, buyingPrice_});
        buying_ = nullptr;
    }
}

bool SalonBot::targetOf(GameSession& game, glm::vec3& out) {
    switch (task_) {
    case Task::Tutorial:
        if (engine::Transform* t = tutorialTarget(view_)) {
            out = t->position();
            return true;
        }
        return false;
    case Task::Buy:
        if (!buying_) return false;
        out = buying_->transform().position();
        return true;
    case Task::Sell:
        return positionOf(game, "Env0/Reception/SellSpot", out);
    case Task::Cash:
        return positionOf(game, "Env0/Reception/Cash", out) ||
               positionOf(game, "Env0/Reception/CashZone", out);
    case Task::Rack:
        return chair_ && positionOf(game, rackFor(*chair_), out);
    case Task::Supply:
        if (!chair_ || !chair_->Pos_of_ItemDrop) return false;
        out = chair_->Pos_of_ItemDrop->position();
        return true;
    case Task::Serve:
        if (!chair_ || !chair_->Pos_of_service) return false;
        out = chair_->Pos_of_service->position();
        return true;
    case Task::Trash:
        if (!chair_ || !chair_->Pos_of_Garbage_Collector) return false;
        out = chair_->Pos_of_Garbage_Collector->position();
        return true;
    case Task::Dump:
        return positionOf(game, "Env0/Salon/TrashBox", out);
    case Task::Free:
        return positionOf(game, "Env0/Salon/FreeCash", out);
    case Task::ChairCash:
        if (!chair_ || !chair_->currencyInfo || !chair_->currencyInfo->gameObject().activeInHierarchy())
            return false;
        out = chair_->currencyInfo->transform().position();
        return true;
    }
    return false;
}

bool SalonBot::taskDone(GameSession&) {
    if (view_.time - taskStarted_ > kTaskTimeout) return true;
    switch (task_) {
    case Task::Tutorial:
        // Back to the arrow now and then, to see whether the wallet is empty.
        return view_.tutorialDone || view_.tutorialStep != lastStepAtTask_ || view_.time - taskStarted_ > 6.0;
    case Task::Buy:
        return buying_ == nullptr;
    case Task::Serve:
        // Gone, or no service starts (nothing in the chair's store): move on.
        return arrivedAt_ >= 0 && chair_ &&
               (!chair_->isCustomer_Sitted || (!chair_->IsServing && view_.time - arrivedAt_ > 3.0));
    default:
        return arrivedAt_ >= 0 && view_.time - arrivedAt_ >= dwell_;
    }
}

void SalonBot::choose(GameSession& game) {
    if (!view_.tutorialDone) {
        Lock_Area* area = nullptr;
        // The arrow stands over the area it points at.
        if (engine::Transform* t = tutorialTarget(view_); t && view_.areas)
            for (Lock_Area* a : view_.areas->lockAreas)
                if (a && !areaBought(game, *a) &&
                    floorDistance(a->transform().position(), t->position()) < 1.0f)
                    area = a;
        // The free briefcase waits by the door: take it first.
        glm::vec3 briefcase;
        if (task_ != Task::Free && positionOf(game, "Env0/Salon/FreeCash", briefcase)) {
            startTask(Task::Free, 1.5);
            return;
        }
        // An area to pay for with an empty wallet: earn at the counter first.
        if (area && view_.money < 1.0) {
            if (task_ == Task::Sell)
                startTask(Task::Cash, 1.5);
            else
                startTask(Task::Sell, 5.0);
            return;
        }
        startTask(Task::Tutorial, 0.0);
        lastStepAtTask_ = view_.tutorialStep;
        if (area && !buying_) {
            buying_ = area;
            buyingPrice_ = area->Price;
        }
        return;
    }
    // What the previous task leads to.
    switch (task_) {
    case Task::Rack:
        startTask(Task::Supply, 1.5, chair_);
        return;
    case Task::Supply:
        startTask(Task::Serve, 0.0, chair_);
        return;
    case Task::Serve:
        startTask(Task::Trash, 1.5, chair_);
        return;
    case Task::Trash:
        startTask(Task::Dump, 1.5, chair_);
        return;
    case Task::Dump:
        startTask(Task::ChairCash, 1.0, chair_);
        return;
    default:
        break;
    }
    if (Lock_Area* area = revealedArea(game, view_); area && view_.money >= area->Price) {
        buying_ = area;
        buyingPrice_ = area->Price;
        startTask(Task::Buy, 0.0);
        return;
    }
    if (task_ == Task::Sell) {
        startTask(Task::Cash, 1.5);
        return;
    }
    // Every other round goes to the counter, so its line keeps moving.
    counterTurn_ = !counterTurn_;
    if (counterTurn_) {
        startTask(Task::Sell, 4.0);
        return;
    }
    // The next chair with a customer waiting, round the salon.
    for (size_t k = 0; k < view_.chairs.size(); ++k) {
        Chair_System* c = view_.chairs[(chairCursor_ + k) % view_.chairs.size()];
        if (c->isCustomer_Sitted && !c->IsAutomatic) {
            chairCursor_ = (chairCursor_ + k + 1) % view_.chairs.size();
            startTask(c->Use_Kits ? Task::Rack : Task::Serve, 2.0, c);
            return;
        }
    }
    startTask(Task::Sell, 5.0);
}

void SalonBot::steer(GameSession& game, engine::ScriptedJoystick& stick, glm::vec3 target) {
    engine::World& world = game.world();
    const glm::vec3 here = view_.player;
    if (floorDistance(here, target) <= kArrive) {
        stick.set(0.0f, 0.0f);
        if (arrivedAt_ < 0) arrivedAt_ = view_.time;
        return;
    }
    if (floorDistance(plannedFor_, target) > 0.05f || view_.time - plannedAt_ > 1.0 || corners_.empty()) {
        std::string error;
        corners_.clear();
        if (!planner_.plan(world, here, target, corners_, error) || corners_.empty())
            corners_.assign(1, target);
        corner_ = 0;
        plannedFor_ = target;
        plannedAt_ = view_.time;
    }
    while (corner_ + 1 < corners_.size() && floorDistance(corners_[corner_], here) <= kArrive)
        ++corner_;
    std::string error;
    auto* movement = findPlayer(world, error);
    const engine::Transform* camera =
        movement && movement->cameram ? &movement->cameram->transform() : nullptr;
    const glm::vec2 s = stickFor(corners_[corner_] - here, camera);
    stick.set(s.x, s.y);
}

void SalonBot::beforeFrame(GameSession& game, engine::ScriptedJoystick& stick) {
    if (!readView(game, view_)) {
        stick.set(0.0f, 0.0f);
        return;
    }
    observe(game);
    if (taskDone(game)) choose(game);
    glm::vec3 target;
    if (!targetOf(game, target)) {
        stick.set(0.0f, 0.0f);
        if (view_.time - taskStarted_ > 1.0) choose(game);
        return;
    }
    if (trace_ && view_.time - lastTrace_ >= 2.0) {
        lastTrace_ = view_.time;
        std::fprintf(stderr, "%7.2f task %d pos %.2f %.2f target %.2f %.2f money %.0f\n", view_.time,
                     static_cast<int>(task_), view_.player.x, view_.player.z, target.x, target.z,
                     view_.money);
    }
    steer(game, stick, target);
}

void SalonBot::print(std::FILE* out) const {
    std::fprintf(out, "  tutorial steps\n");
    for (const auto& [step, t] : report_.steps)
        std::fprintf(out, "    step %2d at %8.2f s\n", step, t);
    if (report_.tutorialDoneAt >= 0)
        std::fprintf(out, "    done    at %8.2f s\n", report_.tutorialDoneAt);
    else
        std::fprintf(out, "    not done\n");
    std::fprintf(out, "  purchases\n");
    for (const auto& p : report_.purchases)
        std::fprintf(out, "    %8.2f s  %s %d for %d\n", p.time, p.kind.c_str(), p.id, p.price);
    std::fprintf(out, "  money\n");
    for (const auto& [t, m] : report_.money)
        std::fprintf(out, "    %8.2f s  %.0f\n", t, m);
    std::fprintf(out, "  customers served  %d\n", report_.served);
}
