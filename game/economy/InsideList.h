#pragma once
// One column of notes of a cash pack.
#include <vector>

#include "engine/core/field_visitor.h"

namespace engine {
class GameObject;
}

namespace Currency {

struct InsideList {
    std::vector<engine::GameObject*> list;

    void visitFields(engine::FieldVisitor& v) { v.visit("list", list); }
};

} // namespace Currency
