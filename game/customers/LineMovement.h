#pragma once
// One salon customer's journey: up the line, pay at the counter, find a seat,
// sit and be served, tip, celebrate and walk out back into the pool.
#include <vector>

#include "engine/core/component.h"
#include "engine/routine/routine.h"
#include "engine/scene/asset.h"
#include "game/core/ReferenceCheck.h"
#include "game/customers/LineCallbacks.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class GameObject;
class NavAgent;
} // namespace engine
class LineManager;
class Customer_AI;
class Chair_Positions;
class Chair_System;
class Chair_Manager;

class LineMovement : public engine::Component {
public:
    // Bool parameters "Move", "Sit", "Celeb".
    engine::Animator* animator = nullptr;
    std::vector<engine::GameObject*> path;
    // Line positions, back first, counter last.
    std::vector<engine::GameObject*> LinePath;
    engine::RoutineHandle MoveCor;
    // The speed the boost returns to.
    float speed = 1.0f;
    // Position held or headed for; one past the last once it left the counter.
    int index = 0;
    bool StopMovement = false;
    bool Is_Moving_to_Table = false;
    bool is_Going_Out = false;
    bool isInLine = false;
    LineManager* lineManager = nullptr;
    // Looked up at start.
    Customer_AI* customer_AI = nullptr;
    Chair_Positions* chair_Pos = nullptr;
    Chair_System* currentChairSystem = nullptr;
    float distance = 1000.0f;
    // Copy of customer_AI->navMeshAgent, taken when the line walk starts.
    engine::NavAgent* agent = nullptr;
    engine::AudioSource* celebrationAudio = nullptr;
    engine::AssetRef<engine::AudioClip> celebrationClip;

    void visitFields(engine::FieldVisitor& v) override;
    // Starts the speed boost and hands the celebration clip to its source.
    void onEnable() override;
    void start() override;
    // Walking to the seat, and walking out.
    void update() override;
    // Stops waiting for a free chair.
    void onDisable() override;

    // PathList and Active_Action are not used by the walk.
    void Move(int startingIndex, const std::vector<engine::GameObject*>& PathList, LineEndAction EndAction,
              engine::GameObject* ob1, engine::GameObject* ob2, LineAction MidPosition_Action,
              LineAction Active_Action);
    void StopMoveCor();
    void SetIndex(int value);
    void Rotatein_Direction();
    // Also the ChairFree handler while the customer waits without a seat.
    void MakeCustomerReadyToSit();
    // id is not used.
    void Waiting_For_Chair_For_Free(Chair_Positions* chairtransform, int id, Chair_System* curret_system);
    void Service_Done();
    void ResetData();

private:
    engine::Routine lineWalk(int startingIndex, LineEndAction EndAction, engine::GameObject* ob1,
                             engine::GameObject* ob2, LineAction MidPosition_Action);
    engine::Routine speedBoost();
    engine::Routine seatWait();
    engine::Routine seating();
    engine::Routine leaving();

    // customer_AI, looked up on first need: the spawner sends a customer in
    // the frame it activates it, before its start has run.
    Customer_AI* ai();
    // `agent` once the walk has copied it, else the customer's own.
    engine::NavAgent* currentAgent();
    void setAnimatorBool(const char* name, bool value);
    void setDemandCanvas(bool shown);
    // The customer has sat down: the sale's speed bonus comes off again.
    void dropPaidSpeedBonus();
    // The line speed with the paid bonus while it holds.
    float agentSpeed();

    // The boost's +4 is in `speed`; taken back if the customer is pooled mid-boost.
    bool boostApplied_ = false;
    // Missing scene references, each warned about once.
    ReferenceCheck refs_;
};
