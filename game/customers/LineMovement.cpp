/*
 * Moves a salon customer by two means: routines run the timed steps, and update checks distances
 * every frame for whichever of Is_Moving_to_Table and is_Going_Out is set. Walkers in one line
 * coordinate through the tags on the shared LinePath objects. Payment arrives through
 * Customer_AI::canGoNow, and a seat through the current_Transform that Chair_Manager leaves behind
 * after a request. The customer object is reused, so whatever a visit changes has to be put back
 * before or at its next activation.
 */
#include "game/customers/LineMovement.h"

// One customer's journey, as a chain of routines tied together by flags:
//   line walk (Move)        up the line, one free position at a time, then
//                           waits at the counter until it has paid;
//   seat request            draws a kind, asks the registry; no seat: the
//                           "No Seat" sign and a retry on every ChairFree;
//   seat wait (0.3 s)       then leaves the counter for the seat;
//   update                  notices arrival at the seat (and at the exit);
//   seating (1 s)           then tells the chair it sits;
//   leaving (Service_Done)  tip, 0.5 s walk, 3 s celebration, walk out.

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/field_visitor.h"
#include "engine/core/floor_math.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rotation_math.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_agent.h"
#include "engine/save/save_store.h"
#include "engine/ui/text.h"
#include "game/core/Environment_Manager.h"
#include "game/core/Player_Prefs_Manager.h"
#include "game/core/SalonGame.h"
#include "game/core/Tags.h"
#include "game/customers/Chair_Manager.h"
#include "game/customers/Chair_Positions.h"
#include "game/customers/Chair_System.h"
#include "game/customers/CustomerCustomization.h"
#include "game/customers/Customer_AI.h"
#include "game/customers/LineManager.h"
#include "game/economy/Currency_Info.h"
#include "game/presentation/My_Vibration.h"
#include "game/staff/Employ_Work_Manager.h"
#include "game/supplies/IKControl.h"

namespace {

// Added to speed for a while after activation: a speed of 1 becomes 5, then 1 again.
constexpr float kSpeedBoost = 4.0f;
// At this rate a half turn takes about 2.6 seconds (180 / 70), so the body swings round visibly
// instead of snapping.
constexpr float kTurnDegreesPerSecond = 70.0f;
// Arrival at a line position, the seat and the exit, in floor units.
constexpr float kLineReach = 1.0f;
constexpr float kSeatReach = 1.0f;
constexpr float kExitReach = 2.0f;

// The rotation whose forward (+z) points along `direction`, with the world up as up.
glm::quat lookRotation(glm::vec3 direction) {
    // The direction must not have zero length, since normalizing it would divide by zero.
    // Rotatein_Direction filters out such velocities before calling.
    const glm::vec3 forward = glm::normalize(direction);
    // Up cross forward gives right in this order. For forward (0, 0, 1) it yields (1, 0, 0), and
    // the second cross product yields (0, 1, 0), which is no rotation at all. Swapping the
    // operands would mirror the axes, and the matrix would no longer be a rotation.
    glm::vec3 right = glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), forward);
    if (glm::dot(right, right) < 1e-12f) right = glm::vec3(1.0f, 0.0f, 0.0f); // looking straight up or down
    right = glm::normalize(right);
    const glm::vec3 up = glm::cross(forward, right);
    return glm::normalize(glm::quat_cast(glm::mat3(right, up, forward)));
}

// The counter's cashier has been hired in the current salon.
bool cashierHired(const engine::Component& asker) {
    const engine::World& world = asker.world();
    int env = 0;
    // Without a save store or a known salon the answer is "not hired", so callers need no separate
    // error case.
    if (!world.hasStore() || !Player_Prefs_Manager::CurrentEnvironmentId(asker, env)) return false;
    return world.store().getInt(Player_Prefs_Manager::PerEnvironmentKey(env, Tags::TableUpgrade_1stTime),
                                0) != 0;
}

void removeFirst(std::vector<Chair_System*>& list, Chair_System* chair) {
    // A chair that is not listed leaves the list unchanged, so callers may remove without checking
    // first.
    auto it = std::find(list.begin(), list.end(), chair);
    if (it != list.end()) list.erase(it);
}

} // namespace

