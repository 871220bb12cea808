#pragma once
// An area bought by standing on it until its price is paid. This holds the
// identity that forms the area's keys; the paying behaviour joins it with the
// salon loop.
#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "game/unlocking/LokerType.h"

class Lock_Area : public engine::Component {
public:
    ::LokerType LokerType = ::LokerType::counter;
    int Id = 1;
    int Price = 15;
    int priceCount = 15;

    void visitFields(engine::FieldVisitor& v) override {
        engine::visitNamedEnum(v, "LokerType", LokerType);
        v.visit("Id", Id);
        v.visit("Price", Price);
        v.visit("priceCount", priceCount);
    }
};
