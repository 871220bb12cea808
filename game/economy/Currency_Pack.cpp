#include "game/economy/Currency_Pack.h"

#include "engine/core/field_visitor.h"

namespace Currency {

void Currency_Pack::visitFields(engine::FieldVisitor& v) {
    v.visit("currencyPrefab", currencyPrefab);
    v.visit("TotalCurrency", TotalCurrency);
    v.visit("factor", factor);
}

} // namespace Currency