// agent, customer_AI, MoveCor and boostApplied_ are left out: they are filled in while the
// customer runs.
void LineMovement::visitFields(engine::FieldVisitor& v) {
    v.visit("animator", animator);
    v.visit("path", path);
    v.visit("LinePath", LinePath);
    v.visit("speed", speed);
    v.visit("index", index);
    v.visit("StopMovement", StopMovement);
    v.visit("Is_Moving_to_Table", Is_Moving_to_Table);
    v.visit("is_Going_Out", is_Going_Out);
    v.visit("isInLine", isInLine);
    v.visit("lineManager", lineManager);
    v.visit("chair_Pos", chair_Pos);
    v.visit("currentChairSystem", currentChairSystem);
    v.visit("distance", distance);
    v.visit("celebrationAudio", celebrationAudio);
    v.visit("celebrationClip", celebrationClip);
}

// ---- lifecycle --------------------------------------------------------------

void LineMovement::onEnable() {
    // Runs on each activation, so a customer taken from the pool again gets a fresh boost.
    startRoutine(speedBoost());
    if (celebrationAudio && celebrationClip) celebrationAudio->clip = celebrationClip;
}

void LineMovement::start() {
    customer_AI = gameObject().getComponent<Customer_AI>();
}

void LineMovement::onDisable() {
    // A customer pooled while showing "No Seat" must not answer a later ChairFree and claim a
    // chair while inactive.
    if (Static_Events* events = Salon::events(*this))
        events->ChairFree.remove(this, &LineMovement::MakeCustomerReadyToSit);
    // Pooled mid-boost: the routine is gone, so take its +4 back here, or every
    // reset would leave this customer 4 faster for good.
    if (boostApplied_) {
        boostApplied_ = false;
        speed -= kSpeedBoost;
    }
}

void LineMovement::update() {
    if (Is_Moving_to_Table) {
        Rotatein_Direction();
        if (chair_Pos &&
            engine::floorDistance(transform().position(), chair_Pos->transform().position()) < kSeatReach) {
            // The agent goes off before the body is placed, so that it does not steer the customer
            // away from the exact seat position set below.
            if (engine::NavAgent* a = currentAgent()) a->setEnabled(false);
            setAnimatorBool("Move", false);
            setAnimatorBool("Sit", true);
            if (Customer_AI* c = ai(); c && c->iKControl) c->iKControl->ikActive = false;
            transform().setRotation(chair_Pos->transform().rotation());
            transform().setPosition(chair_Pos->transform().position());
            // Has to be cleared before seating starts, because that routine ends at once if the
            // flag is still set. It also keeps this branch from starting a second seating on the
            // next frame.
            Is_Moving_to_Table = false;
            startRoutine(seating());
        }
    }
    if (is_Going_Out) {
        Rotatein_Direction();
        Chair_Manager* chairs = Salon::get(*this, &Environment_Manager::Chair_Manager, "Chair_Manager");
        if (chairs && chairs->Final_Pos &&
            engine::floorDistance(transform().position(), chairs->Final_Pos->position()) < kExitReach) {
            is_Going_Out = false;
            if (Customer_AI* c = ai()) {
                // The payment state is cleared for the next visit. If canGoNow stayed true, the
                // customer would leave the counter next time without paying.
                c->canGoNow = false;
                c->Is_Paying = false;
                c->customer_Pizza_StackValue = 0.0f;
            }
            // The count covers the whole visit and drops here, while the CustomerList entry went
            // when the customer left the counter.
            if (lineManager) lineManager->CurrentCustomers -= 1;
            index = 0;
            gameObject().setActive(false);
        }
    }
}

// ---- the line -----------------------------------------------------------------

void LineMovement::Move(int startingIndex, const std::vector<engine::GameObject*>& PathList,
                        LineEndAction EndAction, engine::GameObject* ob1, engine::GameObject* ob2,
                        LineAction MidPosition_Action, LineAction Active_Action) {
    (void)PathList;
    (void)Active_Action;
    // Ends an earlier walk first, so two walks never steer the same agent or advance the same
    // index.
    StopMoveCor();
    MoveCor = startRoutine(lineWalk(startingIndex, EndAction, ob1, ob2, MidPosition_Action));
}

void LineMovement::StopMoveCor() {
    if (MoveCor.valid()) stopRoutine(MoveCor);
    // The handle is cleared so that a later call does not stop the same routine twice.
    MoveCor = {};
}

void LineMovement::SetIndex(int value) {
    index = value;
}

