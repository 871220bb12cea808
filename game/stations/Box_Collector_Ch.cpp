#include "game/stations/Box_Collector_Ch.h"

#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "game/supplies/PizzaCollector.h"

void Box_Collector_Ch::visitFields(engine::FieldVisitor& v) {
    v.visit("BoxList", BoxList);
    v.visit("current_Holding_Box", current_Holding_Box);
    v.visit("MaximumCapacity_to_Hold_Box", MaximumCapacity_to_Hold_Box);
    v.visit("Box_Stack_Value", Box_Stack_Value);
}

void Box_Collector_Ch::awake() {
    pizzaCollector = gameObject().getComponent<PizzaCollector>();
}

// The boxes belong to the salon being left: they are hidden too, or they
// would ride along into the other salon in the character's hands.
void Box_Collector_Ch::emptyStack() {
    for (engine::GameObject* box : BoxList)
        if (box) box->setActive(false);
    BoxList.clear();
    current_Holding_Box = 0;
    Box_Stack_Value = 0.0f;
}
