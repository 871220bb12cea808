#pragma once
// Money values in scene and asset fields are written as digit strings.
#include <string>
#include <string_view>

#include "engine/core/field_visitor.h"
#include "game/economy/Money.h"

namespace Currency {

inline void visitMoney(engine::FieldVisitor& v, std::string_view name, Money& value) {
    std::string text(value.view());
    v.visit(name, text);
    value = Money(text);
}

} // namespace Currency