engine::Routine LineMovement::lineWalk(int startingIndex, LineEndAction EndAction, engine::GameObject* ob1,
                                       engine::GameObject* ob2, LineAction MidPosition_Action) {
    agent = ai() ? ai()->navMeshAgent : nullptr;
    if (!agent) {
        refs_.warn(*this, "Customer_AI.navMeshAgent (and no NavAgent on the customer)",
                   "the customer cannot walk");
        co_return;
    }
    // A customer pooled while seated or celebrating had its agent switched off.
    if (!agent->enabled()) agent->setEnabled(true);
    // leaving() stops the agent for the celebration. A customer pooled during those seconds would
    // otherwise start its next walk with the agent still stopped.
    agent->isStopped = false;
    agent->autoBraking = false;
    index = startingIndex;
    const int last = static_cast<int>(LinePath.size()) - 1;
    // An empty LinePath gives last = -1, so every starting index fails this test before the list
    // is read.
    if (index < 0 || index > last || !LinePath[static_cast<size_t>(index)]) {
        refs_.warn(*this, "LineMovement.LinePath (the position to start at)",
                   "the customer stays where it is");
        co_return;
    }
    transform().setPosition(LinePath[static_cast<size_t>(index)]->transform().position());

    for (;;) {
        // A stale path with nothing pending and almost no distance left ends the walk early.
        // EndAction still runs, but no seat is requested.
        if (agent->isPathStale() && !agent->pathPending() && agent->remainingDistance() <= 0.1f) {
            if (EndAction) EndAction(ob1, ob2);
            co_return;
        }
        distance = agent->remainingDistance();
        // Being within reach of the current target counts as having arrived. Only then does the
        // customer look at the next position or, at the end of the line, at its payment.
        if (distance <= kLineReach) {
            if (index < last) {
                engine::GameObject* next = LinePath[static_cast<size_t>(index + 1)];
                // The position ahead is taken, so the customer stands still and looks again about
                // a second later. index is unchanged, so it keeps its own BusyLine tag and place
                // in the line.
                if (next && !next->compareTag(Tags::ReadyLine)) {
                    setAnimatorBool("Move", false);
                    if (MidPosition_Action) MidPosition_Action();
                    co_await engine::wait(1.0);
                    Rotatein_Direction();
                    co_await engine::nextFrame();
                    continue;
                }
                // Going from position 1 to 2 turns 1 back to ReadyLine, sets index to 2 and turns
                // 2 to BusyLine. Nothing is awaited between the test above and the new tag, so
                // another walker's routine gets no turn in which to claim the same position.
                if (engine::GameObject* here = LinePath[static_cast<size_t>(index)])
                    here->setTag(Tags::ReadyLine);
                index += 1;
                // A null entry in the line is stepped over: index has advanced but the destination
                // has not, so the next pass looks at the entry after it.
                if (next) {
                    next->setTag(Tags::BusyLine);
                    setAnimatorBool("Move", true);
                    agent->setDestination(next->transform().position());
                }
            } else if (lineManager && !lineManager->CustomerList.empty()) {
                setAnimatorBool("Move", false);
                // Payment is polled, so the customer may react up to about two seconds after
                // canGoNow is set.
                if (ai() && ai()->canGoNow) {
                    // The walk ends here even when no chair is free. Further attempts then come
                    // from the ChairFree event, not from this loop.
                    MakeCustomerReadyToSit();
                    if (EndAction) EndAction(ob1, ob2);
                    co_return;
                }
                co_await engine::wait(2.0);
                Rotatein_Direction();
                co_await engine::nextFrame();
                continue;
            }
        }
        Rotatein_Direction();
        co_await engine::nextFrame();
    }
}

void LineMovement::Rotatein_Direction() {
    engine::NavAgent* a = currentAgent();
    if (!a) return;
    glm::vec3 velocity = a->velocity();
    // A customer standing still has no direction to face, so it keeps its rotation.
    if (glm::length(velocity) <= 0.00001f) return;
    const glm::quat target = lookRotation(velocity);
    // Limits the turn per call by frame time: at 0.02 seconds that is 1.4 degrees. Callers
    // therefore have to repeat the call while the customer moves.
    transform().setRotation(engine::rotateTowards(transform().rotation(), target,
                                                  kTurnDegreesPerSecond * world().time().deltaTime));
}

// ---- the seat -----------------------------------------------------------------

