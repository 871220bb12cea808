/*
 * Keeps a line supplied from a pool of reusable objects. The pool is filled at start; on each
 * update, if the counter is available and the line is below its limit, inactive objects are
 * activated and handed over. LineManager receives them while ThisLineManager's count and limit
 * decide how many, so sending through the first must raise the count of the second. ResetData puts
 * the pooled objects away and empties the line, after which the next updates fill it again.
 */
#include "game/customers/CustomerCaller.h"

#include <string>
#include <string_view>

#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/core/Player_Prefs_Manager.h"
#include "game/core/SalonGame.h"
#include "game/core/Tags.h"
#include "game/customers/LineManager.h"
#include "game/customers/LineMovement.h"
#include "game/stations/Car_Line_Movement.h"
#include "game/unlocking/Lock_Area.h"

void CustomerCaller::visitFields(engine::FieldVisitor& v) {
    v.visitRequired("LineManager", LineManager);
    v.visitRequired("CustomerToSpawn", CustomerToSpawn);
    v.visit("CustomerParent", CustomerParent);
    v.visit("CustomerPoolSize", CustomerPoolSize);
    v.visit("canExpand", canExpand);
    v.visitRequired("CounterLockArea", CounterLockArea);
}

void CustomerCaller::start() {
    // The leading :: names the class, because the member LineManager hides it in this scope.
    ThisLineManager = gameObject().getComponent<::LineManager>();
    InitializePool();
}

void CustomerCaller::update() {
    CheckCustomerAvailability();
}

void CustomerCaller::InitializePool() {
    Customer.clear();
    // A negative pool size converted to size_t would become a huge reservation, so it is raised to
    // 0 first; the loop below then makes nothing.
    Customer.reserve(static_cast<size_t>(CustomerPoolSize > 0 ? CustomerPoolSize : 0));
    for (int i = 0; i < CustomerPoolSize; ++i) {
        // The pool's size is the next free number, here and in GetPooledObject. A pool of 5 holds
        // numbers 0 to 4, and the first object added later gets 5.
        engine::GameObject* made = makePooledObject(Customer.size());
        if (!made) break;
        Customer.push_back(made);
    }
}

// Made under the inactive staging root and switched off before it is moved
// into place, so a pooled object runs no lifecycle until it is first sent.
// Each one is named after the template and its place in the pool
// ("Customer0", "Customer1", ...), so a script or a log can follow one
// customer through its visit.
engine::GameObject* CustomerCaller::makePooledObject(size_t number) {
    const engine::Template* source = CustomerToSpawn.get();
    if (!source) return nullptr;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    if (LineManager && !LineManager->LinePositions.empty() && LineManager->LinePositions[0]) {
        const engine::Transform& first = LineManager->LinePositions[0]->transform();
        position = first.position();
        rotation = first.rotation();
    } else {
        refs_.warn(*this, "CustomerCaller.LineManager (or its first line position)",
                   "customers are made at the origin");
    }
    engine::GameObject* made = engine::instantiate(*source, position, rotation, &world().staging());
    if (!made) return nullptr;
    made->setName(made->name() + std::to_string(number));
    made->setActive(false);
    made->transform().setParent(CustomerParent, true);
    return made;
}

void CustomerCaller::CheckCustomerAvailability() {
    if (!CounterLockArea) return;
    Player_Prefs_Manager* prefs =
        Salon::get(*this, &GameManager::Player_Prefs_Manager, "Player_Prefs_Manager");
    // Asked on every update, so a counter that becomes available is noticed without an event.
    if (!prefs || !prefs->check_Table_Availability(*CounterLockArea)) return;
    if (!ThisLineManager) {
        refs_.warn(*this, "CustomerCaller.ThisLineManager (no LineManager on its object)",
                   "no customer is sent");
        return;
    }
    if (ThisLineManager->CurrentCustomers < ThisLineManager->CustomerLimit &&
        ThisLineManager->CustomerLimit > 0) {
        // The limit is an upper bound on the calls, not the number sent, since SendCus compares
        // the counters again. With a limit of 6 and 4 in the line, two calls send a customer and
        // the other four return at once.
        for (int i = 0; i < ThisLineManager->CustomerLimit; ++i)
            SendCus();
    }
}

void CustomerCaller::SendCus() {
    if (!ThisLineManager || ThisLineManager->CurrentCustomers >= ThisLineManager->CustomerLimit) return;
    // Without a line an activated customer would never be counted, and the
    // pool would grow by one every frame.
    if (!LineManager) return;
    engine::GameObject* c = GetPooledObject();
    if (!c) return;
    // Being active marks the object as taken, so the next GetPooledObject passes it over.
    c->setActive(true);
    LineManager->SendCustomer(0, c, {}, nullptr, nullptr, {}, {});
}

engine::GameObject* CustomerCaller::GetPooledObject() {
    for (engine::GameObject* c : Customer)
        if (c && !c->activeInHierarchy()) return c;
    if (!canExpand) return nullptr;
    engine::GameObject* made = makePooledObject(Customer.size());
    // An added object stays in the pool for good: ResetData switches it off, and later calls reuse
    // it.
    if (made) Customer.push_back(made);
    return made;
}

void CustomerCaller::ResetData() {
    for (engine::GameObject* c : Customer) {
        if (!c) continue;
        if (auto* walker = c->getComponent<LineMovement>())
            walker->ResetData();
        else if (auto* car = c->getComponent<Car_Line_Movement>())
            car->ResetData();
        c->setActive(false);
    }
    ::LineManager* line = ThisLineManager ? ThisLineManager : gameObject().getComponent<::LineManager>();
    // The lookup above also covers a reset that comes before start has run.
    if (!line) return;
    // List, count and position tags go back together, so the line does not keep a count or an
    // occupied place for customers who are gone.
    line->CustomerList.clear();
    line->CurrentCustomers = 0;
    for (engine::GameObject* position : line->LinePositions)
        if (position) position->setTag(Tags::ReadyLine);
}
