/*
 * Times a service at a chair for whoever stands in its zone, player or employee. The trigger
 * callbacks find the chair through service_Point and set isTriggered; update then runs stayTimer
 * up to requiredStayTime, PerformFunction completes the service and ResetTrigger clears the state.
 * A null employAi_Assigning means the player is serving, which changes the time needed, the
 * conditions and the way the body turns. The chair's own IsServing flag keeps the player from
 * joining a service already under way.
 */
#include "game/customers/Serving_to_Customer.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/animation/animator.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween_engine.h"
#include "engine/ui/image.h"
#include "game/core/Environment_Manager.h"
#include "game/core/SalonGame.h"
#include "game/core/Tags.h"
#include "game/customers/Chair_System.h"
#include "game/customers/Cutting_Col.h"
#include "game/customers/ListOps.h"
#include "game/powerups/PowerupManager.h"
#include "game/presentation/DebugLog.h"
#include "game/staff/EmployAi_Assigning_Work.h"
#include "game/staff/Employ_Work_Manager.h"
#include "game/supplies/Chair_Storege_Collector.h"
#include "game/supplies/GarbageCollector_Dump.h"
#include "game/supplies/PizzaCollector.h"
#include "game/supplies/Player_Employ_Storage_Collecter.h"

namespace {

// The player needs half the chair's time: a TimeOfCutting of 4 becomes 2 seconds.
constexpr float kPlayerShare = 0.5f;
constexpr float kFaceSeconds = 0.1f;
constexpr float kTurnBackSeconds = 0.2f;

} // namespace

void Serving_to_Customer::visitFields(engine::FieldVisitor& v) {
    v.visit("service_Point", service_Point);
    v.visit("requiredStayTime", requiredStayTime);
    v.visit("isTriggered", isTriggered);
    v.visit("stayTimer", stayTimer);
    v.visit("IsGreen", IsGreen);
}

Chair_System* Serving_to_Customer::chair() const {
    return service_Point ? service_Point->system : nullptr;
}

bool Serving_to_Customer::carriesSomething() const {
    // Either products or garbage in hand counts. A body without a collector counts as
    // empty-handed.
    if (!collector) return false;
    const Player_Employ_Storage_Collecter* stack = collector->stock_Collector;
    const GarbageCollector_Dump* trash = collector->garbage_collector;
    return (stack && stack->TotalProductsAdded > 0) || (trash && trash->TotalActivated_Garbage > 0);
}

void Serving_to_Customer::onEnable() {
    collector = gameObject().getComponent<PizzaCollector>();
    employAi_Assigning = gameObject().getComponent<EmployAi_Assigning_Work>();
}

void Serving_to_Customer::onTriggerEnter(engine::Collider& other) {
    engine::GameObject& zone = other.gameObject();
    // While a service runs, other zones are ignored, so service_Point stays on the chair being
    // served.
    if (!zone.compareTag(Tags::ServicePlace) || isTriggered) return;
    service_Point = zone.getComponent<Cutting_Col>();
    Chair_System* system = chair();
    EmployAi_Assigning_Work* ai = employAi_Assigning;
    // Sent to serve a customer who has gone or not yet sat down: back to the
    // desk for other work, leaving the chair free for whoever comes next.
    if (ai && system && ai->Current_system == system && ai->isserving && !system->isCustomer_Sitted) {
        ai->dropService();
        ai->delay_In_Check();
    }
}

void Serving_to_Customer::onTriggerStay(engine::Collider& other) {
    engine::GameObject& zone = other.gameObject();
    if (!zone.compareTag(Tags::ServicePlace) || isTriggered) return;
    service_Point = zone.getComponent<Cutting_Col>();
    if (refs_.missing(service_Point, other, "Cutting_Col (the component of a \"ServicePlace\" zone)",
                      "that spot serves nobody"))
        return;
    Chair_System* system = chair();
    if (refs_.missing(system, *service_Point, "Cutting_Col.system", "that spot serves nobody")) return;
    // Stay is reported repeatedly, so a player who arrives early starts as soon as the customer
    // has sat down.
    if (!system->isCustomer_Sitted) return;
    EmployAi_Assigning_Work* ai = employAi_Assigning;
    // An employee serves only the chair it was sent to; crossing another chair's zone on the way
    // starts nothing.
    if (ai && (ai->Current_system != system || !ai->isserving)) return;

    if (!ai) {
        // The player must have empty hands, and the chair must not already be in service.
        if (system->IsServing || carriesSomething()) return;
        isTriggered = true;
        requiredStayTime = system->TimeOfCutting * kPlayerShare;
        system->IsServing = true;
        system->vibrateit(true);
        return;
    }

    requiredStayTime = system->TimeOfCutting;
    system->IsServing = true;
    // The agent is halted before the body is moved by hand, so that it does not walk on out of the
    // zone.
    if (ai->agent) ai->agent->isStopped = true;
    isTriggered = true;
    system->vibrateit(true);
    if (engine::Transform* look = system->Looking_Transform) {
        engine::TweenEngine& tweens = engine::tweens(world());
        // Running tweens are paused first, or they could work against the new position and turn.
        tweens.pause(gameObject());
        engine::Transform& self = transform();
        const glm::quat facing = self.rotation();
        // Read before the parent changes and then used as the local height. With x and z at 0, the
        // employee stands centred on the look point.
        const float height = self.position().y;
        self.setParent(look, true);
        self.setLocalPosition(glm::vec3(0.0f, height, 0.0f));
        // The designers' turn: the raw x and z parts of the world rotation, taken as degrees.
        tweens.localRotate(self, glm::vec3(facing.x, 0.0f, facing.z), kFaceSeconds);
    }
    ai->stopEmploy();
}