void LineMovement::MakeCustomerReadyToSit() {
    // Lets a request through only while the customer holds the counter. With five positions that
    // is index 4; a successful request makes it 5, so a repeated call or late event returns here
    // instead of claiming a second chair.
    if (index != static_cast<int>(LinePath.size()) - 1) return;
    // Unsubscribed before asking and subscribed again only on failure, so repeated failures do not
    // pile up handlers.
    if (Static_Events* events = Salon::events(*this))
        events->ChairFree.remove(this, &LineMovement::MakeCustomerReadyToSit);
    Chair_Manager* chairs = Salon::get(*this, &Environment_Manager::Chair_Manager, "Chair_Manager");
    Customer_AI* c = ai();
    if (!chairs || !c) return;
    // Each attempt draws a new kind, so a customer waiting without a seat may ask for a different
    // one on the next ChairFree.
    c->Chair_Id_Type_To_Sit = chairs->give_ChairNo();
    // The result is not returned; it is left in current_Transform and Current_chairs_System, which
    // seatWait reads after its pause.
    chairs->check_Available_Sit_Point(c->Chair_Id_Type_To_Sit);
    if (chairs->current_Transform) {
        index += 1;
        startRoutine(seatWait());
    } else {
        if (c->DeemandText) c->DeemandText->setText("No Seat");
        setDemandCanvas(true);
        if (Static_Events* events = Salon::events(*this))
            events->ChairFree.add(this, &LineMovement::MakeCustomerReadyToSit);
    }
}

// The registry's answer is read again when the wait ends.
engine::Routine LineMovement::seatWait() {
    co_await engine::wait(0.3);
    Chair_Manager* chairs = Salon::get(*this, &Environment_Manager::Chair_Manager, "Chair_Manager");
    if (!chairs || !chairs->current_Transform) co_return;
    Waiting_For_Chair_For_Free(chairs->current_Transform, 0, chairs->Current_chairs_System);
}

void LineMovement::Waiting_For_Chair_For_Free(Chair_Positions* chairtransform, int id,
                                              Chair_System* curret_system) {
    (void)id;
    if (!chairtransform || !curret_system) return;
    // index already points one past the counter, so index - 1 is the counter itself. The ReadyLine
    // tag lets the walker behind move up the next time it looks.
    if (index - 1 >= 0 && index - 1 < static_cast<int>(LinePath.size()))
        if (engine::GameObject* counter = LinePath[static_cast<size_t>(index - 1)])
            counter->setTag(Tags::ReadyLine);
    // Leaving the list opens a place for SendCustomer, although this customer still counts in
    // CurrentCustomers.
    if (lineManager) {
        auto& list = lineManager->CustomerList;
        auto it = std::find(list.begin(), list.end(), &gameObject());
        if (it != list.end()) list.erase(it);
    }
    currentChairSystem = curret_system;
    // The job is queued while the customer is still walking. An employee who gets there first is
    // sent back to the desk by Serving_to_Customer::onTriggerEnter. Automatic chairs need no
    // employee and are not queued.
    if (!curret_system->IsAutomatic) {
        if (Employ_Work_Manager* desk =
                Salon::get(*this, &Environment_Manager::employ_Work_Manager, "employ_Work_Manager"))
            desk->Service_Needed.push_back(curret_system);
    }
    engine::NavAgent* a = currentAgent();
    // Switched on before it is given the destination further down.
    if (a) a->setEnabled(true);
    chair_Pos = chairtransform;
    chair_Pos->isEquiped = true;
    // The vibration is meant for a player working the counter in person, so it stops once a
    // cashier is hired.
    if (!cashierHired(*this)) My_Vibration::Vibrate_It(world(), My_Vibration::State::Fail);
    setDemandCanvas(false);
    if (a) a->setDestination(chair_Pos->transform().position());
    Is_Moving_to_Table = true;
    setAnimatorBool("Move", true);
}

engine::Routine LineMovement::seating() {
    if (Is_Moving_to_Table) co_return;
    co_await engine::wait(1.0);
    if (currentChairSystem) {
        // Set before the call, so the chair already knows its customer when CustomerSitted runs.
        currentChairSystem->customer_Sitted = this;
        currentChairSystem->CustomerSitted();
    }
    dropPaidSpeedBonus();
}

// ---- leaving ------------------------------------------------------------------

void LineMovement::Service_Done() {
    startRoutine(leaving());
}

