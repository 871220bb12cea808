#pragma once
// The player-side part of leaving a salon: empties what the player carries.
#include "engine/core/component.h"

class PizzaCollector;
class GarbageCollector_Dump;
class Box_Collector_Ch;

class Character_Resrt_Properties : public engine::Component {
public:
    PizzaCollector* pizzaCollector = nullptr;
    ::GarbageCollector_Dump* GarbageCollector_Dump = nullptr;
    Box_Collector_Ch* box_Collector_Ch = nullptr;

    void visitFields(engine::FieldVisitor& v) override;

    // Empties everything the player carries: supplies, goods, boxes, trash,
    // and the carrying pose.
    void ResetData();
};