void Serving_to_Customer::onTriggerExit(engine::Collider& other) {
    if (!other.gameObject().compareTag(Tags::ServicePlace) || !service_Point) return;
    // Cleared so that the next service switches its display on again.
    IsGreen = false;
    if (!employAi_Assigning && collector && collector->cha) {
        engine::TweenEngine& tweens = engine::tweens(world());
        tweens.pause(*collector->cha);
        // glm takes w first, so this is the identity: the model turns back in line with its
        // parent, undoing the lookAt done in update.
        tweens.localRotate(collector->cha->transform(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), kTurnBackSeconds);
    }
    // Leaving early forfeits the progress: after 1.5 of 2 seconds the next attempt starts from 0.
    ResetTrigger();
}

void Serving_to_Customer::update() {
    if (!isTriggered) return;
    Chair_System* system = chair();
    // The service waits (and resumes) while the store is empty.
    if (!system || !system->isCustomer_Sitted || !system->collector ||
        system->collector->TotalProductsAdded < 1)
        return;
    // IsGreen makes this run once per service. If the chair has no Standing_Outline the flag stays
    // false and the call repeats, but the timer below still advances.
    if (!IsGreen) IsServing(true);
    if (!employAi_Assigning && collector && collector->cha && system->playerLookAtTransform)
        collector->cha->transform().lookAt(system->playerLookAtTransform->position());
    stayTimer += world().time().deltaTime;
    if (stayTimer >= requiredStayTime) {
        // Completion comes before the reset, and the reset brings stayTimer back to 0 so the
        // service is not completed again on the next frame.
        PerformFunction();
        ResetTrigger();
    }
}

void Serving_to_Customer::IsServing(bool GoGreen) {
    Chair_System* system = chair();
    if (!system || refs_.missing(system->Standing_Outline, *system, "Chair_System.Standing_Outline",
                                 "the service display stays off (the service itself runs)"))
        return;
    if (collector && collector->PlayerAnimator) collector->PlayerAnimator->setBool("IsServing", GoGreen);
    IsGreen = GoGreen;
    engine::TweenEngine& tweens = engine::tweens(world());
    engine::Image* progress = system->Serving_Image_Filler;
    if (GoGreen) {
        system->Green_Color();
        if (progress) {
            // The old fill is paused so it cannot overwrite the restart from 0. The new one is
            // linear over requiredStayTime, to match the steady timer in update.
            tweens.pause(*progress);
            progress->fillAmount = 0.0f;
            tweens.fill(*progress, 1.0f, requiredStayTime).ease(engine::Ease::Linear);
        }
        system->particle_Sound();
    } else {
        system->White_Color();
        if (progress) {
            tweens.pause(*progress);
            progress->fillAmount = 0.0f;
        }
    }
}

void Serving_to_Customer::PerformFunction() {
    Chair_System* system = chair();
    if (!system) return;
    Environment_Manager* env = Salon::of(*this);
    if (Employ_Work_Manager* desk =
            Salon::get(*this, &Environment_Manager::employ_Work_Manager, "employ_Work_Manager"))
        listRemoveFirst(desk->Service_Needed, system);
    system->ServiceDone();
    // The flag lives on the salon, so only the first service there starts the countdown, whoever
    // performs it.
    if (env && !env->servicedone_1st_time) {
        env->servicedone_1st_time = true;
        startPowerupCountdown(*env);
    }
    if (employAi_Assigning) {
        // Cleared before new work is requested; while it is false, onTriggerStay starts no service
        // for this employee.
        employAi_Assigning->isserving = false;
        employAi_Assigning->delay_In_Check();
    }
    logDebug("Performing function after staying in trigger for required time.");
}

void Serving_to_Customer::ResetTrigger() {
    isTriggered = false;
    Chair_System* system = chair();
    if (system) {
        system->vibrateit(false);
        // Frees the chair for another service, whether this one was completed or abandoned.
        system->IsServing = false;
    }
    IsServing(false);
    stayTimer = 0.0f;
    if (system) system->particle_Sound_Stop();
}

void Serving_to_Customer::startPowerupCountdown(Environment_Manager& env) {
    // A salon without a powerup manager has no countdown to start.
    if (env.powerupManager) env.powerupManager->StartCountdown();
}
