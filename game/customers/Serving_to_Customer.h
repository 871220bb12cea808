#pragma once
// The server side of a service, on the player and every employee: standing on
// a chair's service spot for the service time serves its seated customer.
#include "engine/core/component.h"
#include "game/core/ReferenceCheck.h"

class Chair_System;
class Cutting_Col;
class Environment_Manager;
class PizzaCollector;
class EmployAi_Assigning_Work;

class Serving_to_Customer : public engine::Component {
public:
    // The last service spot touched.
    Cutting_Col* service_Point = nullptr;
    float requiredStayTime = 10.0f;
    bool isTriggered = false;
    float stayTimer = 0.0f;
    // Found on this object when it becomes active.
    PizzaCollector* collector = nullptr;
    // Found on this object when it becomes active; none on the player.
    EmployAi_Assigning_Work* employAi_Assigning = nullptr;
    bool IsGreen = false;

    void visitFields(engine::FieldVisitor& v) override;
    void onEnable() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    void IsServing(bool GoGreen);
    void PerformFunction();
    void ResetTrigger();

private:
    // The chair of the last spot touched, if any.
    Chair_System* chair() const;
    // Supplies or trash in hand keep the player from serving.
    bool carriesSomething() const;
    void startPowerupCountdown(Environment_Manager& env);

    ReferenceCheck refs_;
};
