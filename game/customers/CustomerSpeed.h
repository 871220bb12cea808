#pragma once
// How fast a customer's agent walks beyond its line speed: paying at the
// counter adds a bonus that holds until the customer sits (or is pooled).
// The sale (Customer_AI) grants it, the line walk (LineMovement) keeps it when
// it resets the agent's speed and takes it off at the seat.
#include "engine/navigation/nav_agent.h"

class CustomerSpeed {
public:
    static constexpr float kPaidBonus = 2.5f;

    // The sale: the agent walks faster from now on.
    void paid(engine::NavAgent& agent) {
        agent.speed += kPaidBonus;
        paidBonus_ = true;
    }
    // Seated or pooled: the bonus comes off the agent, once.
    void seated(engine::NavAgent* agent) {
        if (!paidBonus_) return;
        paidBonus_ = false;
        if (agent) agent->speed -= kPaidBonus;
    }
    // The agent's speed for a given line speed, with the bonus while it holds.
    float agentSpeed(float lineSpeed) const { return lineSpeed + (paidBonus_ ? kPaidBonus : 0.0f); }

private:
    bool paidBonus_ = false;
};