engine::Routine LineMovement::leaving() {
    Chair_System* chair = currentChairSystem;
    if (chair && chair->currencyInfo) chair->currencyInfo->AddCurrency(chair->TipPerPizza);
    engine::NavAgent* a = currentAgent();
    // update switched the agent off at the seat, so it has to be on again before it can take the
    // exit as its destination.
    if (a) a->setEnabled(true);
    if (chair) {
        chair->IsAssigned_For_Serving = false;
        if (Employ_Work_Manager* desk =
                Salon::get(*this, &Environment_Manager::employ_Work_Manager, "employ_Work_Manager"))
            removeFirst(desk->Service_Needed, chair);
    }
    Chair_Manager* chairs = Salon::get(*this, &Environment_Manager::Chair_Manager, "Chair_Manager");
    engine::Transform* exit = chairs ? chairs->Final_Pos : nullptr;
    if (a && exit) a->setDestination(exit->position());
    // From here on update checks for the exit, during the celebration as well.
    is_Going_Out = true;
    setDemandCanvas(false);
    Customer_AI* c = ai();
    if (c) c->demand = 0;
    setAnimatorBool("Sit", false);
    setAnimatorBool("Move", true);
    if (c && c->characterCustomozation) c->characterCustomozation->Service_taken();
    if (c && c->ShineParticles) c->ShineParticles->setActive(true);
    if (chair_Pos) chair_Pos->Chair_Used();
    if (celebrationAudio && celebrationAudio->clip) celebrationAudio->play();

    // Half a second of walking takes the customer away from the chair before it stops to
    // celebrate.
    co_await engine::wait(0.5);
    if (a) {
        a->isStopped = true;
        a->setEnabled(false);
    }
    setAnimatorBool("Move", false);
    setAnimatorBool("Celeb", true);
    co_await engine::wait(3.0);

    if (a) {
        a->setEnabled(true);
        a->isStopped = false;
        // The destination is given again because the agent was switched off during the
        // celebration.
        if (exit) a->setDestination(exit->position());
    }
    setAnimatorBool("Celeb", false);
    setAnimatorBool("Move", true);
}

// ---- speeds and reset -----------------------------------------------------------

engine::Routine LineMovement::speedBoost() {
    // The boost runs from second 1 to second 6 after activation. boostApplied_ is true for exactly
    // the time the extra 4 is in speed, which is how onDisable knows whether to take it back.
    co_await engine::wait(1.0);
    engine::NavAgent* a = currentAgent();
    // Without an agent the boost is skipped before speed changes, so there is nothing to undo.
    if (!a) co_return;
    speed += kSpeedBoost;
    boostApplied_ = true;
    // The agent gets the combined value, so a paid bonus that still holds survives both the start
    // and the end of the boost.
    a->speed = agentSpeed();
    co_await engine::wait(5.0);
    speed -= kSpeedBoost;
    boostApplied_ = false;
    a->speed = agentSpeed();
}

float LineMovement::agentSpeed() {
    Customer_AI* c = ai();
    return c ? c->walkSpeed.agentSpeed(speed) : speed;
}

void LineMovement::dropPaidSpeedBonus() {
    if (Customer_AI* c = ai()) c->walkSpeed.seated(currentAgent());
}

void LineMovement::ResetData() {
    // Cuts the visit short from any stage. Both flags are cleared so that update does not resume
    // an old walk to a seat or exit on the next activation.
    Is_Moving_to_Table = false;
    is_Going_Out = false;
    Customer_AI* c = ai();
    if (c) {
        c->canGoNow = false;
        c->customer_Pizza_StackValue = 0.0f;
    }
    index = 0;
    setDemandCanvas(false);
    setAnimatorBool("Move", false);
    setAnimatorBool("Sit", false);
    if (c && c->iKControl) c->iKControl->ikActive = false;
    if (c) c->Is_Paying = false;
    dropPaidSpeedBonus();
    // Comes last, after the animator, the sign and the speed bonus have been put back on a still
    // active object.
    gameObject().setActive(false);
}

// ---- helpers ------------------------------------------------------------------

Customer_AI* LineMovement::ai() {
    if (!customer_AI) customer_AI = gameObject().getComponent<Customer_AI>();
    return customer_AI;
}

engine::NavAgent* LineMovement::currentAgent() {
    if (agent) return agent;
    Customer_AI* c = ai();
    return c ? c->navMeshAgent : nullptr;
}

void LineMovement::setAnimatorBool(const char* name, bool value) {
    // A missing animator costs only the animation; walking, seating and leaving carry on.
    if (!animator) {
        refs_.warn(*this, "LineMovement.animator", "the customer shows no walk or sit");
        return;
    }
    animator->setBool(name, value);
}

void LineMovement::setDemandCanvas(bool shown) {
    Customer_AI* c = ai();
    if (c && c->DeemandCanvcas) c->DeemandCanvcas->setActive(shown);
}
