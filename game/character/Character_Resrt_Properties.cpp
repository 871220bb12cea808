#include "game/character/Character_Resrt_Properties.h"

#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "game/stations/Box_Collector_Ch.h"
#include "game/supplies/GarbageCollector_Dump.h"
#include "game/supplies/IKControl.h"
#include "game/supplies/PizzaCollector.h"
#include "game/supplies/Player_Employ_Storage_Collecter.h"

void Character_Resrt_Properties::visitFields(engine::FieldVisitor& v) {
    v.visitRequired("pizzaCollector", pizzaCollector);
    v.visitRequired("GarbageCollector_Dump", GarbageCollector_Dump);
    v.visit("box_Collector_Ch", box_Collector_Ch);
}

void Character_Resrt_Properties::ResetData() {
    const bool haveStack = pizzaCollector != nullptr;
    if (haveStack) {
        pizzaCollector->Current_Holding_Pizza = 0;
        pizzaCollector->Pizza_StackValue = 0.0f;
        // The supplies too: they belong to the salon being left, and an item
        // still held would be carried into the other salon's chairs.
        if (pizzaCollector->stock_Collector) pizzaCollector->stock_Collector->emptyStack();
    }

    if (box_Collector_Ch) box_Collector_Ch->emptyStack();

    if (GarbageCollector_Dump) {
        GarbageCollector_Dump->TotalActivated_Garbage = 0;
        // The last piece is never shown, so it needs no hiding.
        std::vector<engine::GameObject*>& pieces = GarbageCollector_Dump->Garbage;
        for (size_t i = 0; i + 1 < pieces.size(); ++i)
            if (pieces[i]) pieces[i]->setActive(false);
    }

    if (haveStack && pizzaCollector->IkControl) pizzaCollector->IkControl->ikActive = false;
}
