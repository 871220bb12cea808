#pragma once
// The spawner: once the reception counter is bought, keeps the salon filled
// with pooled customers (or cars) up to the line's limit.
#include <cstddef>
#include <vector>

#include "engine/core/component.h"
#include "engine/scene/template.h"
#include "game/core/ReferenceCheck.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine
class LineManager;
class Lock_Area;

class CustomerCaller : public engine::Component {
public:
    ::LineManager* LineManager = nullptr;
    // The pool, made at start; an object is free while inactive.
    std::vector<engine::GameObject*> Customer;
    engine::TemplateRef CustomerToSpawn;
    engine::Transform* CustomerParent = nullptr;
    int CustomerPoolSize = 0;
    bool canExpand = true;
    // The line manager on this object, looked up at start; its counters decide.
    ::LineManager* ThisLineManager = nullptr;
    Lock_Area* CounterLockArea = nullptr;

    void visitFields(engine::FieldVisitor& v) override;
    void start() override;
    void update() override;

    void CheckCustomerAvailability();
    void SendCus();
    // A free pooled object, a new one when the pool may grow, else nullptr.
    engine::GameObject* GetPooledObject();
    void ResetData();
    void InitializePool();

private:
    engine::GameObject* makePooledObject(size_t number);
    // Missing scene references, each warned about once.
    ReferenceCheck refs_;
};
