/*
 * Builds a Money from text: 128 characters are copied unchanged, 129 are normalised first.
 */
#include "game/economy/Money.h"

#include "game/economy/CurrencyData.h"

namespace Currency {

Money::Money(std::string_view text) {
    if (text.size() <= capacity())
        assign(text);
    else
        *this = CurrencyData::NormalizeStored(text);
}

} // namespace Currency
