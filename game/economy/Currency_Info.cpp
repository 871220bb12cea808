/*
 * Keeps a pile's amount as decimal text and computes with it as a number. A payment reads the text
 * through AmountValue, adds the multiplied price in 64 bits, writes the clamped sum back and may
 * show another bundle of notes. ResetValues puts the text and the bundle index back to zero.
 */
#include "game/economy/Currency_Info.h"

#include <charconv>
#include <cstdint>
#include <limits>

#include "engine/audio/audio_source.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "game/core/Environment_Manager.h"
#include "game/core/SalonGame.h"
#include "game/presentation/Sound_Manager.h"

namespace Currency {

void Currency_Info::visitFields(engine::FieldVisitor& v) {
    v.visit("amount", amount);
    v.visit("CurrencyNotes", CurrencyNotes);
    v.visit("CurrentBundleToActivate", CurrentBundleToActivate);
    v.visit("AnimatedCurrancy", AnimatedCurrancy);
    v.visitRequired("audioSource", audioSource);
}

void Currency_Info::start() {
    if (!audioSource) return;
    if (Sound_Manager* sounds = Salon::get(*this, &Environment_Manager::Sound_Manager, "Sound_Manager"))
        audioSource->clip = sounds->cashCollect;
}

// from_chars stops at the first character that does not fit, so "12abc" gives 12, while "", "abc"
// and "+5" give 0.
int Currency_Info::AmountValue() const {
    int value = 0;
    const char* first = amount.data();
    const char* last = first + amount.size();
    auto [end, error] = std::from_chars(first, last, value);
    // On overflow from_chars leaves value untouched, so the sign character picks the end of the
    // range.
    if (error == std::errc::result_out_of_range)
        return amount[0] == '-' ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    return error == std::errc() ? value : 0;
}

void Currency_Info::AddCurrency(int PizzaPrice) {
    Environment_Manager* env = Salon::of(*this);
    const std::int64_t multiplier = env ? env->profitMultiplair : 1;
    // Summed wide, then held at the ends of the 32-bit range: a pile never
    // wraps round to a negative amount.
    std::int64_t sum =
        static_cast<std::int64_t>(AmountValue()) + static_cast<std::int64_t>(PizzaPrice) * multiplier;
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    // A pile of 2147483000 paid 500 at multiplier 2 sums to 2147484000 and is held at 2147483647.
    sum = sum < lo ? lo : (sum > hi ? hi : sum);
    // After the clamp the longest text is "-2147483648", 11 characters.
    char digits[16];
    auto [end, error] = std::to_chars(digits, digits + sizeof digits, sum);
    amount.assign(digits, end);

    const int bundles = static_cast<int>(CurrencyNotes.size());
    if (CurrentBundleToActivate < bundles - 1) {
        if (engine::GameObject* bundle = CurrencyNotes[static_cast<std::size_t>(CurrentBundleToActivate)])
            bundle->setActive(true);
        ++CurrentBundleToActivate;
    }
}

// A num outside the list hides nothing, but the index and the amount are still reset.
void Currency_Info::ResetValues(bool ResetAll, int num) {
    if (ResetAll) {
        for (engine::GameObject* bundle : CurrencyNotes)
            if (bundle) bundle->setActive(false);
    } else if (num >= 0 && num < static_cast<int>(CurrencyNotes.size())) {
        if (engine::GameObject* bundle = CurrencyNotes[static_cast<std::size_t>(num)])
            bundle->setActive(false);
    }
    CurrentBundleToActivate = 0;
    amount.assign("0");
}

} // namespace Currency
